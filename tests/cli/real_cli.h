// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vexo-cli as a user runs it: the real program in a process of its own, on a Quake II tree, with
// state, settings and data folders of its own and a PATH of the test's. Every run has a time limit,
// since the fault a test looks for may be a run that never ends.
#include "test_files.h"

#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vexo::testing {

// The program under test: the one built beside the tests, or the one VEXO_CLI_UNDER_TEST names,
// to show what another build does.
inline std::string vexoCli() {
    const char* other = std::getenv("VEXO_CLI_UNDER_TEST");
    return other != nullptr && other[0] != '\0' ? other : VEXO_CLI;
}

struct CliProcessRun {
    bool ended = false; // within the time limit; else it was killed
    int status = -1;
    std::string out;
    std::string err;
};

class CliTree {
public:
    CliTree() : root(dir.path().toStdString()), q2(root / "q2"), state(root / "state") {
        for (const char* folder :
             {"q2/baseq2", "q2/gladiator", "q2/tourney", "state", "config", "data", "home", "bin"})
            std::filesystem::create_directories(root / folder);
    }

    // QTemporaryDir cannot remove a name that is not UTF-8.
    ~CliTree() {
        std::error_code ignored;
        for (const auto& e : std::filesystem::directory_iterator(root, ignored))
            std::filesystem::remove_all(e.path(), ignored);
    }
    CliTree(const CliTree&) = delete;
    CliTree& operator=(const CliTree&) = delete;

    // A stand-in game: a shell script in the Quake II directory.
    void game(const std::string& script, const std::filesystem::path& at = {}) const {
        const auto path = at.empty() ? q2 / "quake2" : at;
        put(path, "#!/bin/sh\n" + script);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    std::vector<std::string> environment() const {
        std::map<std::string, std::string> variables{
            {"HOME", (root / "home").string()},
            {"XDG_STATE_HOME", state.string()},
            {"XDG_CONFIG_HOME", (root / "config").string()},
            {"XDG_DATA_HOME", (root / "data").string()},
            {"PATH", (root / "bin").string() + ":/usr/bin:/bin"},
            {"LANG", "C.UTF-8"}};
        for (const auto& [name, value] : variables_)
            variables[name] = value;
        std::vector<std::string> env;
        for (const auto& [name, value] : variables)
            env.push_back(name + "=" + value);
        return env;
    }

    // Runs from now on with the variable set to `value`, the bytes as they are.
    void setVariable(const std::string& name, const std::string& value) {
        variables_[name] = value;
    }

    // Starts vexo-cli with the arguments, standard input from `input`; its output goes to files,
    // named with `tag` when runs overlap.
    pid_t start(const std::vector<std::string>& args, const std::string& input = {},
                const std::string& tag = {}) const {
        writeText(root / ("stdin" + tag), input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (root / ("stdin" + tag)).c_str(), O_RDONLY,
                                         0);
        posix_spawn_file_actions_addopen(&actions, 1, (root / ("stdout" + tag)).c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (root / ("stderr" + tag)).c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string program = vexoCli();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const auto env = environment();
        std::vector<char*> envp;
        for (const auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Waits for a started vexo-cli at most `limit`, killing it then.
    CliProcessRun finish(pid_t pid, std::chrono::milliseconds limit,
                         const std::string& tag = {}) const {
        CliProcessRun run;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (pid > 0) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                run.ended = true;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.status = run.ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = readText(root / ("stdout" + tag));
        run.err = readText(root / ("stderr" + tag));
        return run;
    }

    CliProcessRun run(const std::vector<std::string>& args, const std::string& input = {},
                      std::chrono::milliseconds limit = std::chrono::seconds(60)) const {
        return finish(start(args, input), limit);
    }

    QTemporaryDir dir;
    std::filesystem::path root;
    std::filesystem::path q2;
    std::filesystem::path state;

private:
    std::map<std::string, std::string> variables_;
};

} // namespace vexo::testing
