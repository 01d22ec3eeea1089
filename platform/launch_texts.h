// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a launch's writer tells the user, on every system. Paths are given as they are shown.
#include <string>

namespace vexo {

// "Cannot write the file F: reason"
std::string cannotWriteFile(const std::string& path, const std::string& reason);

// "Another launch is writing into the folder F; try again when it has finished."
std::string anotherLaunchIn(const std::string& folder);

// The note of a journal set aside as `asPath`: "The record of an interrupted launch, J, <why>,
// and it is set aside as ..."
std::string setAsideNote(const std::string& journal, const std::string& why,
                         const std::string& asPath);

// The note of a journal whose files were written since by another launch.
std::string movedOnNote(const std::string& target, const std::string& staleJournal);

// A killed launch's files that could not be put back: its journal stays.
std::string interruptedFailure(const std::string& journal, const std::string& reason);

// Why a journal is set aside: the tails of setAsideNote's `why`.
inline constexpr const char* kNothingChanged = ": no file is changed for it";
inline constexpr const char* kTidiedUp =
    ": the files are left as they are and its temporary files removed";

} // namespace vexo
