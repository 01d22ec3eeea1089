// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "system_text.h"

#include <QString>

#include <string>
#include <string_view>

namespace vexo::pages {

// The core works on 8-bit text as the files receive it; the windows on QString. Both directions
// use the machine's file-name encoding, so a typed path reaches the disk as typed.
inline std::string toCore(const QString& s) {
    return encodeFileName(s);
}
inline QString fromCore(std::string_view s) {
    return decodeFileName(s);
}

} // namespace vexo::pages
