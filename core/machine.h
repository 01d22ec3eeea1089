#pragma once
#include "launch.h"
#include "result.h"

#include <string>
#include <vector>

namespace vexo {

// What a launch needs of the machine. The program puts the real disk and processes behind it;
// tests put a fake in its place.
class Machine {
public:
    virtual ~Machine() = default;
    virtual bool exists(const std::string& path) = 0;
    // All files or none: a failure names the path and the system's reason, and leaves every
    // target as it was.
    virtual Failure writeFiles(const std::vector<FileToWrite>& files) = 0;
    // Starts the game and does not wait for it; a failure names the program and the reason.
    virtual Failure start(const LaunchRequest& request) = 0;
};

} // namespace vexo
