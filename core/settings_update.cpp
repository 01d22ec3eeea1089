// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_update.h"

#include "console_text.h"
#include "ini_lines.h"
#include "settings_text.h"
#include "settings_value.h"
#include "text.h"

#include <cstddef>
#include <optional>

namespace vexo {
namespace {

// The file's lines, each with its own ending, so that every line not set is written back as it
// was. A line added gets the first line's ending.
class EditedLines {
public:
    // Every line keeps its own ending. eol_ becomes "\r\n" only when the first line ends so; an
    // empty text, or one whose first line ends in "\n" or in nothing, gives "\n" to every line
    // added.
    explicit EditedLines(std::string_view text) {
        for (const auto& l : splitIniLines(text)) {
            lines_.emplace_back(l.text);
            endings_.push_back(l.ending);
        }
        eol_ = !endings_.empty() && endings_.front() == "\r\n" ? "\r\n" : "\n";
    }

    // Three cases are tried in order. First, the key's existing lines in the section are replaced.
    // Otherwise the line is inserted after the section's last non-blank line. Otherwise a new
    // section is appended. Example: in "[game]\n\n[x]\n", setting game/command puts "command=..."
    // right after "[game]", before the blank line.
    void set(std::string_view section, std::string_view name, const std::string& line) {
        const Place place = find(section, name);
        if (!place.keyLines.empty())
            replace(place.keyLines, line);
        else if (place.sectionEnd)
            insert(*place.sectionEnd + 1, line);
        else
            appendSection(section, line);
    }

    std::string text() const {
        std::string out;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            out.append(lines_[i]).append(endings_[i]);
        return out;
    }

private:
    struct Place {
        std::vector<std::size_t> keyLines;     // the key's lines in its section
        std::optional<std::size_t> sectionEnd; // the section's last line that is not blank
    };

    // A matching header is itself made sectionEnd, so a section with no lines yet still takes a
    // new key right below its header. When the section appears twice, key lines are gathered from
    // both, and sectionEnd ends in the last one.
    Place find(std::string_view section, std::string_view name) const {
        Place place;
        bool inSection = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (const auto s = sectionOf(lines_[i])) {
                inSection = text::equalsIgnoringCase(*s, section);
                if (inSection)
                    place.sectionEnd = i;
                continue;
            }
            if (!inSection)
                continue;
            if (const auto kv = keyLineOf(lines_[i]); kv && text::equalsIgnoringCase(kv->key, name))
                place.keyLines.push_back(i);
            // Any non-blank line moves sectionEnd, comments and other keys included. A new key
            // therefore lands after the section's trailing comments but before the blank lines
            // that part it from the next section.
            if (!trimmedBlanks(lines_[i]).empty())
                place.sectionEnd = i;
        }
        return place;
    }

    // The first of the key's lines takes the value; the others go.
    void replace(const std::vector<std::size_t>& keyLines, const std::string& line) {
        lines_[keyLines.front()] = line;
        // Lines are erased from the highest index down, so the indices still to erase stay valid.
        // find collects keyLines in ascending order. The loop stops before index 0, whose line was
        // just replaced.
        for (std::size_t k = keyLines.size(); k-- > 1;) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(keyLines[k]));
            endings_.erase(endings_.begin() + static_cast<std::ptrdiff_t>(keyLines[k]));
        }
    }

    void insert(std::size_t at, const std::string& line) {
        // at is sectionEnd + 1, so at - 1 always exists. A last line without an ending gets eol_
        // first, so that the inserted line does not run on from it.
        if (endings_[at - 1].empty())
            endings_[at - 1] = eol_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
        endings_.insert(endings_.begin() + static_cast<std::ptrdiff_t>(at), eol_);
    }

    // A new section at the end, after a blank line.
    void appendSection(std::string_view section, const std::string& line) {
        // The last line gets an ending if it has none. A blank line is added only when the last
        // line is not already blank, so appending twice leaves one blank line between sections.
        if (!lines_.empty()) {
            if (endings_.back().empty())
                endings_.back() = eol_;
            if (!trimmedBlanks(lines_.back()).empty()) {
                lines_.emplace_back();
                endings_.push_back(eol_);
            }
        }
        std::string header = "[";
        lines_.push_back(header.append(section).append("]"));
        endings_.push_back(eol_);
        lines_.push_back(line);
        endings_.push_back(eol_);
    }

    std::vector<std::string> lines_;
    std::vector<std::string_view> endings_;
    std::string_view eol_;
};

} // namespace

// A refusal returns no text at all, even when earlier values were already set in `lines`. The key
// is split at its first "/": "tourney/password" gives section "tourney" and name "password", and a
// key without "/" gives an empty name. Values are applied in order, so a later value for the same
// key replaces the line of an earlier one.
Result<std::string> withSettings(std::string_view text, const std::vector<SettingValue>& values) {
    if (auto why = unreadableText(text))
        return Result<std::string>::refused("The settings file cannot be changed: " + *why);
    EditedLines lines(text);
    for (const auto& v : values) {
        if (!storableSettingValue(v.value))
            return Result<std::string>::refused("The setting " + v.key +
                                                " cannot be stored: " + quotedValue(v.value) +
                                                " holds a control character or is not UTF-8 text.");
        const auto slash = v.key.find('/');
        const std::string_view section = std::string_view(v.key).substr(0, slash);
        const std::string_view name = slash == std::string::npos
                                          ? std::string_view{}
                                          : std::string_view(v.key).substr(slash + 1);
        lines.set(section, name, std::string(name) + "=" + writtenSettingValue(v.value));
    }
    return lines.text();
}

} // namespace vexo
