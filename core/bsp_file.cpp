// SPDX-License-Identifier: GPL-3.0-or-later
#include "bsp_file.h"

#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vexo {
namespace {

using Title = Result<std::string>;

Title refused(std::string reason) {
    return Title::refused(std::move(reason));
}

// Offset and length as the header stores them, signed; index is the lump's place in the header
// table, used only in messages.
struct Lump {
    std::int32_t offset;
    std::int32_t length;
    std::size_t index;
};

// Every lump inside the file and after the header, and no two sharing a byte.
std::optional<std::string> checkLumps(const std::array<Lump, kBspLumps>& lumps,
                                      std::uint64_t size) {
    // Gathers only the non-empty lumps, `count` of them, for the overlap check.
    std::array<Lump, kBspLumps> used{};
    std::size_t count = 0;
    for (const Lump& l : lumps) {
        const auto problem = [&](const char* what) {
            return "lump " + std::to_string(l.index) + what;
        };
        if (l.offset < 0 || l.length < 0)
            return problem(" has a negative offset or length");
        // Summed in 64 bits so that two large 32-bit values cannot overflow: offset 2147483647
        // with length 10 is compared as 2147483657.
        if (static_cast<std::uint64_t>(l.offset) + static_cast<std::uint64_t>(l.length) > size)
            return problem(" lies outside the file");
        // An empty lump is kept out of the header and overlap checks, so it may point anywhere
        // inside the file.
        if (l.length == 0)
            continue;
        if (static_cast<std::uint64_t>(l.offset) < kBspHeaderSize)
            return problem(" overlaps the header");
        used[count++] = l;
    }
    // Once the lumps are sorted by offset, any overlap shows between neighbours: a lump at 100 of
    // length 50 and one at 120 of length 10 give 150 > 120.
    std::sort(used.begin(), used.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Lump& a, const Lump& b) { return a.offset < b.offset; });
    for (std::size_t i = 1; i < count; ++i)
        if (static_cast<std::int64_t>(used[i - 1].offset) + used[i - 1].length > used[i].offset)
            return "lumps " + std::to_string(used[i - 1].index) + " and " +
                   std::to_string(used[i].index) + " overlap";
    return std::nullopt;
}

// The entity text split as the game splits it: blanks, control characters and bytes with the
// high bit set separate words, "//" starts a comment up to the line's end, a quoted word runs to
// the next quote. `complete` says whether the text is all there is, or only what was read yet.
class EntityWords {
public:
    // NeedMore means the words so far cannot be settled until more bytes are read; End and
    // UnclosedQuote are given only when the text is complete.
    enum class Kind { Word, End, NeedMore, UnclosedQuote };
    struct Next {
        Kind kind;
        std::string_view word;
    };

    EntityWords(std::string_view text, bool complete) : text_(text), complete_(complete) {}

    // Skips blanks and comments, then returns one word. When the text is incomplete, anything that
    // might continue past its end is reported as NeedMore rather than as a word or an end.
    Next next() {
        for (;;) {
            while (pos_ < text_.size() && separates(text_[pos_]))
                ++pos_;
            if (text_.substr(pos_, 2) != "//")
                break;
            const auto lineEnd = text_.find('\n', pos_);
            if (lineEnd == std::string_view::npos)
                return ending();
            // Lands on the newline itself, which the next pass of the loop skips as a separator.
            pos_ = lineEnd;
        }
        // A lone "/" at the end of incomplete text may be the first half of "//", so it is not
        // read as a word yet.
        if (pos_ == text_.size() || (!complete_ && pos_ + 1 == text_.size() && text_[pos_] == '/'))
            return ending();
        if (text_[pos_] == '"') {
            const auto close = text_.find('"', pos_ + 1);
            if (close == std::string_view::npos)
                return {complete_ ? Kind::UnclosedQuote : Kind::NeedMore, {}};
            // The quotes are dropped and nothing is escaped. A quoted word may be empty or hold
            // blanks, and a quoted "{" or "}" reads the same as a bare one.
            const auto word = text_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
            return {Kind::Word, word};
        }
        const auto start = pos_;
        while (pos_ < text_.size() && !separates(text_[pos_]))
            ++pos_;
        // A bare word that runs to the end of incomplete text may continue in bytes not yet read.
        if (pos_ == text_.size() && !complete_)
            return {Kind::NeedMore, {}};
        return {Kind::Word, text_.substr(start, pos_ - start)};
    }

private:
    // Every byte up to and including a space, and every byte from 0x80 up, separates words.
    static bool separates(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u >= 0x80;
    }
    Next ending() const { return {complete_ ? Kind::End : Kind::NeedMore, {}}; }

    std::string_view text_;
    bool complete_;
    std::size_t pos_ = 0;
};

// The game matches keys without regard to ASCII letter case.
bool isMessageKey(std::string_view key) {
    return text::equalsIgnoringCase(key, "message");
}

struct Worldspawn {
    enum class State { Done, NeedMore, Refused };
    State state;
    std::string message; // Done: the last "message" value; Refused: the reason
};

// Reads only the first entity: a "{", then key and value pairs up to "}". When "message" appears
// more than once, the last value wins. For { "classname" "worldspawn" "message" "The Edge" } the
// result is Done with "The Edge". Incomplete text that needs more bytes yields NeedMore, whatever
// the failure would otherwise say.
Worldspawn parseWorldspawn(std::string_view text, bool complete) {
    using Kind = EntityWords::Kind;
    EntityWords words(text, complete);
    // NeedMore passes through, so the reason given applies only to complete text.
    const auto failed = [](Kind kind, std::string reason) {
        if (kind == Kind::NeedMore)
            return Worldspawn{Worldspawn::State::NeedMore, {}};
        if (kind == Kind::UnclosedQuote)
            reason = "the entities hold a quote that is never closed";
        return Worldspawn{Worldspawn::State::Refused, std::move(reason)};
    };
    const auto open = words.next();
    if (open.kind != Kind::Word)
        return failed(open.kind, "the map has no entities");
    if (open.word != "{")
        return failed(Kind::Word, "the entities do not begin with \"{\"");
    std::string_view message;
    for (;;) {
        const auto key = words.next();
        if (key.kind != Kind::Word)
            return failed(key.kind, "the first entity is never closed with \"}\"");
        if (key.word == "}")
            return {Worldspawn::State::Done, std::string(message)};
        const auto value = words.next();
        if (value.kind != Kind::Word)
            return failed(value.kind, "the first entity is never closed with \"}\"");
        // A "}" where a value should be means the key has none.
        if (value.word == "}")
            return failed(Kind::Word, "the key \"" + displayTitle(key.word) +
                                          "\" of the first entity has no value");
        if (isMessageKey(key.word))
            message = value.word;
    }
}

} // namespace

// Expands "\n" to a newline and any other backslash pair to a backslash, strips each byte's high
// bit, turns newlines into spaces and drops other control bytes and DEL: "Base\nOne" becomes "Base
// One". Stops gathering once one character past the limit has been collected.
std::string displayTitle(std::string_view message) {
    std::string title;
    for (std::size_t i = 0; i < message.size() && title.size() < kMaxTitleLength + 1; ++i) {
        char c = message[i];
        if (c == '\\' && i + 1 < message.size())
            c = message[++i] == 'n' ? '\n' : '\\';
        // Strips the high bit: 0xC1 becomes 0x41, "A".
        const auto folded = static_cast<char>(static_cast<unsigned char>(c) & 0x7f);
        if (folded == '\n')
            title += ' ';
        else if (folded >= ' ' && folded != 0x7f)
            title += folded;
        // Leading blanks would be trimmed anyway; keep them from using up the length.
        if (title == " ")
            title.clear();
    }
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    // Cutting to the limit may leave a space at the end, so trailing spaces are trimmed again.
    if (title.size() > kMaxTitleLength) {
        title.resize(kMaxTitleLength);
        while (!title.empty() && title.back() == ' ')
            title.pop_back();
    }
    return title;
}

// Checks the header and the lump table, then reads lump 0's text in growing pieces and parses it
// again after each piece until the first entity is settled. `budget`, when not null, limits how
// many entity bytes may be read and is charged for each one.
Result<std::string> readBspTitle(const ByteSource& bsp, EntityBudget* budget) {
    const std::uint64_t size = bsp.size();
    if (size < kBspHeaderSize)
        return refused("too short for a map header (" + std::to_string(size) + " bytes)");
    const auto header = bsp.read(0, kBspHeaderSize);
    if (!header)
        return refused("the header could not be read");
    if (header->compare(0, 4, "IBSP") != 0)
        return refused("not a Quake II map (no \"IBSP\" at its start)");
    // The version sits at byte 4, and the lump table starts at byte 8 with 8 bytes per lump: lump
    // i's offset at 8 + 8i and its length at 12 + 8i.
    const std::int32_t version = littleEndian32(*header, 4);
    if (version != 38)
        return refused("map version " + std::to_string(version) + ", not Quake II's 38");
    std::array<Lump, kBspLumps> lumps{};
    for (std::size_t i = 0; i < kBspLumps; ++i)
        lumps[i] = {littleEndian32(*header, 8 + i * 8), littleEndian32(*header, 12 + i * 8), i};
    if (auto problem = checkLumps(lumps, size))
        return refused(*problem);

    const auto lumpOffset = static_cast<std::uint64_t>(lumps[0].offset);
    const auto lumpLength = static_cast<std::uint64_t>(lumps[0].length);
    // The most that will be read: the whole entity lump, or kMaxEntityRead when the lump is
    // longer.
    const std::size_t limit =
        static_cast<std::size_t>(std::min<std::uint64_t>(lumpLength, kMaxEntityRead));
    std::string text;
    std::size_t want = std::min(limit, kFirstEntityRead);
    for (;;) {
        if (want > text.size()) {
            // Refused before reading when the remaining budget is too small. Only newly read bytes
            // are charged, so bytes already held are never paid for twice.
            if (budget != nullptr && want - text.size() > budget->left)
                return refused("its entities were not read: the maps of its archive have read as "
                               "many entity bytes as the archive holds");
            if (budget != nullptr)
                budget->left -= want - text.size();
            auto more = bsp.read(lumpOffset + text.size(), want - text.size());
            if (!more)
                return refused("the entities could not be read");
            if (text.empty())
                text = std::move(*more);
            else
                text += *more;
        }
        // The game's entity text ends at its first NUL byte.
        const auto nul = text.find('\0');
        // Text cut off at `limit` with no NUL is not complete, so a parse that still needs more
        // ends up refused below.
        const bool complete = nul != std::string::npos || text.size() == lumpLength;
        const auto parsed = parseWorldspawn(std::string_view(text).substr(0, nul), complete);
        switch (parsed.state) {
        case Worldspawn::State::Done:
            return displayTitle(parsed.message);
        case Worldspawn::State::Refused:
            return refused(parsed.message);
        case Worldspawn::State::NeedMore:
            break;
        }
        if (text.size() == limit)
            return refused("the first entity does not end within the first " +
                           std::to_string(kMaxEntityRead >> 20) + " MiB of the entities");
        // Each round grows the text fourfold: a first read of N bytes grows to 4N and then 16N,
        // capped at `limit`.
        want = std::min(limit, text.size() * 4);
    }
}

} // namespace vexo
