// The bot passes of the launch files, taken literally (every pass searches the text from the
// start), against the launch's own texts, on any bot text and count: the wait lines of the
// single-file launch and the "sv" prefixes of the tourney bot file must come out byte for byte
// the same.
#include "launch.h"
#include "plan_properties.h"
#include "text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

using namespace vexo;
using text::insertAt;
using text::positionOf;

std::string waitLinesLiterally(std::string bots, int botCount) {
    for (int i = 0; i < botCount; ++i)
        insertAt(bots, "wait;wait;wait\n", positionOf("\"\n\"a", bots) + 2);
    if (const auto p = positionOf("\"wait", bots); p != 0)
        text::deleteFrom(bots, p + 1, 15);
    return bots;
}

std::string svPrefixesLiterally(std::string bots, int botCount) {
    for (int i = 0; i < botCount; ++i)
        insertAt(bots, "\"sv\" ", positionOf("\n\"add", bots) + 1);
    return bots;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    WizardState s;
    s.botCount = in.ConsumeIntegralInRange(-1, kBots + 2);
    const bool team = in.ConsumeBool();
    // Mostly bot lines and their boundaries, so that the passes find what they look for.
    static const char* const pieces[] = {"\"addbot\" \"A\" \"m/s\" \"f\" \"a\"\n",
                                         "\"\n\"a",
                                         "\n\"add",
                                         "\"",
                                         "\n",
                                         "a",
                                         "wait",
                                         "set skin m/s\n",
                                         "\"wait"};
    std::string bots;
    while (in.remaining_bytes() > 0)
        bots += in.ConsumeBool() ? std::string(pieces[in.ConsumeIntegralInRange<std::size_t>(0, 8)])
                                 : in.ConsumeBytesAsString(in.ConsumeIntegralInRange(0, 4));
    (team ? s.teamBotList : s.botCommands) = bots;

    const std::string head = singleFileConfig(WizardState{});
    const std::string single = singleFileConfig(s);
    const std::string expected = waitLinesLiterally(bots, s.botCount);
    // The single-file text is the fixed head (without bots), the bot lines, then "flood_msgs 0".
    const auto start = head.size() - std::string("flood_msgs 0\n").size();
    if (single.compare(start, expected.size(), expected) != 0 ||
        single.size() != start + expected.size() + std::string("flood_msgs 0\n").size())
        fuzz::fail("the wait lines differ for \"" + bots + "\" and " + std::to_string(s.botCount) +
                   " bots");
    s.teamBotList = bots;
    if (tourneyBotFile(s) != svPrefixesLiterally(bots, s.botCount))
        fuzz::fail("the sv prefixes differ for \"" + bots + "\" and " + std::to_string(s.botCount) +
                   " bots");
    return 0;
}
