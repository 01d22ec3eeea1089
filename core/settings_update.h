// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

struct SettingValue {
    std::string key; // "section/name"
    std::string value;
};

// The text of vexo.ini with each value set, every other line kept as it was, one Vexo cannot use
// too: a key's line is replaced where it is (a second line of the same key goes), a new key goes
// at the end of its section, a new section at the end; names match in any letter case. Values are
// written in double quotes, a leading "@" doubled. Refused when a value cannot be stored (a
// control character or a byte that is not UTF-8), and when the text is one Vexo cannot read
// (UTF-16), into which lines of UTF-8 would not fit.
Result<std::string> withSettings(std::string_view text, const std::vector<SettingValue>& values);

} // namespace vexo
