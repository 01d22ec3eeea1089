// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_texts.h"

#include "console_text.h"

namespace vexo {

// Each text passes its paths through shownValue, so they appear as the user sees them; the reason
// follows a colon unchanged.
std::string cannotWriteFile(const std::string& path, const std::string& reason) {
    return "Cannot write the file " + shownValue(path) + ": " + reason;
}

std::string anotherLaunchIn(const std::string& folder) {
    return "Another launch is writing into the folder " + shownValue(folder) +
           "; try again when it has finished.";
}

// Joins the journal, the caller's `why` and the new path into one sentence, with `why` inserted as
// given after the journal's name.
std::string setAsideNote(const std::string& journal, const std::string& why,
                         const std::string& asPath) {
    return "The record of an interrupted launch, " + shownValue(journal) + ", " + why +
           ", and it is set aside as " + shownValue(asPath) + ".";
}

std::string movedOnNote(const std::string& target, const std::string& staleJournal) {
    // Only the target and the stale journal's new name are shown; the interrupted launch's other
    // files go unnamed.
    return "The launch before this one was interrupted, but " + shownValue(target) +
           " has been written since: its files are left as they are, and its record is set "
           "aside as " +
           shownValue(staleJournal) + ".";
}

std::string interruptedFailure(const std::string& journal, const std::string& reason) {
    // The journal is named because it still stays in place, so the next launch acts on it again.
    return "The launch before this one was interrupted, and its files could not be put back "
           "(its record stays in " +
           shownValue(journal) + "): " + reason;
}

} // namespace vexo
