// SPDX-License-Identifier: GPL-3.0-or-later
// A chosen map file to the map name: a name the wizard would use reaches the game as one word,
// holds only the folders below the last "maps" folder, and has lost its ".bsp"; a name that the
// launch takes is one word that the game loads as that map.
#include "console_tokenizer.h"
#include "directories.h"
#include "map_name.h"
#include "plan_properties.h"
#include "text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vexo::fuzz::checkTokenizer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexo;
    FuzzedDataProvider in(data, size);
    const PathStyle style = in.ConsumeBool() ? windowsPaths() : posixPaths();
    const std::string path = in.ConsumeRemainingBytesAsString();
    const std::string name = mapNameFromPath(path, style);
    const std::string what = "\"" + path + "\" gave \"" + name + "\": ";

    if (name.size() > path.size())
        fuzz::fail(what + "longer than the path");
    for (char c : name)
        if (c != '/' && style.isSeparator(c))
            fuzz::fail(what + "a separator left in it");
    // The base name, without a final ".bsp" in any case, always ends the map name.
    const auto base = path.substr(path.find_last_of(style.windows ? "\\/" : "/") + 1);
    const bool bsp =
        base.size() >= 4 && text::equalsIgnoringCase(base.substr(base.size() - 4), ".bsp");
    const auto stem = bsp ? base.substr(0, base.size() - 4) : base;
    if (!std::string_view(name).ends_with(stem) ||
        (name.size() > stem.size() && name[name.size() - stem.size() - 1] != '/'))
        fuzz::fail(what + "does not end with the file's name");
    // The folders of the path, each followed by "/".
    std::string spelled = path.substr(0, path.size() - base.size());
    for (auto& c : spelled)
        if (style.isSeparator(c))
            c = '/';
    const auto isMaps = [&](std::string_view folder) {
        return style.windows ? text::equalsIgnoringCase(folder, "maps") : folder == "maps";
    };
    const auto hasMapsFolder = [&](std::string_view folders) {
        for (std::size_t start = 0, end; (end = folders.find('/', start)) != std::string_view::npos;
             start = end + 1)
            if (isMaps(folders.substr(start, end - start)))
                return true;
        return false;
    };
    // Kept folders follow the nearest folder named "maps"; without any, the parent is that folder
    // or there is none.
    const auto kept = name.substr(0, name.size() - stem.size());
    if (!std::string_view(spelled).ends_with(kept))
        fuzz::fail(what + "folders that are not the path's");
    const auto before = spelled.substr(0, spelled.size() - kept.size());
    const auto parentStart = before.empty() ? 0 : before.find_last_of('/', before.size() - 2) + 1;
    const bool parentIsMaps =
        before.size() >= 5 && isMaps(before.substr(parentStart, before.size() - 1 - parentStart));
    if (hasMapsFolder(kept) ||
        (kept.empty() ? !parentIsMaps && hasMapsFolder(before) : !parentIsMaps))
        fuzz::fail(what + "not the folders below the nearest \"maps\" folder");
    const auto refusal = checkMapName(name);
    if (!refusal) {
        const auto commands = fuzz::consoleCommands("map " + name + "\n");
        if (commands != std::vector<fuzz::Command>{fuzz::Command{"map", name}})
            fuzz::fail(what + "accepted, but the console does not read it as one word");
        // The client's "NAME.bsp" and its end in 32 bytes; "map" alone loads nothing; "+" cuts, a
        // leading "*" is dropped, and these endings play or show something else.
        if (name.empty() || name.size() > 27 || name.find('+') != std::string::npos ||
            name.starts_with('*') || name.ends_with(".cin") || name.ends_with(".dm2") ||
            name.ends_with(".pcx"))
            fuzz::fail(what + "accepted, but the game does not load it as that map");
    } else if (refusal->rfind("The map name", 0) != 0) {
        fuzz::fail(what + "refused without naming the field: " + *refusal);
    }
    return 0;
}
