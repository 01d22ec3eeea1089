// SPDX-License-Identifier: GPL-3.0-or-later
// A map's title from any bytes: refused with a printable reason, or a title of printable ASCII
// without blanks at either end and within its length; reads stay inside the file and within the
// header and the entity cap. A sound header around fuzzed entity text also checks that the title
// is worldspawn's message, and that neither text after worldspawn nor where the reads split it
// changes the title.
#include "bounded_source.h"
#include "bsp_file.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

using namespace vexo;

std::string le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
            static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
}

// A version 38 map whose other lumps are empty and whose entity lump holds `text`.
std::string mapWith(std::string_view text) {
    std::string bytes =
        "IBSP" + le32(38) + le32(kBspHeaderSize) + le32(static_cast<std::uint32_t>(text.size()));
    for (std::size_t i = 1; i < kBspLumps; ++i)
        bytes += le32(0) + le32(0);
    return bytes + std::string(text);
}

Result<std::string> titleOf(std::string_view file) {
    const fuzz::BoundedSource source(file);
    auto title = readBspTitle(source);
    if (source.bytesRead() > kBspHeaderSize + kMaxEntityRead)
        fuzz::fail("read " + std::to_string(source.bytesRead()) + " bytes of a map");
    if (title) {
        const std::string& t = *title;
        if (!fuzz::printableAscii(t) || t.size() > kMaxTitleLength ||
            (!t.empty() && (t.front() == ' ' || t.back() == ' ')))
            fuzz::fail("title \"" + t + "\" is not trimmed printable ASCII within its length");
    } else if (title.message().empty() || !fuzz::printableAscii(title.message())) {
        fuzz::fail("refused without a printable reason: " + title.message());
    }
    return title;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    const auto start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: // any bytes as the file
        titleOf(in.ConsumeRemainingBytesAsString());
        break;
    case 1: { // any entity text in a sound map
        const auto blanks = in.ConsumeIntegralInRange<std::size_t>(0, 3 * kFirstEntityRead);
        const std::string after = in.ConsumeRandomLengthString();
        const std::string text = in.ConsumeRemainingBytesAsString();
        const auto title = titleOf(mapWith(text));
        if (!title)
            break;
        const auto moved = titleOf(mapWith(std::string(blanks, ' ') + text));
        if (!moved || *moved != *title)
            fuzz::fail("blanks before worldspawn changed the title \"" + *title + "\"");
        const auto followed = titleOf(mapWith(text + "\n" + after));
        if (!followed || *followed != *title)
            fuzz::fail("text after worldspawn changed the title \"" + *title + "\"");
        break;
    }
    case 2: { // a plain message, whose title is known
        std::string message = in.ConsumeRandomLengthString();
        for (char& c : message)
            if (c < ' ' || c > '~' || c == '"' || c == '\\')
                c = ' ';
        const std::string rest = in.ConsumeRemainingBytesAsString();
        const auto title = titleOf(mapWith("{\n\"classname\" \"worldspawn\"\n\"message\" \"" +
                                           message + "\"\n}\n" + rest));
        // The game reads a value of "}" alone as the entity's end, so that map is refused.
        if (message == "}") {
            if (title)
                fuzz::fail("a message of \"}\" gave the title \"" + *title + "\"");
            break;
        }
        std::string expected = trimmed(message);
        if (expected.size() > kMaxTitleLength)
            expected = trimmed(expected.substr(0, kMaxTitleLength));
        if (!title || *title != expected)
            fuzz::fail("message \"" + message + "\" gave " +
                       (title ? "\"" + *title + "\"" : "a refusal: " + title.message()));
        break;
    }
    }
    return 0;
}
