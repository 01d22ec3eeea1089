// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_text.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace vexo {

#ifdef _WIN32

// On Windows the held bytes are UTF-8, so both directions are plain UTF-8 conversions.
std::string encodeFileName(const QString& name) {
    return name.toStdString();
}

QString decodeFileName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The char8_t view makes std::filesystem::path read the bytes as UTF-8 instead of in the active
// code page; pathName goes back through u8string.
std::filesystem::path stdPath(std::string_view name) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

std::string pathName(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#else

// QFile::encodeName and decodeName use Qt's local file-name encoding, the pair the round trip
// relies on.
std::string encodeFileName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QString decodeFileName(std::string_view name) {
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

// On POSIX a path holds the bytes unchanged, so both directions are plain copies.
std::filesystem::path stdPath(std::string_view name) {
    return std::filesystem::path(name);
}

std::string pathName(const std::filesystem::path& path) {
    return path.string();
}

#endif

std::string systemReason(int error) {
    // strerror's text is copied into a std::string at once, since a later call may reuse its
    // buffer.
    return std::strerror(error);
}

} // namespace vexo
