#include "file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <system_error>

namespace vexo {
namespace {

std::string cannotWrite(const QString& path, const QString& reason) {
    return "Cannot write the file " + QFile::encodeName(path).toStdString() + ": " +
           reason.toStdString();
}

} // namespace

Refusal writeFilesAtomically(const std::vector<FileToWrite>& files, const FileWriteHooks& hooks) {
    std::vector<std::unique_ptr<QTemporaryFile>> temps;
    std::vector<QString> targets;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString target = QFile::decodeName(files[i].path.c_str());
        auto temp = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX.tmp"));
        if (!temp->open())
            return cannotWrite(target, temp->errorString());
        if (hooks.beforeWrite) {
            if (const QString reason = hooks.beforeWrite(i, target); !reason.isEmpty())
                return cannotWrite(target, reason);
        }
        const auto& text = files[i].text;
        if (temp->write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()) ||
            !temp->flush())
            return cannotWrite(target, temp->errorString());
        // An existing target keeps its permissions.
        if (QFileInfo::exists(target))
            temp->setPermissions(QFile::permissions(target));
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
