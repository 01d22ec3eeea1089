#pragma once
#include "launch.h"
#include "result.h"

#include <QString>

#include <functional>
#include <vector>

namespace vexo {

// Writes each file to a temporary file beside its target and moves them over their targets only
// once all were written. `beforeWrite`, when set, is asked before each file's data is written and
// may fail it with a reason; fault-injection tests use it.
struct FileWriteHooks {
    std::function<QString(std::size_t index, const QString& path)> beforeWrite;
};

Refusal writeFilesAtomically(const std::vector<FileToWrite>& files,
                             const FileWriteHooks& hooks = {});

} // namespace vexo
