// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_file.h"

#include "console_text.h"
#include "file_writer.h"
#include "settings_keys.h"
#include "settings_text.h"
#include "system_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifndef _WIN32
#include "disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vexo {
namespace {

// Far more than any settings file; a larger one is not Vexo's.
constexpr qint64 kMaxSettingsBytes = 1 << 20;

// The file's bytes; nothing when it does not exist; refused when it is not a regular file or
// cannot be read.
Result<std::optional<std::string>> readWhole(const std::string& path) {
    using R = Result<std::optional<std::string>>;
    const auto cannot = [&](const std::string& reason) {
        return R::failed("Cannot read the settings file " + shownValue(path) + ": " + reason);
    };
    const auto notRegular = cannot("it is not a regular file. Remove it or put a file there.");
    const auto tooLarge = cannot("it is larger than 1 MiB, which no settings file of Vexo is.");
#ifndef _WIN32
    // Opened without blocking and tested on the open file: a FIFO swapped in after a test of the
    // name would still not block the open or the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::optional<std::string>{};
        return cannot(systemReason(errno) + ".");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular;
    }
    std::string text;
    const int error =
        readToEnd(systemFileSteps(), fd, static_cast<std::size_t>(kMaxSettingsBytes), &text);
    ::close(fd);
    if (error == EFBIG)
        return tooLarge;
    if (error)
        return cannot(systemReason(error) + ".");
    return std::optional<std::string>{std::move(text)};
#else
    const QFileInfo info(decodeFileName(path));
    if (!info.exists())
        return std::optional<std::string>{};
    if (!info.isFile())
        return notRegular;
    if (info.size() > kMaxSettingsBytes)
        return tooLarge;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return cannot(file.errorString().toStdString() + ".");
    const QByteArray bytes = file.read(kMaxSettingsBytes + 1);
    if (bytes.size() > kMaxSettingsBytes)
        return tooLarge;
    return std::optional<std::string>{bytes.toStdString()};
#endif
}

#ifndef _WIN32
// A new settings file holds the tourney password: only its owner may read it. The atomic writer
// keeps an existing file's permissions, so the file is made first with these.
Failure createPrivately(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST)
        return "Cannot write the settings file " + shownValue(path) + ": " + systemReason(errno) +
               ".";
    if (fd >= 0)
        ::close(fd);
    return std::nullopt;
}
#endif

} // namespace

Result<VexoSettings> readSettingsFile(const std::string& path) {
    auto text = readWhole(path);
    if (!text)
        return text.problem();
    if (!text.value())
        return VexoSettings{};
    return settingsFromText(**text, path);
}

Failure writeSettingsFile(const std::string& path, const std::vector<SettingValue>& values) {
    const std::string target = fileBehindLinks(path);
    auto old = readWhole(target);
    if (!old)
        return old.message();
    auto text = withSettings(old.value() ? **old : std::string(), values);
    if (!text)
        return text.message();
    const QString folder = QFileInfo(decodeFileName(target)).absolutePath();
    if (!QDir().mkpath(folder))
        return "Cannot make the folder " + shownValue(encodeFileName(folder)) +
               " for the settings file.";
#ifndef _WIN32
    if (!old.value()) {
        if (auto refused = createPrivately(target))
            return refused;
    }
#endif
    return writeFilesAtomically({{target, std::move(text.value())}});
}

Failure rememberDirectories(const std::string& path, const EnteredDirectories& d,
                            const std::string& gameCommand) {
    VexoSettings kept;
    kept.directories = d;
    kept.gameCommand = gameCommand;
    std::vector<SettingValue> values;
    for (const SettingKey& key : settingKeys())
        if (key.keptByDialog)
            values.push_back({settingKeyName(key), key.field(kept)});
    return writeSettingsFile(path, values);
}

} // namespace vexo
