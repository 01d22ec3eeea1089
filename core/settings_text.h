// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "vexo_settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// Reads the settings from the text of vexo.ini, `fileName` naming it in messages. The file is an
// INI file as QSettings writes it; section and key names match in any letter case. A value is
// taken only when every INI reader reads it as written (settings_value.h). Every other line that
// is not blank or a comment is one Vexo cannot use, and is listed with the reason: a section or a
// key Vexo does not have, a line that is no setting at all, a value a reader would cut or change,
// a key given twice, an empty tourney password; a text in UTF-16 (NUL bytes) as a whole. Such a
// line may have been meant for a key of its section that no usable line sets (any key, outside
// Vexo's sections), and is listed with those keys.
VexoSettings settingsFromText(std::string_view text, std::string_view fileName);

// Why Vexo cannot read or edit the text at all: NUL bytes, as UTF-16 text holds; nothing for a
// text it can.
std::optional<std::string> unreadableText(std::string_view text);

} // namespace vexo
