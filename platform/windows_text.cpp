// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_text.h"

#include "system_text.h"

#include <QString>

#include <windows.h>

namespace vexo {

std::wstring wide(std::string_view utf8) {
    // Goes through decodeFileName, so a name becomes wide text the way the rest of Vexo decodes
    // file names.
    return decodeFileName(utf8).toStdWString();
}

std::string windowsReason(unsigned long error) {
    wchar_t* text = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer in
    // `text`, hence the cast of its address. Language 0 lets the system choose.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When the system has no text for the code, the reason reads like "error 5".
    QString reason = length > 0 ? QString::fromWCharArray(text, static_cast<int>(length))
                                : QStringLiteral("error %1").arg(error);
    LocalFree(text);
    // Drops the line end that ends the system's text.
    reason = reason.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    // Inserts are ignored, so a "%1" stays in the text as written.
    reason.replace(QLatin1String("%1"), QLatin1String("it"));
    return reason.toStdString();
}

} // namespace vexo
