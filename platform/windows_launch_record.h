// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal of a launch in progress on Windows, and what the next launch does with one that a
// killed launch left: as on POSIX systems, finish its clean-up or put its targets back.
#include "launch_journal.h"
#include "result.h"
#include "windows_disk.h"

#include <chrono>
#include <string>
#include <vector>

namespace vexo {

class WindowsLaunchRecord {
public:
    WindowsLaunchRecord(const WindowsDisk& disk, std::string stateFolder);

    // As shown to the user.
    std::string shownPath() const { return nativePath(path_); }

    // Replaces the journal as a whole: a new file, on disk, moved over the old one. 0, or the
    // error; the old journal then stays.
    unsigned long write(const Journal& journal) const;
    void remove() const;

    // Run first by every launch, holding the state folder's lock. A journal that cannot be read
    // as ours (torn, older, another machine's, naming a file outside its tree or not Vexo's own,
    // or a folder or link in its place) is set aside as launch.journal.unreadable; one whose files
    // were written since by another launch as launch.journal.stale, said in `notes`. Refused when
    // the files could not be put back; the journal then stays.
    Failure finishInterruptedLaunch(std::chrono::milliseconds lockWait,
                                    std::vector<std::string>* notes) const;

private:
    Failure setAside(const std::string& suffix, std::vector<std::string>* notes,
                     const std::string& why) const;

    const WindowsDisk& disk_;
    std::string path_;
};

struct WindowsRollBackFailure {
    unsigned long error = 0;
    std::string target;
    bool movedOn = false; // the target is no longer the launch's file: nothing was changed
};
// Puts every target of the entries back as it was before the launch: a replaced target gets its
// backup back, a created one is removed, the new files and backups go. Each target is first
// checked to be the file the launch wrote (or the old one, put back already); when one is
// neither, nothing is changed. Running it again after it was cut short is harmless.
WindowsRollBackFailure windowsRollBack(const WindowsDisk& disk,
                                       const std::vector<JournalEntry>& entries);

// This machine's name, as the journal records it.
std::string windowsHostName();

} // namespace vexo
