// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file writer's steps as a test drives them: each one recorded, any of them failed with a
// chosen error.
#include "hooked_file_steps.h"

#include <map>
#include <string>
#include <vector>

namespace vexo::testing {

class StepScript {
public:
    StepScript()
        : steps(hookedFileSteps([this](const StepCall& call) {
              trace.push_back({call.name, call.path, call.from});
              if (const auto failure = failures.find(trace.size() - 1); failure != failures.end())
                  return failure->second;
              const auto always = alwaysFailing.find(call.name);
              return always == alwaysFailing.end() ? 0 : always->second;
          })) {}
    StepScript(const StepScript&) = delete;
    StepScript& operator=(const StepScript&) = delete;

    struct Step {
        std::string name;
        std::string path;
        std::string from; // of a link or a rename
    };
    std::vector<Step> trace;
    std::map<std::size_t, int> failures;      // step index (from 0) to the errno it fails with
    std::map<std::string, int> alwaysFailing; // a call that always fails, as on a file system
                                              // without it
    const FileSteps steps;
};

} // namespace vexo::testing
