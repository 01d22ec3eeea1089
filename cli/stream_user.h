// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "launch_run.h"

#include <iosfwd>
#include <string>

namespace vexo::cli {

// What the launch says: confirmations on stdout, warnings and errors on stderr.
class StreamUser : public User {
public:
    StreamUser(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    // A command line without --bot asks for a match without bots: it goes on.
    bool goOnWithoutBots() override { return true; }
    void warn(const std::string& message) override;
    void refuse(const std::string& message) override;
    void fail(const std::string& message) override;
    bool confirm(const LaunchPlan& plan) override;
    void started(const LaunchRequest& request) override;
    void preview(const LaunchPlan& plan) override;

private:
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace vexo::cli
