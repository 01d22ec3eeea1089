// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_arguments.h"

#ifdef _WIN32
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace vexo {

#ifdef _WIN32

std::vector<std::string> programArguments(int, char**) {
    int count = 0;
    // The wide command line is split again instead of using argv, whose bytes follow the code
    // page. Index 0, the program's name, is skipped. If the split fails, words is null and the
    // result is empty.
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; words != nullptr && i < count; ++i)
        args.push_back(QString::fromWCharArray(words[i]).toStdString());
    LocalFree(words);
    return args;
}

namespace {
UINT consoleCodePage = 0;
} // namespace

void useUtf8Streams() {
    // Binary mode stops the C runtime from turning each "\n" into "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The old code page is kept at file scope so the capture-less atexit lambda can restore it.
    // The handler is only registered when the switch succeeded, and a zero result is left alone.
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
}

#else

std::vector<std::string> programArguments(int argc, char** argv) {
    // This copies argv[1] through argv[argc-1]; with argc 1 the range is empty.
    return {argv + 1, argv + argc};
}

void useUtf8Streams() {}

#endif

} // namespace vexo
