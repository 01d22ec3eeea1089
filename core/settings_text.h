// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "launch.h"
#include "result.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Everything Vexo keeps in vexo.ini.
struct VexoSettings {
    TourneySettings tourney;        // [tourney] password, master
    EnteredDirectories directories; // [directories] quake2, gladiator, tourney; "" when not kept
    std::string gameCommand;        // [game] command; "" for the default rule
};

struct SettingValue {
    std::string key; // "section/name"
    std::string value;
};

// Reads the settings from the text of vexo.ini, `fileName` naming it in messages. The file is an
// INI file as QSettings writes it; other sections and keys are ignored. A value is taken only when
// every INI reader reads it as written: a value that such a reader would cut (at an unquoted ";")
// or change (a byte that is not UTF-8, a leading "@" that makes it a typed value, a quote or
// backslash escape other than \\ and \" , blanks around a comma, text after a closing quote, a
// control character) is refused with the file, the line and the key, as is a key given twice.
Result<VexoSettings> settingsFromText(std::string_view text, std::string_view fileName);

// The text with each value set, every other line kept as it was: a key's line is replaced where it
// is (a second line of the same key goes), a new key goes at the end of its section, a new
// section at the end. Values are written in double quotes, a leading "@" doubled. Refused when a
// value cannot be stored (a control character or a byte that is not UTF-8).
Result<std::string> withSettings(std::string_view text, const std::vector<SettingValue>& values);

} // namespace vexo
