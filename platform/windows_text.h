// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text between Windows' wide calls and the rest of Vexo, which holds text as UTF-8. Windows only.
#include <string>
#include <string_view>

namespace vexo {

// A file name or argument as Windows' wide calls take it.
std::wstring wide(std::string_view utf8);

// The system's words for a Windows error code, without its line end or closing period; "%1" in
// them reads "it".
std::string windowsReason(unsigned long error);

} // namespace vexo
