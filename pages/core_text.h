// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFile>
#include <QString>

#include <string>
#include <string_view>

namespace vexo::pages {

// The core works on 8-bit text as the files receive it; the windows on QString. Both directions
// use the machine's file-name encoding, so a typed path reaches the disk as typed.
inline std::string toCore(const QString& s) {
    return QFile::encodeName(s).toStdString();
}
inline QString fromCore(std::string_view s) {
    return QFile::decodeName(QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}

} // namespace vexo::pages
