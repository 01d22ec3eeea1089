// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_text.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace vexo {

std::string encodeFileName(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QString decodeFileName(std::string_view name) {
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

std::string systemReason(int error) {
    return std::strerror(error);
}

} // namespace vexo
