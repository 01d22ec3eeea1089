// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidden_arguments.h"

#include <cstring>

namespace vexo {

void hideArguments(int argc, char** argv) {
#ifndef _WIN32
    // Starts at 1, so argv[0] stays; each argument's bytes are zeroed in place, keeping its
    // length.
    for (int i = 1; i < argc; ++i)
        std::memset(argv[i], 0, std::strlen(argv[i]));
#else
    (void)argc;
    (void)argv;
#endif
}

} // namespace vexo
