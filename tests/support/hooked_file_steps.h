// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file writer's system calls with a hook before each, for fault injection. POSIX only.
#include "file_steps.h"

#include <functional>
#include <string>

namespace vexo {

// One step about to run: the call's name ("open", "rename", ...) and the path it names (the
// destination for link and rename, whose source is `from`), or the path its descriptor was opened
// with.
struct StepCall {
    const char* name;
    std::string path;
    std::string from;
};

// The real calls, each preceded by `hook`: an errno from it fails the step with that error
// without running it, 0 lets the step run. For fault injection, and for stopping a launch
// between two steps.
FileSteps hookedFileSteps(std::function<int(const StepCall&)> hook);

} // namespace vexo
