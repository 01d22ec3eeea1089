// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GoogleTest's printers for refusals, failures and results, so that a failed check shows their
// text and kind, not their bytes. Found by GoogleTest through the types' namespace.
#include "result.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vexo {

inline void PrintTo(const Refusal& refusal, std::ostream* os) {
    if (refusal)
        *os << "refusal " << ::testing::PrintToString(*refusal);
    else
        *os << "no refusal";
}

inline void PrintTo(const Failure& failure, std::ostream* os) {
    if (failure)
        *os << "failure " << ::testing::PrintToString(*failure);
    else
        *os << "no failure";
}

inline void PrintTo(const Problem& problem, std::ostream* os) {
    if (problem.failure())
        PrintTo(problem.failure(), os);
    else
        PrintTo(problem.refusal(), os);
}

template <class T> void PrintTo(const Result<T>& result, std::ostream* os) {
    if (result)
        *os << "value " << ::testing::PrintToString(result.value());
    else
        PrintTo(result.problem(), os);
}

} // namespace vexo
