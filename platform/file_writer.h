// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "launch.h"
#include "result.h"

#include <chrono>
#include <string>
#include <vector>

namespace vexo {

struct FileSteps;

struct FileWriterSetup {
    // Keeps the journal of the launch in progress and the lock that lets one launch at a time
    // use it. Empty: launchStateDirectory().
    std::string stateDirectory;
    // The folder the files belong in: a launch's Quake II folder. A file that is a link may lead
    // only to a file inside it, and the journal acts only inside it. Empty: the deepest folder
    // that holds every file.
    std::string tree;
    // How long a launch waits for another one writing into the same folders before it gives up.
    std::chrono::milliseconds lockWait{5000};
    // The system calls; nullptr: the real ones. Tests put failing or stopping ones here.
    const FileSteps* steps = nullptr;
    // What the user is told while the launch goes on (the files of an interrupted launch left as
    // they are); nullptr: nothing is told.
    std::vector<std::string>* notes = nullptr;
};

// Writes a launch's files all or none. Each file is written beside its target and on disk before
// any target is replaced; a failure puts back every target already replaced and names the file
// and the system's reason. A journal in the state folder lets the next launch put a killed
// launch's files back as they were, whichever tree either launch writes into. A target that is a
// link keeps the link: the file it names is replaced. A read-only target, a folder or a file
// named twice is refused before anything changes. A new file gets 0666 less the umask and an
// existing file keeps its mode and owner, but a file that holds a secret is always 0600 and
// belongs to the user who runs Vexo. Paths are the system's bytes.
Failure writeFilesAtomically(const std::vector<FileToWrite>& files,
                             const FileWriterSetup& setup = {});

// The file that writeFilesAtomically replaces for `path`: the path itself, or where its links
// lead (where the last one points, when it dangles). A link that cannot be followed leaves the
// path as it is, for the writer to say why.
std::string fileBehindLinks(const std::string& path);

// $XDG_STATE_HOME/vexo, by default ~/.local/state/vexo: per user, and outside every Quake II
// tree, so the next launch finds a killed launch's journal whichever tree it writes into.
std::string launchStateDirectory();

} // namespace vexo
