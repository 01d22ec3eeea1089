// SPDX-License-Identifier: GPL-3.0-or-later
// vexo-cli's own options and its answers to a command line it cannot take: a mistyped option
// is named, but what was given with it never reaches the screen, since it may be a password.
#include "cli_harness.h"
#include "vexo_version.h"

using vexo::testing::caseName;
using vexo::testing::CliRun;

namespace {

// One command line that must print the help or the version.
struct Information {
    const char* what;
    std::vector<std::string> args;
    bool help; // else the version
};

// Google Test names a failing case by its `what` instead of dumping its bytes.
void PrintTo(const Information& c, std::ostream* os) {
    *os << c.what;
}

class CliInformation : public ::testing::TestWithParam<Information> {};

TEST_P(CliInformation, IsPrintedAndNothingElseHappens) {
    CliRun run;
    // Exit code 0, exactly the text on standard output, nothing on standard error, and no event or
    // start on the platform: nothing else runs.
    EXPECT_EQ(run(GetParam().args), 0);
    if (GetParam().help)
        EXPECT_EQ(run.out, vexo::cli::kUsage);
    else
        EXPECT_EQ(run.out, std::string("vexo-cli ") + vexo::kVersion + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.platform.events.empty());
    EXPECT_TRUE(run.platform.starts.empty());
}

// "-h" still wins when placed between other options, "--no-launch" among them.
const Information kInformation[] = {
    {"help", {"--help"}, true},
    {"short help", {"-h"}, true},
    {"help among choices", {"--quake2-dir", "/q2", "-h", "--no-launch"}, true},
    {"version", {"--version"}, false},
    {"short version", {"-V"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliInformation, ::testing::ValuesIn(kInformation),
                         caseName<Information>);

TEST(CliInformation, UsageNamesTheShortOptions) {
    const std::string usage = vexo::cli::kUsage;
    EXPECT_NE(usage.find("-h, --help"), std::string::npos);
    EXPECT_NE(usage.find("-V, --version"), std::string::npos);
}

struct Mistyped {
    const char* what;
    std::vector<std::string> args;
    const char* named; // what the message names instead
};

void PrintTo(const Mistyped& c, std::ostream* os) {
    *os << c.what;
}

class CliMistyped : public ::testing::TestWithParam<Mistyped> {};

// Exit code 2 with nothing on standard output. The secret's text must be absent from the error,
// while the option or argument named in its place must be present.
TEST_P(CliMistyped, IsRefusedWithoutShowingTheSecret) {
    CliRun run;
    EXPECT_EQ(run(GetParam().args), 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("S3CRET"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    // Nothing typed reaches the terminal as a control sequence: it is shown escaped.
    for (const char c : run.err.substr(0, run.err.size() - 1))
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) << run.err;
    EXPECT_TRUE(run.platform.events.empty());
    EXPECT_TRUE(run.platform.starts.empty());
}

// A value is never shown. An argument that is not an option is named by its position, "Argument 2"
// for the word after "--dry-run". Control characters and bytes that are not UTF-8 show as escapes
// such as "\x1B", "\r" and "\xFF".
const Mistyped kMistyped[] = {
    {"long option with its value", {"--tourney-pasword=S3CRET"}, "--tourney-pasword"},
    {"value of a later option",
     {"--quake2-dir", "/q2", "--tourney-pasword=S3CRET", "--no-launch"},
     "--tourney-pasword"},
    {"long option then its value", {"--tourney-pasword", "S3CRET"}, "--tourney-pasword"},
    {"single dash with its value", {"-tourney-password=S3CRET"}, "-tourney-password"},
    {"short option with its value", {"-p=S3CRET"}, "-p"},
    {"value after a flag", {"--dry-run", "S3CRET"}, "Argument 2"},
    {"bare word", {"S3CRET"}, "Argument 1"},
    {"terminal title sequence", {"--x\x1b]0;PWNED\x07"}, "--x\\x1B]0;PWNED\\x07"},
    {"line break and bytes not UTF-8", {"--x\r\n\xff=S3CRET"}, "--x\\r\\n\\xFF"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliMistyped, ::testing::ValuesIn(kMistyped), caseName<Mistyped>);

} // namespace
