// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text between the system and the rest of Vexo: file names, which the core holds as the system's
// bytes and Qt as QString, and the system's reasons for an error.
#include <QString>

#include <string>
#include <string_view>

namespace vexo {

// Both directions use the machine's file-name encoding, so that a folder whose name is not valid
// UTF-8 survives the trip through QString.
std::string encodeFileName(const QString& name);
QString decodeFileName(std::string_view name);

// The system's words for an errno value ("No such file or directory").
std::string systemReason(int error);

} // namespace vexo
