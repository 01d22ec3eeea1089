// SPDX-License-Identifier: GPL-3.0-or-later
// The skins page on any files: a skin is "<model>/<skin>" from ".../players/<model>/<skin>.pcx",
// never an icon; the page keeps two different skins at most, and every skin it keeps reaches the
// game as one word in "set skin" and as one quoted field of a bot line.
#include "console_text.h"
#include "console_tokenizer.h"
#include "plan_properties.h"
#include "skins.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

using namespace vexo;
using fuzz::fail;

// A derived name must hold exactly one '/' with text on both sides, no other separator of the
// style, and no _i icon suffix; the path, with its separators spelled '/', must end in
// players/<name>.pcx, so c:\q\players\male\grunt.pcx gives male/grunt.
void checkSkinName(const std::string& path, const std::string& name, const PathStyle& style) {
    const std::string what = "\"" + path + "\" gave \"" + name + "\": ";
    const auto slash = name.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size() ||
        name.find('/', slash + 1) != std::string::npos)
        fail(what + "not a model and a skin");
    for (char c : name)
        if (c != '/' && style.isSeparator(c))
            fail(what + "a separator left in it");
    if (std::string_view(name).ends_with("_i"))
        fail(what + "an icon taken for a skin");
    std::string spelled = path;
    for (auto& c : spelled)
        if (style.isSeparator(c))
            c = '/';
    const std::string tail = "players/" + name + ".pcx";
    // The boundary check refuses a path such as xplayers/male/grunt.pcx, where players only ends a
    // longer folder name.
    if (!std::string_view(spelled).ends_with(tail) ||
        (spelled.size() > tail.size() && spelled[spelled.size() - tail.size() - 1] != '/'))
        fail(what + "not the file's model folder and name");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::checkTokenizer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const PathStyle style = in.ConsumeBool() ? windowsPaths() : posixPaths();
    SkinPicker picker;
    std::vector<std::string> kept;
    // Paths are taken until the input runs out, up to 96 bytes each, so one input tries many files
    // on the same picker.
    while (in.remaining_bytes() > 0) {
        const std::string path = in.ConsumeRandomLengthString(96);
        if (const auto name = skinNameFromPath(path, style))
            checkSkinName(path, *name, style);
        // Counted before select, since a refusal must leave the count unchanged.
        const int before = picker.count();
        if (auto refusal = picker.select(path, style)) {
            if (refusal->empty() || picker.count() != before)
                fail("\"" + path + "\" refused without a message, or with a change");
            continue;
        }
        // second() is read as the newest kept skin; first() must stay the first kept one, the
        // count must match, and two kept skins must differ.
        kept.push_back(picker.second());
        const auto& skin = kept.back();
        if (kept.size() > 2 || picker.count() != static_cast<int>(kept.size()) ||
            picker.first() != kept[0] || (kept.size() == 2 && kept[0] == kept[1]))
            fail("the page kept \"" + skin + "\" against its rules");
        if (skin != skinNameFromPath(path, style))
            fail("the page kept \"" + skin + "\" for \"" + path + "\"");
        // Both lines go through the console's tokenizing, and the skin must come back as a single
        // word each time.
        const auto setSkin = fuzz::consoleCommands("set skin " + skin + "\n");
        const auto botLine = fuzz::consoleCommands("\"addbot\" \"Zero\" \"" + skin +
                                                   "\" \"bots/zero_c.c\" \"zero\"\n");
        if (setSkin != std::vector<fuzz::Command>{{"set", "skin", skin}} ||
            botLine !=
                std::vector<fuzz::Command>{{"addbot", "Zero", skin, "bots/zero_c.c", "zero"}})
            fail("the console does not read the skin \"" + skin + "\" as one word");
        if (skin.size() > kMaxSkinName)
            fail("the page kept \"" + skin + "\", longer than the game's skin path holds");
    }
    // After all the input, next() must refuse exactly when fewer than two skins were kept.
    if (picker.next().has_value() != (picker.count() < 2))
        fail("\"&Next\" disagrees with the count of skins");
    return 0;
}
