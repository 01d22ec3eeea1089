// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check of a promise this system's code does not keep yet. It runs like any other: while it
// fails, the test is reported as skipped with what is missing, so that the gap stays in sight in
// every run; once it passes, the test fails, so that the mark is taken off and the check counts.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace vexo::testing {

template <typename Check> void knownFailure(const std::string& missing, Check check) {
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::string seen;
    for (int i = 0; i < results.size(); ++i) {
        if (results.GetTestPartResult(i).failed() && seen.empty())
            seen = results.GetTestPartResult(i).message();
    }
    if (!seen.empty())
        GTEST_SKIP() << "Known failure: " << missing << "\n  It failed with: " << seen;
    FAIL() << "This check passes now (" << missing << "): remove its known-failure mark.";
}

} // namespace vexo::testing
