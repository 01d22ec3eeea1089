// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal file of a launch in progress, and what the next launch does with one that a killed
// launch left: finish its clean-up, or put its targets back as they were.
#include "disk.h"
#include "launch_journal.h"
#include "result.h"

#include <chrono>
#include <string>
#include <vector>

namespace vexo {

class LaunchRecord {
public:
    LaunchRecord(const Disk& disk, std::string stateFolder);

    const std::string& path() const { return path_; }
    const std::string& folder() const { return folder_; }

    struct Written {
        int error = 0;
        bool inPlace =
            false; // the new journal replaced the old one (the folder sync may have failed)
    };
    // Replaces the journal as a whole: a new file, on disk, renamed over the old one.
    Written write(const Journal& journal) const;
    void remove() const;

    // Run first by every launch, holding the state folder's lock: a journal left by a killed
    // launch is acted on and removed. A journal that cannot be read as ours (torn, another
    // machine's, or a pipe, link or folder in its place), or that would put back a file that is
    // not Vexo's own (vexo.cfg, vexobat.cfg, gbot.cfg, vexo.ini), is set aside untouched, as
    // launch.journal.unreadable. A set whose files were written since by a
    // launch that kept another journal is left as it is, said once in `notes`, and its journal
    // set aside as launch.journal.stale. Refused when the files could not be put back; the
    // journal then stays.
    Failure finishInterruptedLaunch(std::chrono::milliseconds lockWait,
                                    std::vector<std::string>* notes = nullptr) const;

private:
    // Renames the journal with the suffix, so that no launch acts on it; `why` is said in `notes`
    // when it is given.
    Failure setAside(const std::string& suffix, std::vector<std::string>* notes = nullptr,
                     const std::string& why = {}) const;

    const Disk& disk_;
    std::string folder_;
    std::string path_;
};

struct RollBackFailure {
    int error = 0;
    std::string target;
    bool movedOn = false; // the target is no longer the launch's file: nothing was changed
};
// Puts every target of the entries back as it was before the launch, whatever the launch had
// got to: a target replaced gets its backup back, a target the launch created is removed, and
// the launch's new files and backups go. Running it again after it was cut short is harmless.
// Each target is first checked to be the file the launch wrote (or the old file, put back
// already); when one is neither, nothing at all is changed.
RollBackFailure rollBack(const Disk& disk, const std::vector<JournalEntry>& entries);

// Removes the launch's new files and backups, as far as it can.
void removeLeftovers(const Disk& disk, const std::vector<JournalEntry>& entries);

// This machine's name, as the journal records it.
std::string hostName();

} // namespace vexo
