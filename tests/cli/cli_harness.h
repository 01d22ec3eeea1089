// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "case_name.h"
#include "fake_machine.h"
#include "run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vexo::testing {

inline FakeMachine posixMachine() {
    FakeMachine m;
    m.style = posixPaths();
    return m;
}

// vexo-cli run in process on a fake machine whose home is /home/u unless a test says otherwise.
struct CliRun {
    FakeMachine platform = posixMachine();
    std::string settingsFile = "/nonexistent/vexo.ini";
    std::string home = "/home/u";
    std::string input; // standard input
    std::string out;
    std::string err;
    int status = -1;

    int operator()(const std::vector<std::string>& args) {
        std::ostringstream o;
        std::ostringstream e;
        std::istringstream in(input);
        cli::Environment env{posixPaths(), home, settingsFile, "/work"};
        env.installPlaces.style = posixPaths();
        env.installPlaces.home = home;
        env.input = &in;
        status = cli::run(args, platform, env, o, e);
        out = o.str();
        err = e.str();
        return status;
    }

    // The files of the last successful write.
    const std::vector<FileToWrite>& written() const {
        static const std::vector<FileToWrite> none;
        return platform.writes.empty() ? none : platform.writes.back();
    }
    const std::string& file(std::size_t i) const { return written().at(i).text; }
};

inline std::string lines(std::initializer_list<std::string_view> ls) {
    std::string s;
    for (auto l : ls)
        s.append(l).append("\n");
    return s;
}

} // namespace vexo::testing
