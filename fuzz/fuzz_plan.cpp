// SPDX-License-Identifier: GPL-3.0-or-later
// The whole launch from arbitrary choices, page by page as the wizard takes them: every refusal
// says why, and every plan says exactly what was chosen to the game's console.
#include "console_text.h"
#include "console_tokenizer.h"
#include "directories.h"
#include "fake_machine.h"
#include "launch_run.h"
#include "match_settings.h"
#include "order_binds.h"
#include "plan_properties.h"
#include "roster.h"
#include "skins.h"
#include "team_orders.h"
#include "team_rosters.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace vexo;
using fuzz::fail;
using Choices = std::vector<std::string>;

// An ordinary or odd value from the list, or raw bytes.
std::string pick(FuzzedDataProvider& in, const Choices& usual) {
    // Half the time, decided by the first consumed bool, the value is up to 48 raw bytes from the
    // input instead of a listed one, so text that no list holds also reaches every page.
    if (in.ConsumeBool())
        return in.ConsumeRandomLengthString(48);
    // The list must not be empty, since size() - 1 would wrap to the largest size_t; every list
    // passed here has entries.
    return usual[in.ConsumeIntegralInRange<std::size_t>(0, usual.size() - 1)];
}

// A refusal passes only if it carries text. With VEXO_FUZZ_SHOW set in the environment it is also
// printed, so the refusals a seed reaches can be read.
void refused(const std::string& message) {
    if (message.empty())
        fail("a refusal without a message");
    if (std::getenv("VEXO_FUZZ_SHOW") != nullptr)
        std::printf("refused: %s\n", message.c_str());
}

// Install folders as typed in either path style, with and without trailing or doubled separators,
// plus empty text; decode adds the chosen style's default folder to these.
const Choices kQuake2Dirs{"c:\\quake2\\", "C:\\Quake2", "/home/user/quake2/",    "/opt/q2", "",
                          "d:\\q2\\",     "/q2//",      "c:\\my games\\quake2\\"};
// Mod folders as bare names, paths inside or outside an install, doubled separators, parent
// references, spaces, console punctuation, non-ASCII bytes, a word starting with '$' and empty
// text; decode picks two of them.
const Choices kGameDirs{"gladiator",
                        "tourney",
                        "gladiator\\",
                        "gladiator/",
                        "c:\\quake2\\gladiator\\",
                        "C:\\QUAKE2\\Gladiator",
                        "/home/user/quake2/tourney/",
                        "/home/user/quake2///x",
                        "c:\\quake2\\//x",
                        "d:\\q2\\glad",
                        "/elsewhere/gladiator",
                        "glad iator",
                        "glad;x",
                        "mods/gladiator",
                        "../../elsewhere",
                        ".",
                        "glad..iator",
                        "\xe9t\xe9",
                        "$game",
                        ""};
// Map files that mapNameFromPath must turn into a name: doubled separators, an upper-case
// extension, a folder with no file and a bare extension among them.
const Choices kMapPaths{"c:\\quake2\\baseq2\\maps\\q2dm3.bsp",
                        "/home/user/quake2/baseq2/maps/dm/arena.BSP",
                        "maps//x.bsp",
                        "maps///x.bsp",
                        "x.bsp",
                        "/maps/a b.bsp",
                        "c:\\maps\\MAPS\\y.bsp",
                        "/q/maps/",
                        "",
                        ".bsp"};
// Map names typed directly, with quotes, semicolons, a newline and '+', cinematic and demo names,
// and two long names one character apart.
const Choices kMapNames{"q2dm1",
                        "q2dm8",
                        "mymap",
                        "dm/arena",
                        "//x",
                        "a b",
                        "a;b",
                        "a\"b",
                        "",
                        "x\n",
                        "q2dm1+q2dm2",
                        "*q2dm1",
                        "intro.cin",
                        "demo1.dm2",
                        "x.CIN",
                        std::string(54, 'm'),
                        std::string(55, 'm')};
// Time and frag limits: plain numbers next to spaces, comments, control and non-ASCII bytes,
// units, signs and decimal points, which matchRules either takes or refuses.
const Choices kLimits{"10",  "20", " 15", "abc", "1 2",    "10 //x", "//",   "\xa0", "7\x7f",
                      "a;b", "\"", "\t",  "",    "10 min", "-5",     "7.5 ", ".5",   "5."};
// Skin files from both path styles, an icon ending in _i, an upper-case extension, and folders
// with a space, a second players folder, an empty model or a semicolon.
const Choices kSkinPaths{"c:\\quake2\\baseq2\\players\\male\\grunt.pcx",
                         "c:\\quake2\\baseq2\\players\\female\\athena.pcx",
                         "/home/user/quake2/baseq2/players/cyborg/oni911.pcx",
                         "/home/user/quake2/baseq2/players/male/grunt_i.pcx",
                         "players/male/grunt.PCX",
                         "c:\\my_install\\players\\male\\viper.pcx",
                         "/q/players/a b/c.pcx",
                         "/q/players/x/players/y.pcx",
                         "/q/players//y.pcx",
                         "/q/players/m/;.pcx",
                         "/q/players/m/\xe9.pcx",
                         "players/m/s.pcx"};
// Keys for the orders, help and accompany binds: names such as F1 and mouse1 in both cases,
// console punctuation and empty text.
const Choices kKeys{"",    "o", "h",    "j",    "F1",     "KP_ENTER", "//", "/",
                    "a b", ";", "\"",   "\xe9", "$x",     "mouse1",   "O",  "!",
                    "~",   "`", "AUX1", "aux5", "ESCAPE", "H"};
const Choices kPasswords{"vrek", "", "secret", "//x", "p w", "a;b", "\"", "********"};
const Choices kMasters{"", "127.0.0.1", "localhost:27900", "//m", "a b"};

// The names the team page may move: every bot's display name from botCatalogue plus three more,
// one of them empty.
Choices moveNames() {
    Choices names{"Quad bitch", "", "nobody"};
    for (const auto& bot : botCatalogue())
        names.emplace_back(bot.displayName);
    return names;
}

// Everything the user does, decided up front so that "&Next" can be pressed twice.
struct UserChoices {
    // Decode replaces this from its first bool.
    PathStyle style = posixPaths();
    EnteredDirectories entered;
    std::string map;
    // One tick per bot; TestOneInput reads a bot's tick at its index minus one, so bot indices
    // start at 1.
    BotTicks ticks{};
    MatchChoice match;
    // Turned into match.mapCycle by mapCycleList in decode, and compared through mapCycleMeant
    // when the files are checked.
    CycleTicks cycle{};
    bool team = false;
    std::vector<std::string> skinFiles;
    std::vector<std::string> moves;
    bool playerOnA = true;
    // Only what was asked: a tourney counts only when evenTeams also agrees, in UserPages::choose.
    bool tourney = false;
    struct Step {
        int menu; // 0 member, 1 defend, 2 camp, 3 accompany, 4 "Clear"
        int entry;
    };
    // Filled only for a team match, up to 24 steps, replayed in this order.
    std::vector<Step> orderSteps;
    OrderKeys keys;
    TourneySettings settings;
};

// Bytes are consumed in a fixed sequence, so one input always decodes to the same choices, and the
// team fields consume nothing when team is false.
UserChoices decode(FuzzedDataProvider& in) {
    UserChoices c;
    c.style = in.ConsumeBool() ? windowsPaths() : posixPaths();
    Choices quake2Dirs = kQuake2Dirs;
    // The style's default install folder joins the list, so page 1 can get the folder it would
    // offer itself.
    quake2Dirs.push_back(defaultQuake2Dir(c.style, "/home/user"));
    c.entered = {pick(in, quake2Dirs), pick(in, kGameDirs), pick(in, kGameDirs)};
    // Either derived from a map file, as if picked from disk, or typed.
    c.map = in.ConsumeBool() ? mapNameFromPath(pick(in, kMapPaths), c.style) : pick(in, kMapNames);
    for (auto& t : c.ticks)
        t = in.ConsumeBool();
    c.match.timeLimit = pick(in, kLimits);
    c.match.fragLimit = pick(in, kLimits);
    // The dmflags ticks are consumed only after a true bool; otherwise they keep their defaults.
    if (in.ConsumeBool())
        for (auto& t : c.match.dmflags)
            t = in.ConsumeBool();
    for (auto& t : c.cycle)
        t = in.ConsumeBool();
    c.match.mapCycle = mapCycleList(c.cycle);
    c.team = in.ConsumeBool();
    if (c.team) {
        // Zero to three skin files; the page may refuse any of them, and skins.next() in choose
        // decides whether what is left is enough.
        for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
            c.skinFiles.push_back(pick(in, kSkinPaths));
        // Static, so the catalogue is read once, on the first team input, and reused by every
        // later one.
        static const Choices names = moveNames();
        for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n)
            c.moves.push_back(pick(in, names));
        c.playerOnA = in.ConsumeBool();
        c.tourney = in.ConsumeBool();
        for (int n = in.ConsumeIntegralInRange(0, 24); n > 0; --n) {
            const int menu = in.ConsumeIntegralInRange(0, 4);
            // Menus 1 and 2 choose among kOrderItems entries, the others among 1 to 9.
            c.orderSteps.push_back(
                {menu, in.ConsumeIntegralInRange(1, menu == 1 || menu == 2 ? kOrderItems : 9)});
        }
        c.keys = {pick(in, kKeys), pick(in, kKeys), pick(in, kKeys)};
    }
    c.settings = {pick(in, kPasswords), pick(in, kMasters)};
    return c;
}

// Pages 2 to 5 as the user goes through them; the meaning of what they chose is noted as they go.
class UserPages : public Pages {
public:
    // Holds references: the choices and the Meaning must outlive the pages, as the locals in
    // TestOneInput do.
    UserPages(const UserChoices& c, fuzz::Meaning& m) : c_(c), m_(m) {}

    Result<PagesEnd> run(WizardState& state) override {
        if (auto refusal = choose(state))
            return Result<PagesEnd>::refused(*refusal);
        return PagesEnd::Chosen;
    }

private:
    // Returns nullopt when the pages are done, or the text that stopped them. Rules go into
    // state.launch before the team is decided, so a free-for-all plan has rules and no team.
    Refusal choose(WizardState& state) {
        auto rules = matchRules(c_.match, c_.team ? MatchKind::Team : MatchKind::FreeForAll);
        if (!rules)
            return rules.message();
        state.launch.rules = rules.value();
        if (!c_.team)
            return std::nullopt;

        SkinPicker skins;
        // A refused file is only reported, as the page shows it and stays; the loop goes on with
        // the next file.
        for (const auto& file : c_.skinFiles)
            if (auto r = skins.select(file, c_.style))
                refused(*r); // the page shows it and stays
        // The page's "&Next": its refusal stops the pages.
        if (auto r = skins.next())
            return r;
        Rosters& rosters = state.launch.rosters;
        for (const auto& name : c_.moves)
            changeTeam(rosters, name);
        TeamMatch team;
        team.skins = {skins.first(), skins.second()};
        team.player = c_.playerOnA ? Side::A : Side::B;
        team.joinOrder = joinOrder(rosters, team.player);
        m_.skinA = team.skins.a;
        m_.skinB = team.skins.b;
        m_.teamA = rosters.a;
        // A tourney is meant only when asked for and evenTeams accepts the join order with the
        // player's side; launchOrders and the final checks take this flag, not the raw choice.
        m_.tourney = c_.tourney && evenTeams(team.joinOrder, team.player);
        state.launch.team = team;

        // Orders are composed for the player's own roster only.
        const Roster& members = rosters.of(team.player);
        OrderComposer composer(members);
        for (const auto& step : c_.orderSteps) {
            // Each menu number becomes the composer call named in UserChoices::Step, with its
            // entry passed unchanged, already within the range decode gave that menu.
            switch (step.menu) {
            case 0:
                composer.chooseMember(step.entry);
                break;
            case 1:
                composer.chooseItem(OrderKind::Defend, step.entry);
                break;
            case 2:
                composer.chooseItem(OrderKind::Camp, step.entry);
                break;
            case 3:
                composer.chooseAccompany(step.entry);
                break;
            default:
                composer.clear(members);
                break;
            }
        }
        auto orders = launchOrders(composer, c_.keys, m_.tourney);
        if (!orders)
            return orders.message(); // the user would have to change a key: no launch here
        // Cleared first because choose runs again when the first write failed, and the chats must
        // describe only the last run.
        m_.chats.clear();
        for (const auto& o : orders->orders)
            m_.chats.push_back(fuzz::chatOf(orderLine(o)));
        // team was set just above, so the optional holds a value here.
        state.launch.team->orders = orders.value();
        return std::nullopt;
    }

    const UserChoices& c_;
    fuzz::Meaning& m_;
};

// It goes on without bots, confirms every plan and records its message, and fails the input on an
// empty message or on any preview.
class CheckingUser : public User {
public:
    std::vector<std::string> confirmations;
    // Always true, so a launch with no ticked bots goes on instead of stopping here.
    bool goOnWithoutBots() override { return true; }
    void warn(const std::string& message) override { said(message); }
    void refuse(const std::string& message) override { refused(message); }
    void fail(const std::string& message) override { said(message); }
    bool confirm(const LaunchPlan& plan) override {
        confirmations.push_back(plan.message);
        return true;
    }
    void started(const LaunchRequest&) override {}
    void preview(const LaunchPlan&) override { fuzz::fail("a preview of a launch"); }

private:
    static void said(const std::string& message) {
        if (message.empty())
            fuzz::fail("an empty message");
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::checkTokenizer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const UserChoices c = decode(in);
    // Read after every choice, so adding a choice to decode shifts which byte decides it.
    const bool failFirstWrite = in.ConsumeBool();
    // The wizard starts from the style's default install folder, the same one decode offered.
    WizardState state = initialState(defaultQuake2Dir(c.style, "/home/user"));

    // Page 1 and its dialogs.
    const auto dirs = normaliseDirectories(c.entered, c.style, "/home/user");
    // A refusal on page 1 ends the input; the comma expression returns 0 after refused has checked
    // the message.
    if (!dirs)
        return refused(dirs.message()), 0;
    state.directories = dirs.value();
    state.mapName = c.map; // "&Next" says whether the game loads it

    fuzz::Meaning m;
    UserPages pages(c, m);
    testing::FakeMachine machine;
    machine.style = c.style;
    // Queues one write failure, so the first runLaunch can end Failed and the retry below is
    // tried.
    if (failFirstWrite)
        machine.writeFailures.push_back("Cannot write the file: Input/output error");
    CheckingUser user;
    LaunchSetup setup;
    setup.style = c.style;
    setup.settings = c.settings;
    auto outcome = runLaunch(state, c.ticks, pages, machine, user, setup);
    // The write failed: "&Next" again, through the same pages, must write what a first one would.
    if (failFirstWrite && outcome == LaunchOutcome::Failed)
        outcome = runLaunch(state, c.ticks, pages, machine, user, setup);
    // CheckingUser has already checked the refusal's message; nothing else is compared.
    if (outcome == LaunchOutcome::Refused)
        return 0;
    // Exactly one write and one start are required, also when the first write failed and the
    // launch was retried.
    if (outcome != LaunchOutcome::Done || machine.writes.size() != 1 || machine.starts.size() != 1)
        fail("a launch that neither refused nor wrote its files once and started the game");
    if (!m.tourney && !state.launch.team && c.team)
        fail("a team match without its team");

    // The expected meaning is built from the choices, not from the plan, so checkFiles compares
    // what was written with what the user asked for.
    m.style = c.style;
    m.quake2Dir = dirs->quake2Dir;
    m.gladiatorDir = dirs->gladiatorDir;
    m.tourneyDir = dirs->tourneyDir;
    m.mapName = c.map;
    m.timeLimit = c.match.timeLimit;
    m.fragLimit = c.match.fragLimit;
    m.team = c.team;
    // dmflags depend on whether it is a team match as well as on the ticks.
    m.dmflags = fuzz::dmflagsMeant(c.match.dmflags, c.team);
    m.mapCycle = fuzz::mapCycleMeant(c.cycle);
    m.password = c.settings.password;
    m.master = c.settings.masterHost;
    m.playerOnA = c.playerOnA;
    m.ordersKey = fuzz::keyReceived(c.keys.orders);
    m.helpKey = fuzz::keyReceived(c.keys.help);
    m.accompanyKey = fuzz::keyReceived(c.keys.accompany);
    // Expected bots are the ticked ones: each keeps its own model skin in a free-for-all, while in
    // a team match a bot named on roster A gets skin A and any other gets skin B.
    for (const auto& bot : botCatalogue()) {
        if (!c.ticks[static_cast<std::size_t>(bot.index - 1)])
            continue;
        std::string skin(bot.modelSkin);
        if (c.team) {
            const auto& a = m.teamA;
            skin = std::find(a.begin(), a.end(), bot.displayName) != a.end() ? m.skinA : m.skinB;
        }
        m.bots.push_back({&bot, skin});
    }
    // front() relies on the check above, which fails unless exactly one write happened.
    const auto& files = machine.writes.front();
    if (std::getenv("VEXO_FUZZ_SHOW") != nullptr) // to look at what a seed reaches
        for (const auto& f : files)
            std::printf("==> %s <==\n%s", f.path.c_str(), f.text.c_str());
    if (auto problem = fuzz::checkFiles(files, m); !problem.empty())
        fail(problem, files);
    // Exactly one confirmation, with kConfigsGenerated when a tourney was meant and
    // kConfigGenerated otherwise.
    if (user.confirmations !=
        std::vector<std::string>{std::string(m.tourney ? kConfigsGenerated : kConfigGenerated)})
        fail("the confirmation");
    // The game must run the style's game program from the install folder, in that folder, with
    // "+exec vexo.cfg" as its only arguments.
    const auto& request = machine.starts.front();
    if (request.program != m.quake2Dir + c.style.gameProgram ||
        request.workingDirectory != m.quake2Dir ||
        request.arguments != std::vector<std::string>{"+exec", "vexo.cfg"})
        fail("the launch of " + request.program + " in " + request.workingDirectory);
    return 0;
}
