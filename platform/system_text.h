// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text between the system and the rest of Vexo: file names, which the core holds as the system's
// bytes and Qt as QString, and the system's reasons for an error.
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace vexo {

// Both directions use the machine's file-name encoding, so that a folder whose name is not valid
// UTF-8 survives the trip through QString. On Windows, whose file names are UTF-16, Vexo holds
// them as UTF-8 whatever the system's code page.
std::string encodeFileName(const QString& name);
QString decodeFileName(std::string_view name);

// The same for the standard library's paths: a path from a file name Vexo holds, and back.
std::filesystem::path stdPath(std::string_view name);
std::string pathName(const std::filesystem::path& path);

// The system's words for an errno value ("No such file or directory").
std::string systemReason(int error);

} // namespace vexo
