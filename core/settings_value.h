// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One value of vexo.ini: how every INI reader reads it, and how Vexo writes it so that every
// reader reads it back as written.
#include "result.h"

#include <string>
#include <string_view>

namespace vexo {

// The value as every INI reader reads it, or, refused, the words that finish "the value of KEY
// ..." with the reason a reader would take it otherwise and what mends it: a byte that is not
// UTF-8, a control character, an unquoted ";", a leading "@" (a typed value to Qt), a backslash
// escape other than \\ and \", blanks around a comma (a list), a quote inside the value or text
// after its closing quote.
Result<std::string> readSettingValue(std::string_view raw);

// Whether a value can be written at all: UTF-8 text without a control character.
bool storableSettingValue(std::string_view value);

// The value in double quotes, \ and " escaped, a leading "@" doubled.
std::string writtenSettingValue(std::string_view value);

} // namespace vexo
