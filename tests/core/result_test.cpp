// SPDX-License-Identifier: GPL-3.0-or-later
#include "result.h"

#include "result_printers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;

// A result passed on keeps its kind: whoever stops on it tells a refused choice from a failure of
// the machine.
TEST(Result, KeepsItsKindWhenPassedOn) {
    // refused and failed build the two kinds of problem, and problem() carries either into a
    // Result of another value type with its kind kept.
    const auto refused = Result<int>::refused("a choice");
    const auto failed = Result<int>::failed("the machine");
    const Result<std::string> fromRefused = refused.problem();
    const Result<std::string> fromFailed = failed.problem();

    EXPECT_FALSE(fromRefused.ok());
    EXPECT_EQ(fromRefused.refusal(), Refusal("a choice"));
    // Asking for the kind a result does not hold gives an empty Refusal or Failure, and message()
    // gives the text of whichever kind is held.
    EXPECT_EQ(fromRefused.failure(), Failure());
    EXPECT_EQ(fromRefused.message(), "a choice");

    EXPECT_FALSE(fromFailed.ok());
    EXPECT_EQ(fromFailed.failure(), Failure("the machine"));
    EXPECT_EQ(fromFailed.refusal(), Refusal());
    EXPECT_EQ(fromFailed.message(), "the machine");

    const Result<int> value = 3;
    EXPECT_EQ(value.refusal(), Refusal());
    EXPECT_EQ(value.failure(), Failure());
    // A value holds neither kind, so its message is empty.
    EXPECT_EQ(value.message(), "");
}

// The printers show a kind with its text in quotes, "no refusal" when empty, and a value as
// "value" followed by the value.
TEST(Result, PrintsAsTextInAFailedCheck) {
    EXPECT_EQ(::testing::PrintToString(Refusal("no")), "refusal \"no\"");
    EXPECT_EQ(::testing::PrintToString(Failure("disk")), "failure \"disk\"");
    EXPECT_EQ(::testing::PrintToString(Refusal()), "no refusal");
    EXPECT_EQ(::testing::PrintToString(Result<int>(4)), "value 4");
    EXPECT_EQ(::testing::PrintToString(Result<int>::failed("disk")), "failure \"disk\"");
}

} // namespace
