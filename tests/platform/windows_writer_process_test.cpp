// SPDX-License-Identifier: GPL-3.0-or-later
// Launches in processes of their own on Windows: one killed by the system at any change it makes,
// after which the next launch leaves the old set or the new one whole; and two at once, which
// take turns, so that every set on disk is one launch's.
#include "windows_command_line.h"
#include "windows_text.h"
#include "windows_writer_fixture.h"

#include <QString>

#include <windows.h>

#include <chrono>
#include <thread>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::WindowsWriterTest;

// The writer's helper program, beside the tests: platform_writer_helper ARGS.
class Helper {
public:
    explicit Helper(const std::vector<std::string>& args) {
        std::wstring self(MAX_PATH, L'\0');
        self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
        const std::wstring program =
            (fs::path(self).parent_path() / "platform_writer_helper.exe").wstring();
        std::string line =
            windowsCommandWord(encodeFileName(QString::fromStdWString(program)), true);
        for (const auto& arg : args)
            line += " " + windowsCommandWord(arg, false);
        std::wstring commandLine = wide(line);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                           CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process_))
            CloseHandle(process_.hThread);
        else
            process_.hProcess = nullptr;
    }
    ~Helper() {
        if (!process_.hProcess)
            return;
        TerminateProcess(process_.hProcess, 9);
        WaitForSingleObject(process_.hProcess, INFINITE);
        CloseHandle(process_.hProcess);
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    bool started() const { return process_.hProcess != nullptr; }

    // True once the file `stopped` appears, false when the helper ends first.
    bool waitUntilStopped(const fs::path& stopped) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(stopped))
                return true;
            if (WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0)
                return fs::exists(stopped);
        }
        ADD_FAILURE() << "the helper neither stopped nor ended";
        return false;
    }

    // As the system ends a process: nothing of it runs on, its handles are closed.
    void kill() const {
        TerminateProcess(process_.hProcess, 9);
        WaitForSingleObject(process_.hProcess, INFINITE);
    }

    DWORD exitCode() const {
        WaitForSingleObject(process_.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
};

class WindowsWriterProcessTest : public WindowsWriterTest {
protected:
    std::vector<std::string> helperArguments(const std::string& launch,
                                             std::vector<std::string> options) const {
        std::vector<std::string> args{"--state", pathName(state)};
        args.insert(args.end(), options.begin(), options.end());
        for (const auto& file : files(launch)) {
            args.push_back(file.path);
            args.push_back(file.text);
        }
        return args;
    }
};

TEST_F(WindowsWriterProcessTest, ALaunchKilledAtAnyChangeIsPutBackOrFinishedByTheNext) {
    const fs::path stopped = pathName(state) + ".stopped";
    int stops = 0;
    for (int stop = 0;; ++stop) {
        SCOPED_TRACE("killed before change " + std::to_string(stop));
        fs::remove(stopped);
        const Helper helper(helperArguments("new", {"--stop-before-step", std::to_string(stop)}));
        ASSERT_TRUE(helper.started());
        const bool killed = helper.waitUntilStopped(stopped);
        if (killed)
            helper.kill();
        else
            ASSERT_EQ(helper.exitCode(), 0u);
        ASSERT_EQ(launch({}), std::nullopt);
        const std::string set = whichSet("new");
        EXPECT_TRUE(set == "old" || set == "new") << set;
        expectNoStrayFile();
        if (!killed)
            break;
        ++stops;
        putSet("old");
    }
    EXPECT_GE(stops, 12);
}

TEST_F(WindowsWriterProcessTest, TwoLaunchesAtOnceTakeTurns) {
    const std::vector<std::string> options{"--repeat", "6", "--step-delay-us", "2000"};
    auto a = options, b = options;
    a.insert(a.end(), {"--tag", "A"});
    b.insert(b.end(), {"--tag", "B"});
    const Helper first(helperArguments("new", a));
    const Helper second(helperArguments("new", b));
    ASSERT_TRUE(first.started() && second.started());
    EXPECT_EQ(first.exitCode(), 0u);
    EXPECT_EQ(second.exitCode(), 0u);
    // Each file holds its text and the tag of the launch that wrote it last: one launch's.
    std::string tag;
    for (const auto& file : files("new")) {
        const std::string text = readText(stdPath(file.path));
        ASSERT_EQ(text.rfind(file.text, 0), 0u) << text;
        if (tag.empty())
            tag = text.substr(file.text.size());
        EXPECT_EQ(text.substr(file.text.size()), tag) << file.path;
    }
    expectNoStrayFile();
}

} // namespace
} // namespace vexo
