// SPDX-License-Identifier: GPL-3.0-or-later
#include "stream_user.h"

#include "console_text.h"

#include <ostream>

namespace vexo::cli {

// warn, refuse and fail all write the same way to stderr; the exit status is decided by the
// caller.
void StreamUser::warn(const std::string& message) {
    err_ << message << '\n';
}

void StreamUser::refuse(const std::string& message) {
    err_ << message << '\n';
}

void StreamUser::fail(const std::string& message) {
    err_ << message << '\n';
}

// Lists each planned file on stdout and answers yes without asking, so the launch always goes on.
bool StreamUser::confirm(const LaunchPlan& plan) {
    for (const auto& f : plan.files)
        out_ << "Config file written: " << shownValue(f.path) << '\n';
    return true;
}

void StreamUser::started(const LaunchRequest& request) {
    out_ << "Quake II started: " << shownValue(request.program) << '\n';
}

// No newline is added after a file's text, so the text's own ending decides where the next header
// line starts.
void StreamUser::preview(const LaunchPlan& plan) {
    for (const auto& f : plan.files)
        out_ << "==> " << shownValue(f.path) << " <==\n" << f.text;
}

} // namespace vexo::cli
