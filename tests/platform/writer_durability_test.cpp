// SPDX-License-Identifier: GPL-3.0-or-later
// The order of a launch's durable steps, read from the system calls it makes: a system call that
// is missing fails no call, so only its place in the order can show it. Each new file is on disk
// before it is renamed, and before the journal says every new file is there; each folder's
// entries are on disk before the journal says the next thing; and the journal is on disk before
// anything it covers is done. Dropping any one fsync of a launch breaks one of these rules.
#include "result_printers.h"
#include "step_script.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::StepScript;
using Trace = std::vector<StepScript::Step>;

std::string folderOfStep(const std::string& path) {
    return fs::path(path).parent_path().string();
}

bool isNewFile(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return name.starts_with(".vexo-") && (name.ends_with(".new") || name.ends_with(".old"));
}

// Whether a step at `from` < i < `to` is an fsync of `path`.
bool syncedBetween(const Trace& trace, const std::string& path, std::size_t from, std::size_t to) {
    for (std::size_t i = from + 1; i < to && i < trace.size(); ++i)
        if (trace[i].name == "fsync" && trace[i].path == path)
            return true;
    return false;
}

class DurableOrder {
public:
    DurableOrder(const Trace& trace, const std::string& stateFolder)
        : trace_(trace), state_(stateFolder), journal_(stateFolder + "/launch.journal") {
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (trace[i].name == "rename" && trace[i].path == journal_)
                journalRenames_.push_back(i);
    }

    // The first rule the trace breaks, or nothing.
    std::optional<std::string> broken() const {
        // A launch writes its journal as writing, replacing, done.
        if (journalRenames_.size() != 3)
            return "the journal was replaced " + std::to_string(journalRenames_.size()) + " times";
        const std::size_t replacing = journalRenames_[1];
        const std::size_t done = journalRenames_[2];
        for (std::size_t i = 0; i < trace_.size(); ++i) {
            const auto& s = trace_[i];
            if (s.name == "rename" && !syncedSinceWritten(s.from, i))
                return s.from + " renamed before it was synced";
            if (s.name == "open" && isNewFile(s.path) && i < replacing &&
                !syncedBetween(trace_, s.path, i, replacing))
                return s.path + " not synced before the journal says replacing";
            if (s.name == "rename" && s.path == journal_) {
                const std::size_t next = nextStepOutsideTheStateFolder(i);
                if (next < trace_.size() && !syncedBetween(trace_, state_, i, next))
                    return "the journal of step " + std::to_string(i) +
                           " not on disk before step " + std::to_string(next);
            }
        }
        for (const auto& folder : targetFolders()) {
            // New files and backups made in the folder, before the journal says replacing.
            if (const auto made = lastStepInto(folder, {"open", "link"}, replacing);
                made && !syncedBetween(trace_, folder, *made, replacing))
                return folder + " not synced after its new files, before replacing";
            if (const auto renamed = lastStepInto(folder, {"rename"}, done);
                !renamed || !syncedBetween(trace_, folder, *renamed, done))
                return folder + " not synced after its last rename, before done";
        }
        return std::nullopt;
    }

private:
    bool syncedSinceWritten(const std::string& file, std::size_t renamed) const {
        std::size_t lastWrite = 0;
        for (std::size_t i = 0; i < renamed; ++i)
            if (trace_[i].name == "write" && trace_[i].path == file)
                lastWrite = i;
        return lastWrite > 0 && syncedBetween(trace_, file, lastWrite, renamed);
    }

    std::size_t nextStepOutsideTheStateFolder(std::size_t after) const {
        for (std::size_t i = after + 1; i < trace_.size(); ++i)
            if (!trace_[i].path.starts_with(state_ + "/") && trace_[i].path != state_)
                return i;
        return trace_.size();
    }

    std::vector<std::string> targetFolders() const {
        std::vector<std::string> folders;
        for (const auto& s : trace_) {
            const std::string folder = folderOfStep(s.path);
            if (s.name == "rename" && s.path != journal_ &&
                std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
        }
        return folders;
    }

    // The last step of one of `names` that makes a new entry in `folder` before `before`.
    std::optional<std::size_t> lastStepInto(const std::string& folder,
                                            const std::vector<std::string>& names,
                                            std::size_t before) const {
        std::optional<std::size_t> last;
        for (std::size_t i = 0; i < before; ++i) {
            const auto& s = trace_[i];
            const bool entry = s.name == "rename" || isNewFile(s.path);
            if (entry && folderOfStep(s.path) == folder &&
                std::find(names.begin(), names.end(), s.name) != names.end())
                last = i;
        }
        return last;
    }

    const Trace& trace_;
    std::string state_;
    std::string journal_;
    std::vector<std::size_t> journalRenames_;
};

struct Variant {
    const char* name;
    bool targetsExist;
    bool hardLinks; // false: backups are copies, as on FAT
};

void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.name;
}

class DurableSteps : public testing::TourneyLaunch, public ::testing::WithParamInterface<Variant> {
protected:
    DurableSteps() : TourneyLaunch(true) {}
};

TEST_P(DurableSteps, ComeInTheirOrderAndNoSyncCanBeDropped) {
    if (GetParam().targetsExist)
        existingTargets();
    StepScript script;
    if (!GetParam().hardLinks)
        script.alwaysFailing["link"] = EPERM;
    ASSERT_EQ(write(files, &script.steps), std::nullopt);
    const std::string state = stateDir.path().toStdString();

    const auto broken = DurableOrder(script.trace, state).broken();
    EXPECT_EQ(broken, std::nullopt) << *broken;

    int syncs = 0;
    for (std::size_t k = 0; k < script.trace.size(); ++k) {
        if (script.trace[k].name != "fsync")
            continue;
        ++syncs;
        Trace dropped = script.trace;
        dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(k));
        EXPECT_NE(DurableOrder(dropped, state).broken(), std::nullopt)
            << "a launch without the fsync of " << script.trace[k].path << " (step " << k
            << ") would pass";
    }
    EXPECT_GE(syncs, 10);
}

INSTANTIATE_TEST_SUITE_P(TourneyLaunch, DurableSteps,
                         ::testing::Values(Variant{"OverOldFiles", true, true},
                                           Variant{"InAFreshTree", false, true},
                                           Variant{"WithoutHardLinks", true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace vexo
