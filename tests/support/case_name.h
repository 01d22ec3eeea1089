// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result_printers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vexo::testing {

// A test name made of a case's `what`, "_" for what is not a letter or a digit.
template <class Case> std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    std::string name = param.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace vexo::testing
