#include "file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vexo {
namespace {

std::string cannotWrite(const QString& path, const QString& reason) {
    return "Cannot write the file " + QFile::encodeName(path).toStdString() + ": " +
           reason.toStdString();
}

// Unbuffered, and written until all is there: a write cut short by a full disk is then retried,
// and the retry's error gives the system's reason (a buffered flush reports a short write as
// "Unknown error").
class TemporaryFile : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool openUnbuffered() { return open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
    bool writeAll(const std::string& text) {
        for (qint64 done = 0, size = static_cast<qint64>(text.size()); done < size;) {
            const qint64 n = write(text.data() + done, size - done);
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }
};

} // namespace

Refusal writeFilesAtomically(const std::vector<FileToWrite>& files, const FileWriteHooks& hooks) {
    std::vector<std::unique_ptr<TemporaryFile>> temps;
    std::vector<QString> targets;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString target = QFile::decodeName(files[i].path.c_str());
        // Moving a file over a folder fails, and by then earlier targets would have been replaced.
        if (const QFileInfo info(target); info.isDir() && !info.isSymLink())
            return cannotWrite(
                target,
                QString::fromStdString(std::make_error_code(std::errc::is_a_directory).message()));
        auto temp = std::make_unique<TemporaryFile>(target + QStringLiteral(".XXXXXX.tmp"));
        if (!temp->openUnbuffered())
            return cannotWrite(target, temp->errorString());
        if (hooks.beforeWrite) {
            if (const QString reason = hooks.beforeWrite(i, target); !reason.isEmpty())
                return cannotWrite(target, reason);
        }
        if (!temp->writeAll(files[i].text))
            return cannotWrite(target, temp->errorString());
#ifndef _WIN32
        // On disk before it replaces the target, so a crash leaves the old file or the new one.
        if (::fsync(temp->handle()) != 0)
            return cannotWrite(target, QString::fromLocal8Bit(std::strerror(errno)));
#endif
        // An existing target keeps its permissions. The "User" flags describe the running user's
        // access, not the file's mode (as root they add execute): leave them out.
        if (QFileInfo::exists(target))
            temp->setPermissions(QFile::permissions(target) &
                                 ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
        else
            temp->setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                 QFile::ReadOther);
        temp->close();
        targets.push_back(target);
        temps.push_back(std::move(temp));
    }
    for (std::size_t i = 0; i < temps.size(); ++i) {
        std::error_code ec;
        const auto from =
            std::filesystem::path(QFile::encodeName(temps[i]->fileName()).toStdString());
        const auto to = std::filesystem::path(QFile::encodeName(targets[i]).toStdString());
        std::filesystem::rename(from, to, ec);
        if (ec)
            return cannotWrite(targets[i], QString::fromStdString(ec.message()));
        temps[i]->setAutoRemove(false);
    }
    return std::nullopt;
}

} // namespace vexo
