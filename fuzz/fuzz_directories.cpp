// SPDX-License-Identifier: GPL-3.0-or-later
// "&Set Directory" on any three fields: a refusal names the field; an accepted game directory is
// what was typed (inside the Quake II directory, or by name) and reaches the game as one word.
#include "console_tokenizer.h"
#include "directories.h"
#include "plan_properties.h"
#include "text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

using namespace vexo;
using fuzz::fail;

void checkGameDirectory(std::string_view field, const std::string& typed, const std::string& dir,
                        const std::string& quake2Dir, const PathStyle& style) {
    const std::string what = std::string(field) + " \"" + typed + "\" became \"" + dir + "\": ";
    // "set game DIR" must run as itself, the directory one word.
    const fuzz::Command meant =
        dir.empty() ? fuzz::Command{"set", "game"} : fuzz::Command{"set", "game", dir};
    if (fuzz::consoleCommands("set game " + dir + "\n") != std::vector<fuzz::Command>{meant})
        fail(what + "the console does not read it as one word");
    const auto sameName = [&](std::string_view a, std::string_view b) {
        return style.windows ? text::equalsIgnoringCase(a, b) : a == b;
    };
    std::string rest = typed;
    if (typed.size() >= quake2Dir.size() && sameName(typed.substr(0, quake2Dir.size()), quake2Dir))
        rest = typed.substr(quake2Dir.size());
    if (!rest.empty() && rest.back() == style.separator)
        rest.pop_back();
    if (rest != dir)
        fail(what + "not the typed folder");
    // A directory that "set game" may receive is one folder name: the game refuses a path.
    const bool oneName = dir != "." && dir.find("..") == std::string::npos &&
                         dir.find_first_of("/\\:") == std::string::npos;
    for (const auto folder : {GameFolder::Gladiator, GameFolder::Tourney}) {
        const auto refusal = checkGameFolder(folder, dir);
        const bool taken = oneName && (!dir.empty() || folder == GameFolder::Gladiator);
        if (!refusal != taken)
            fail(what + (taken ? "refused for \"set game\"" : "taken for \"set game\""));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::checkTokenizer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const PathStyle style = in.ConsumeBool() ? windowsPaths() : posixPaths();
    EnteredDirectories entered;
    entered.quake2Dir = in.ConsumeRandomLengthString(64);
    entered.gladiatorDir = in.ConsumeRandomLengthString(64);
    entered.tourneyDir = in.ConsumeRemainingBytesAsString();

    const auto dirs = normaliseDirectories(entered, style);
    if (!dirs) {
        const auto& message = dirs.message();
        if (message.rfind("The Gladiator directory", 0) != 0 &&
            message.rfind("The tourney directory", 0) != 0)
            fail("a refusal that names no field: " + message);
        return 0;
    }
    const std::string& q2 = dirs->quake2Dir;
    if (q2.empty() || q2.back() != style.separator ||
        (q2 != entered.quake2Dir && q2 != entered.quake2Dir + style.separator))
        fail("the Quake II directory \"" + entered.quake2Dir + "\" became \"" + q2 + "\"");
    checkGameDirectory("The Gladiator directory", entered.gladiatorDir, dirs->gladiatorDir, q2,
                       style);
    checkGameDirectory("The tourney directory", entered.tourneyDir, dirs->tourneyDir, q2, style);
    return 0;
}
