// SPDX-License-Identifier: GPL-3.0-or-later
// The file writer on Windows: each file written beside its target, then moved over it with
// MoveFileEx. Best effort: no journal and no lock, so a failure or a kill between two moves can
// leave a mixed set there. Tested under Wine by scripts/test-windows.
#include "file_writer.h"

#include "console_text.h"
#include "system_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <io.h>
#include <windows.h>

namespace vexo {
namespace {

std::string cannotWrite(const std::string& path, const std::string& reason) {
    return "Cannot write the file " + shownValue(path) + ": " + reason;
}

std::string lastError() {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, GetLastError(), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString reason =
        text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("unknown error");
    LocalFree(text);
    return reason.toStdString();
}

} // namespace

Failure writeFilesAtomically(const std::vector<FileToWrite>& files, const FileWriterSetup&) {
    std::vector<QString> temporaries;
    const auto removeTemporaries = [&] {
        for (const auto& t : temporaries)
            QFile::remove(t);
    };
    // Moving a file over a folder fails, and by then earlier targets would have been replaced.
    for (const auto& file : files)
        if (QFileInfo(decodeFileName(file.path)).isDir())
            return cannotWrite(file.path, "Is a directory");
    for (const auto& file : files) {
        const QString target = decodeFileName(file.path);
        const QString temporary = target + QStringLiteral(".vexo-new");
        QFile out(temporary);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            removeTemporaries();
            return cannotWrite(file.path, out.errorString().toStdString());
        }
        temporaries.push_back(temporary);
        if (out.write(file.text.data(), static_cast<qint64>(file.text.size())) !=
                static_cast<qint64>(file.text.size()) ||
            !out.flush() ||
            !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(out.handle())))) {
            removeTemporaries();
            return cannotWrite(file.path, out.errorString().toStdString());
        }
        out.close();
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString target = decodeFileName(files[i].path);
        if (!MoveFileExW(reinterpret_cast<const wchar_t*>(temporaries[i].utf16()),
                         reinterpret_cast<const wchar_t*>(target.utf16()),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const std::string reason = lastError();
            removeTemporaries();
            return cannotWrite(files[i].path, reason);
        }
    }
    return std::nullopt;
}

std::string fileBehindLinks(const std::string& path) {
    const QFileInfo info(decodeFileName(path));
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty())
        return encodeFileName(target);
    // A link to a file not made yet: its target, as the link says.
    return encodeFileName(info.symLinkTarget());
}

std::string launchStateDirectory() {
    return encodeFileName(
        QDir::toNativeSeparators(qEnvironmentVariable("LOCALAPPDATA") + QStringLiteral("/Vexo")));
}

} // namespace vexo
