// SPDX-License-Identifier: GPL-3.0-or-later
#include "directories.h"

#include "case_name.h"
#include "result_printers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;

struct DirCase {
    const char* what;
    EnteredDirectories entered;
    Directories expected;
};

// gtest finds this overload by argument-dependent lookup, since it sits in the same namespace as
// DirCase, and uses it whenever it prints a case, such as in a failure, so only the label appears
// and not the raw fields.
void PrintTo(const DirCase& c, std::ostream* os) {
    *os << c.what;
}

// The fixture adds nothing; it only binds DirCase as the parameter that TEST_P reads through
// GetParam.
class NormaliseOnWindows : public ::testing::TestWithParam<DirCase> {};

// Each field is compared on its own rather than the whole Directories, so a failure names the
// field that differs.
TEST_P(NormaliseOnWindows, GivesRelativeGameDirectories) {
    const auto& c = GetParam();
    // The two-argument form passes no working directory, so every case here must normalise without
    // one.
    const auto r = normaliseDirectories(c.entered, windowsPaths());
    // ASSERT stops the test before r is dereferenced when normalising refused, and prints the
    // refusal's message.
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r->quake2Dir, c.expected.quake2Dir);
    EXPECT_EQ(r->gladiatorDir, c.expected.gladiatorDir);
    EXPECT_EQ(r->tourneyDir, c.expected.tourneyDir);
}

// Traces: "d:\games\q2" gains one trailing backslash, and "d:\games\q2\gladiator" then loses that
// prefix, giving "gladiator". A case-blind prefix keeps the remainder as typed ("Tourney"), and
// the Quake II directory keeps its own case. "gladiator\\" with two backslashes keeps one. An
// empty Quake II directory becomes a lone separator, which "\tourney" then begins with, leaving
// "tourney". The last argument names each instance from its what label.
INSTANTIATE_TEST_SUITE_P(
    Directories, NormaliseOnWindows,
    ::testing::Values(
        DirCase{"defaults",
                {"c:\\quake2\\", "c:\\quake2\\gladiator\\", "c:\\quake2\\tourney\\"},
                {"c:\\quake2\\", "gladiator", "tourney"}},
        DirCase{"separator added, one trailing separator removed",
                {"d:\\games\\q2", "d:\\games\\q2\\gladiator", "d:\\games\\q2\\tourney\\"},
                {"d:\\games\\q2\\", "gladiator", "tourney"}},
        DirCase{"prefix compared without letter case",
                {"C:\\Quake2", "c:\\QUAKE2\\gladiator\\", "c:\\quake2\\Tourney"},
                {"C:\\Quake2\\", "gladiator", "Tourney"}},
        DirCase{"relative names kept as typed",
                {"c:\\quake2\\", "gladiator", "mods\\tourney\\"},
                {"c:\\quake2\\", "gladiator", "mods\\tourney"}},
        DirCase{"only one trailing separator goes",
                {"c:\\quake2\\", "c:\\quake2\\gladiator\\\\", "tourney\\\\"},
                {"c:\\quake2\\", "gladiator\\", "tourney\\"}},
        DirCase{"blanks in the Quake II directory are harmless",
                {"c:\\Program Files\\Quake2", "c:\\Program Files\\Quake2\\gladiator", "tourney"},
                {"c:\\Program Files\\Quake2\\", "gladiator", "tourney"}},
        DirCase{"emptied Quake II directory",
                {"", "gladiator", "\\tourney"},
                {"\\", "gladiator", "tourney"}},
        DirCase{"nested game directory",
                {"c:\\quake2\\", "c:\\quake2\\mods\\gladiator\\", "tourney"},
                {"c:\\quake2\\", "mods\\gladiator", "tourney"}}),
    vexo::testing::caseName<DirCase>);

// Under POSIX rules the separator is '/' and the prefix must match exactly, so the Windows
// case-blind case above does not carry over.
TEST(NormaliseOnPosix, UsesSlashesAndExactCase) {
    const auto r = normaliseDirectories(
        {"/home/ann/quake2", "/home/ann/quake2/gladiator/", "tourney/"}, posixPaths());
    ASSERT_TRUE(r.ok()) << r.message();
    // The whole Directories is compared at once, which relies on its equality operator.
    EXPECT_EQ(*r, (Directories{"/home/ann/quake2/", "gladiator", "tourney"}));

    const auto caseDiffers = normaliseDirectories(
        {"/home/ann/quake2/", "/home/ann/Quake2/gladiator", "tourney"}, posixPaths());
    // "/home/.../Quake2/gladiator" is refused because "Quake2" differs in case from the typed
    // "quake2/".
    EXPECT_FALSE(caseDiffers.ok()) << "letter case counts outside Windows";
}

// A game directory outside the Quake II directory cannot be named relative to it: the old cut of
// n characters turned "c:\quake2\gladiator\" under "d:\q2\" into "ke2\gladiator".
TEST(NormaliseDirectories, RefusesGameDirectoriesElsewhere) {
    // Each case carries its own PathStyle because one of them follows POSIX rules.
    struct Case {
        const char* name;
        EnteredDirectories entered;
        PathStyle style;
    };
    // Each entry is refused for a different reason: another drive, a leading separator, a network
    // path, a drive-relative "d:" name, or a sibling whose text begins like the Quake II
    // directory. In that last case "c:\quake2" gains its separator before the comparison, so
    // "c:\quake2\" is not a prefix of "c:\quake2x\gladiator".
    const Case cases[] = {
        {"other drive", {"d:\\q2\\", "c:\\quake2\\gladiator\\", "tourney"}, windowsPaths()},
        {"tourney elsewhere", {"c:\\quake2\\", "gladiator", "d:\\tourney\\"}, windowsPaths()},
        {"leading separator", {"c:\\quake2\\", "\\gladiator", "tourney"}, windowsPaths()},
        {"network path",
         {"c:\\quake2\\", "\\\\server\\share\\gladiator", "tourney"},
         windowsPaths()},
        {"drive-relative", {"c:\\quake2\\", "d:gladiator", "tourney"}, windowsPaths()},
        {"sibling with a common prefix",
         {"c:\\quake2", "c:\\quake2x\\gladiator", "tourney"},
         windowsPaths()},
        {"posix elsewhere", {"/home/ann/quake2/", "/opt/gladiator", "tourney"}, posixPaths()},
    };
    for (const auto& c : cases) {
        // The loop's cases are not separate tests, so SCOPED_TRACE adds the case name to any
        // failure raised inside the iteration.
        SCOPED_TRACE(c.name);
        const auto r = normaliseDirectories(c.entered, c.style);
        EXPECT_FALSE(r.ok());
        // Every refusal must carry a message to show; an empty one fails here.
        EXPECT_FALSE(r.message().empty());
    }
}

TEST(NormaliseDirectories, RefusesGameDirectoriesTheConsoleCannotTake) {
    // Each entry is otherwise valid: "c:\quake2\my mod\" lies inside the Quake II directory, and
    // the others are relative. Only the blank, the semicolon, the double quote or the non-ASCII
    // byte decides the refusal.
    const EnteredDirectories cases[] = {
        {"c:\\quake2\\", "c:\\quake2\\my mod\\", "tourney"},
        {"c:\\quake2\\", "gladiator", "tour;ney"},
        {"c:\\quake2\\", "glad\"iator", "tourney"},
        {"c:\\quake2\\", "gladiator", "t\xF6urney"},
    };
    for (const auto& c : cases) {
        // The trace joins both game fields, because the offending character may sit in either one.
        SCOPED_TRACE(c.gladiatorDir + " / " + c.tourneyDir);
        const auto r = normaliseDirectories(c, windowsPaths());
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.message().empty());
    }
}

TEST(NormaliseDirectories, RefusesGameDirectoryNamesTooLongForTheGame) {
    // A 63-character name is the longest accepted. In the refused call, "/q2/" plus 64 'g' plus
    // "/" loses its prefix and trailing separator and leaves 64 characters, so the length is
    // measured after normalising.
    const std::string name63(63, 'g');
    // EXPECT_TRUE on the result itself relies on its conversion to bool meaning success.
    EXPECT_TRUE(normaliseDirectories({"/q2/", name63, name63}, posixPaths()));
    const auto r = normaliseDirectories({"/q2/", "/q2/" + name63 + "g/", "tourney"}, posixPaths());
    ASSERT_FALSE(r);
    // The message names the field that is too long.
    EXPECT_EQ(r.message(), "The Gladiator directory may be at most 63 characters long.");
}

// The game starts in the Quake II directory, so a relative one is taken from where the program
// runs; game directories typed below it keep working.
TEST(NormaliseDirectories, ARelativeQuake2DirectoryIsTakenFromTheWorkingDirectory) {
    // An empty workingDirectory means none was given; expected is the whole normalised result.
    struct Case {
        const char* what;
        EnteredDirectories entered;
        const char* workingDirectory;
        PathStyle style;
        Directories expected;
    };
    // Traces: "q2" in "/home/..." becomes "/home/.../q2/". The relative "q2/tourney/" is read from
    // the same working directory and so lies inside, giving "tourney". A working directory "/srv/"
    // with its own separator gives "/srv/games/q2/" without doubling it. An absolute "/opt/q2"
    // ignores the working directory. With none given, "q2/" stays relative.
    const Case cases[] = {
        {"posix",
         {"q2", "gladiator", "q2/tourney/"},
         "/home/ann",
         posixPaths(),
         {"/home/ann/q2/", "gladiator", "tourney"}},
        {"working directory with its separator",
         {"games/q2/", "/srv/games/q2/glad", "tourney"},
         "/srv/",
         posixPaths(),
         {"/srv/games/q2/", "glad", "tourney"}},
        {"absolute stays",
         {"/opt/q2", "gladiator", "tourney"},
         "/home/ann",
         posixPaths(),
         {"/opt/q2/", "gladiator", "tourney"}},
        {"windows",
         {"q2", "q2\\gladiator", "tourney"},
         "d:\\games",
         windowsPaths(),
         {"d:\\games\\q2\\", "gladiator", "tourney"}},
        {"no working directory given",
         {"q2", "gladiator", "tourney"},
         "",
         posixPaths(),
         {"q2/", "gladiator", "tourney"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This is the three-argument form, which passes the working directory after the path
        // style.
        const auto r = normaliseDirectories(c.entered, c.style, c.workingDirectory);
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_EQ(*r, c.expected);
    }
}

// "set game" takes one folder name directly inside the Quake II directory; the Gladiator directory
// may also be empty, and the game then runs from baseq2.
TEST(CheckGameFolder, TakesOneFolderNameInsideTheQuake2Directory) {
    struct Case {
        // The two flags record whether checkGameFolder accepts the name for each field. Acceptance
        // is a result that converts to false (no refusal), hence the negation below.
        const char* dir;
        bool gladiator; // taken as the Gladiator directory
        bool tourney;   // taken as the tourney directory
    };
    // The empty name is the only one whose answer differs by field: an empty Gladiator folder is
    // taken and an empty tourney folder is not. Either separator, a drive colon, ".", "..", ".."
    // inside a name and a trailing separator are each refused.
    const Case cases[] = {
        {"gladiator", true, true},
        {"Tourney-1.2", true, true},
        {"baseq2", true, true},
        {"", true, false},
        {"mods/gladiator", false, false},
        {"mods\\gladiator", false, false},
        {"d:gladiator", false, false},
        {"..", false, false},
        {"../elsewhere", false, false},
        {"glad..iator", false, false},
        {".", false, false},
        {"gladiator/", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(!checkGameFolder(GameFolder::Gladiator, c.dir), c.gladiator);
        EXPECT_EQ(!checkGameFolder(GameFolder::Tourney, c.dir), c.tourney);
    }
    // The refusal quotes the typed value and suggests giving the bare folder name.
    EXPECT_EQ(checkGameFolder(GameFolder::Tourney, "mods/tourney"),
              "The tourney directory \"mods/tourney\" is not one folder directly inside the "
              "Quake II directory: the game takes a single folder name there and would not load "
              "the tourney mod. Give the folder's name alone, such as tourney.");
}

// The directories dialog's marks take each field as "&Set Directory" would.
TEST(GameDirectoryField, IsTheFieldAsSetDirectoryTakesIt) {
    // "C:\QUAKE2\mods\gl\" lies under "c:\quake2" when case is ignored, so the field reads
    // "mods\gl" with its trailing separator dropped, as normalising gives it.
    EXPECT_EQ(gameDirectoryField(GameFolder::Gladiator, "C:\\QUAKE2\\mods\\gl\\", "c:\\quake2",
                                 windowsPaths())
                  .value(),
              "mods\\gl");
    EXPECT_EQ(gameDirectoryField(GameFolder::Tourney, "/q2/tourney/", "/q2", posixPaths()).value(),
              "tourney");
    // A relative field below a relative Quake II directory is still cut to the folder inside it.
    EXPECT_EQ(gameDirectoryField(GameFolder::Tourney, "q2/tourney", "q2", posixPaths()).value(),
              "tourney");
    // An empty Gladiator field stays empty rather than being refused.
    EXPECT_EQ(gameDirectoryField(GameFolder::Gladiator, "", "/q2/", posixPaths()).value(), "");
    const auto elsewhere =
        gameDirectoryField(GameFolder::Gladiator, "/opt/glad", "/q2/", posixPaths());
    ASSERT_FALSE(elsewhere);
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the quoted text.
    EXPECT_EQ(elsewhere.message().rfind("The Gladiator directory \"/opt/glad\" is not inside", 0),
              0u);
}

// The directories dialog's OK refuses the first field that can never work, whatever the disk
// holds; a folder that is missing is left to the marks.
TEST(RefusedDirectoryField, IsTheFirstFieldThatCanNeverWork) {
    // An empty field means no field is refused, and then begins is unused. "/nowhere" and
    // "not-made-yet" pass because the disk is not consulted. Fields are checked in order, so
    // "mods/gl" is reported before "../t". "/q2/mods/gl" is quoted in its normalised form
    // "mods/gl". An empty Quake II or tourney field is refused, but an empty Gladiator field is
    // not.
    const struct {
        EnteredDirectories typed;
        std::optional<DirectoryField> field;
        const char* begins; // the message's start
    } cases[] = {
        {{"/q2", "gladiator", "tourney"}, std::nullopt, ""},
        {{"/q2", "", "/q2/tourney/"}, std::nullopt, ""},
        {{"/nowhere", "not-made-yet", "tourney"}, std::nullopt, ""},
        {{"", "mods/gl", "tourney"}, DirectoryField::Quake2, "The Quake II directory is empty"},
        {{"/q2", "mods/gl", "../t"},
         DirectoryField::Gladiator,
         "The Gladiator directory \"mods/gl\" is not one folder"},
        {{"/q2", "/q2/mods/gl", "tourney"},
         DirectoryField::Gladiator,
         "The Gladiator directory \"mods/gl\" is not one folder"},
        {{"/q2", "/opt/gl", "tourney"},
         DirectoryField::Gladiator,
         "The Gladiator directory \"/opt/gl\" is not inside"},
        {{"/q2", "gladiator", ""}, DirectoryField::Tourney, "The tourney directory is empty"},
        {{"/q2", "gladiator", "a:b"},
         DirectoryField::Tourney,
         "The tourney directory \"a:b\" is not one folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.quake2Dir + " | " + c.typed.gladiatorDir + " | " + c.typed.tourneyDir);
        const auto refused = refusedDirectoryField(c.typed, posixPaths());
        // Presence is compared first, so refused is dereferenced only when a refusal was both
        // expected and given.
        ASSERT_EQ(refused.has_value(), c.field.has_value());
        if (!refused)
            continue;
        EXPECT_EQ(refused->field, *c.field);
        // This is a starts-with test on the message, which is printed in full when it fails.
        EXPECT_EQ(refused->message.rfind(c.begins, 0), 0u) << refused->message;
    }
}

TEST(InitialEnteredDirectories, FollowTheQuake2Directory) {
    // Each game field starts as the Quake II directory with "gladiator" or "tourney" and a
    // separator appended; the input already ends in its separator, and the results show none is
    // doubled.
    const auto w = initialEnteredDirectories("c:\\quake2\\", windowsPaths());
    EXPECT_EQ(w.quake2Dir, "c:\\quake2\\");
    EXPECT_EQ(w.gladiatorDir, "c:\\quake2\\gladiator\\");
    EXPECT_EQ(w.tourneyDir, "c:\\quake2\\tourney\\");

    const auto p = initialEnteredDirectories("/home/ann/quake2/", posixPaths());
    EXPECT_EQ(p.quake2Dir, "/home/ann/quake2/");
    EXPECT_EQ(p.gladiatorDir, "/home/ann/quake2/gladiator/");
    EXPECT_EQ(p.tourneyDir, "/home/ann/quake2/tourney/");

    // The initial fields, set at once, give the default directories.
    const auto r = normaliseDirectories(p, posixPaths());
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(*r, (Directories{"/home/ann/quake2/", "gladiator", "tourney"}));
}

// The directories dialog calls this at each change of the Quake II field, with the field as it
// was and as it is: a game directory inside the old folder moves, one keystroke at a time.
struct FollowCase {
    const char* what;
    PathStyle style;
    // oldQuake2 and newQuake2 are the Quake II field before and after one edit; field is a game
    // directory field, and expected is what it should become.
    const char* oldQuake2;
    const char* newQuake2;
    const char* field;
    const char* expected;
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.what;
}

class FollowQuake2Field : public ::testing::TestWithParam<FollowCase> {};

// followQuake2Field either returns the field unchanged or swaps the old folder at its start for
// the new text.
TEST_P(FollowQuake2Field, MovesAFieldInsideTheOldFolder) {
    const auto& c = GetParam();
    EXPECT_EQ(followQuake2Field(c.oldQuake2, c.newQuake2, c.field, c.style), c.expected);
}

// Traces: "/home/.../quake2" to "quake2x" moves ".../quake2/gladiator/" to
// ".../quake2x/gladiator/". Deleting only the trailing separator leaves the field as it was.
// Emptying the field leaves "/tourney". An empty old value, "/" and "C:\" match nothing.
// "/q2-mods" only begins alike, and "/Q2" differs in case under POSIX. On Windows, "C:\QUAKE2/"
// matches "c:\quake2" and the rest "gladiator\" is kept. "~/q2" is compared as text.
INSTANTIATE_TEST_SUITE_P(
    Directories, FollowQuake2Field,
    ::testing::Values(
        FollowCase{"a character typed", posixPaths(), "/home/ann/quake2", "/home/ann/quake2x",
                   "/home/ann/quake2/gladiator/", "/home/ann/quake2x/gladiator/"},
        FollowCase{"a character deleted", posixPaths(), "/home/ann/quake2/", "/home/ann/quake2",
                   "/home/ann/quake2/gladiator/", "/home/ann/quake2/gladiator/"},
        FollowCase{"the field emptied", posixPaths(), "/home/ann/quake2/", "",
                   "/home/ann/quake2/tourney", "/tourney"},
        FollowCase{"an empty field holds nothing", posixPaths(), "", "/o", "/tourney", "/tourney"},
        FollowCase{"the top of the disk holds nothing", posixPaths(), "/", "/g", "/srv/tourney",
                   "/srv/tourney"},
        FollowCase{"Windows: nor does a drive", windowsPaths(), "C:\\", "C:\\g", "C:\\tourney",
                   "C:\\tourney"},
        FollowCase{"a folder below another", posixPaths(), "/q2", "/games/q2", "/q2/mods/gl/",
                   "/games/q2/mods/gl/"},
        FollowCase{"the home folder", posixPaths(), "~/q2", "~/quake2", "~/q2/gladiator",
                   "~/quake2/gladiator"},
        FollowCase{"a relative name stays", posixPaths(), "/q2", "/games/q2", "gladiator",
                   "gladiator"},
        FollowCase{"a folder elsewhere stays", posixPaths(), "/q2", "/games/q2", "/opt/gladiator",
                   "/opt/gladiator"},
        FollowCase{"a folder that only begins alike stays", posixPaths(), "/q2", "/q3",
                   "/q2-mods/tourney", "/q2-mods/tourney"},
        FollowCase{"letter case counts outside Windows", posixPaths(), "/q2", "/q3",
                   "/Q2/gladiator", "/Q2/gladiator"},
        FollowCase{"Windows: any letter case, either separator", windowsPaths(), "c:\\quake2",
                   "d:\\q2\\", "C:\\QUAKE2/gladiator\\", "d:\\q2\\gladiator\\"},
        FollowCase{"Windows: a folder typed on", windowsPaths(), "D:\\q", "D:\\q2",
                   "D:\\q\\tourney\\", "D:\\q2\\tourney\\"}),
    vexo::testing::caseName<FollowCase>);

// A leading "~" is the home folder, as the shell reads it, and only then.
TEST(WithHomeFolder, TakesALeadingTildeAsTheHomeFolder) {
    struct Case {
        const char* field;
        const char* home;
        PathStyle style;
        const char* expected;
    };
    // Only a "~" that stands alone or is followed by a separator is expanded; "~" followed by a
    // user name, or a "~" later in the path, stays. A home of "/" gives "/q2", not "//q2". An
    // empty home leaves the field as typed. On Windows either separator after "~" is accepted, and
    // the join uses '\'.
    const Case cases[] = {
        {"~/quake2", "/home/ann", posixPaths(), "/home/ann/quake2"},
        {"~/quake2/", "/home/ann/", posixPaths(), "/home/ann/quake2/"},
        {"~", "/home/ann", posixPaths(), "/home/ann"},
        {"~/", "/home/ann", posixPaths(), "/home/ann/"},
        {"~/q2", "/", posixPaths(), "/q2"},
        {"~ann/quake2", "/home/ann", posixPaths(), "~ann/quake2"},
        {"quake2/~", "/home/ann", posixPaths(), "quake2/~"},
        {"/opt/~/q2", "/home/ann", posixPaths(), "/opt/~/q2"},
        {"~/quake2", "", posixPaths(), "~/quake2"},
        {"", "/home/ann", posixPaths(), ""},
        {"~\\Quake2", "C:\\Users\\ann", windowsPaths(), "C:\\Users\\ann\\Quake2"},
        {"~/Quake2", "C:\\Users\\ann", windowsPaths(), "C:\\Users\\ann\\Quake2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(withHomeFolder(c.field, c.home, c.style), c.expected);
    }
}

// Every field of the dialog may begin with "~": the launch gets the folders meant.
TEST(NormaliseDirectories, TakesATildeAsTheHomeFolderInEveryField) {
    // The fourth argument is the home folder. Every field here starts with "~", so the working
    // directory "/srv/work" plays no part in the result.
    const auto r = normaliseDirectories({"~/quake2", "~/quake2/gladiator/", "~/quake2/tourney"},
                                        posixPaths(), "/srv/work", "/home/ann");
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(*r, (Directories{"/home/ann/quake2/", "gladiator", "tourney"}));

    // Each field alone: one "~" field and one spelt out name the same folder.
    const auto mixed = normaliseDirectories({"/home/ann/quake2", "~/quake2/gladiator", "tourney"},
                                            posixPaths(), "/srv", "/home/ann");
    ASSERT_TRUE(mixed.ok()) << mixed.message();
    EXPECT_EQ(*mixed, (Directories{"/home/ann/quake2/", "gladiator", "tourney"}));

    // Without a home folder the "~" is a folder's name, in the working directory.
    const auto noHome =
        normaliseDirectories({"~/quake2", "gladiator", "tourney"}, posixPaths(), "/srv");
    ASSERT_TRUE(noHome.ok()) << noHome.message();
    EXPECT_EQ(noHome->quake2Dir, "/srv/~/quake2/");
}

TEST(DefaultQuake2Dir, IsFixedOnWindowsAndUnderHomeElsewhere) {
    // The Windows default ignores the home folder. The POSIX default is the home folder plus
    // "quake2" and a separator, without doubling a trailing one.
    EXPECT_EQ(defaultQuake2Dir(windowsPaths(), "C:\\Users\\ann"), "c:\\quake2\\");
    EXPECT_EQ(defaultQuake2Dir(posixPaths(), "/home/ann"), "/home/ann/quake2/");
    EXPECT_EQ(defaultQuake2Dir(posixPaths(), "/home/ann/"), "/home/ann/quake2/");
}

TEST(PathStyles, NameTheGameProgram) {
    // PathStyle carries the separator and the game program's file name used by the functions
    // above.
    EXPECT_EQ(windowsPaths().separator, '\\');
    EXPECT_EQ(windowsPaths().gameProgram, "quake2.exe");
    EXPECT_EQ(posixPaths().separator, '/');
    EXPECT_EQ(posixPaths().gameProgram, "quake2");
}

TEST(DialogDirectories, OpenInBaseq2) {
    // Each dialog directory is the Quake II directory, which already ends in a separator, then
    // "baseq2" and "maps" or "players", with no trailing separator.
    EXPECT_EQ(mapDialogDirectory("c:\\quake2\\", windowsPaths()), "c:\\quake2\\baseq2\\maps");
    EXPECT_EQ(skinDialogDirectory("c:\\quake2\\", windowsPaths()), "c:\\quake2\\baseq2\\players");
    EXPECT_EQ(mapDialogDirectory("/home/ann/quake2/", posixPaths()),
              "/home/ann/quake2/baseq2/maps");
    EXPECT_EQ(skinDialogDirectory("/home/ann/quake2/", posixPaths()),
              "/home/ann/quake2/baseq2/players");
}

TEST(MapNameFromPath, ReducesAChosenMapFile) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // The map name is what follows the last "maps" folder in the path, with '/' between folders
    // and one ".bsp" dropped in any case. "a.bsp.bsp" gives "a.bsp", and "notes.txt" keeps its
    // ending. With no "maps" folder, the base name is used; "maps.bsp" and "mapsx" do not count as
    // that folder. Windows paths may use '/'.
    const Case windows[] = {
        {"c:\\quake2\\baseq2\\maps\\q2dm3.bsp", "q2dm3"},
        {"c:\\quake2\\baseq2\\maps\\Q2DM3.BSP", "Q2DM3"},
        {"c:\\quake2\\baseq2\\maps\\a.bsp.bsp", "a.bsp"},
        {"c:\\quake2\\baseq2\\maps\\ctf\\ctf1.bsp", "ctf/ctf1"},
        {"c:\\quake2\\baseq2\\maps\\a\\b\\deep.Bsp", "a/b/deep"},
        {"c:\\maps\\quake2\\baseq2\\maps\\sub\\x.bsp", "sub/x"}, // the nearest "maps"
        {"d:\\downloads\\mymap.bsp", "mymap"},                   // no "maps": base name
        {"d:\\maps.bsp", "maps"},                                // a file is no folder
        {"d:\\mapsx\\foo.bsp", "foo"},
        {"c:\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\maps\\x.bsp", "x"},
        {"c:\\quake2\\baseq2\\maps\\notes.txt", "notes.txt"},
        {"c:/quake2/baseq2/maps/q2dm3.bsp", "q2dm3"}, // as file dialogs give it
        {"c:/quake2/baseq2/maps/dm/q2dm3.bsp", "dm/q2dm3"},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mapNameFromPath(c.path, windowsPaths()), c.expected);
    }
    const Case posix[] = {
        {"/home/ann/quake2/baseq2/maps/q2dm3.bsp", "q2dm3"},
        {"/home/ann/quake2/baseq2/maps/ctf/ctf1.BSP", "ctf/ctf1"},
        {"/tmp/mymap.bsp", "mymap"},
        {"/home/ann/Maps/mymap.bsp", "mymap"},
    };
    for (const auto& c : posix) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mapNameFromPath(c.path, posixPaths()), c.expected);
    }
}

} // namespace
