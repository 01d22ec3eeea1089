// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_file.h"

#include "console_text.h"
#include "file_writer.h"
#include "settings_keys.h"
#include "settings_text.h"
#include "system_text.h"
#include "unusable_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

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

// What stands at the path instead of a regular file: "a folder", "a socket", ...; nothing when
// that cannot be told.
std::optional<std::string> kindOf(const std::string& path) {
#ifndef _WIN32
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISFIFO(st.st_mode))
        return "a named pipe (FIFO)";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
#else
    if (QFileInfo(decodeFileName(path)).isDir())
        return "a folder";
#endif
    return std::nullopt;
}

// The file's bytes; nothing when it does not exist; refused when it is not a regular file or
// cannot be read.
Result<std::optional<std::string>> readWhole(const std::string& path) {
    using R = Result<std::optional<std::string>>;
    const auto cannot = [&](const std::string& reason) {
        return R::failed("Cannot read the settings file " + shownValue(path) + ": " + reason);
    };
    const auto notRegular = [&] {
        const auto kind = kindOf(path);
        return cannot("it is " + (kind ? *kind + ", not" : std::string("not")) +
                      " a regular file. Remove it or put a file there.");
    };
    const auto tooLarge = cannot("it is larger than 1 MiB, which no settings file of Vexo is.");
#ifndef _WIN32
    // Opened without blocking and tested on the open file: a FIFO swapped in after a test of the
    // name would still not block the open or the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::optional<std::string>{};
        // A socket cannot be opened at all (ENXIO), nor a device without its driver.
        if (error == ENXIO || error == ENODEV)
            return notRegular();
        return cannot(systemReason(error) + ".");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular();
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
        return notRegular();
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

} // namespace

Result<VexoSettings> readSettingsFile(const std::string& path) {
    auto text = readWhole(path);
    if (!text)
        return text.problem();
    return settingsFromText(text.value() ? **text : std::string(), path);
}

namespace {

// The text written, or why nothing was.
Result<std::string> writeSettings(const std::string& path,
                                  const std::vector<SettingValue>& values) {
    using R = Result<std::string>;
    const std::string target = fileBehindLinks(path);
    auto old = readWhole(target);
    if (!old)
        return old.problem();
    auto text = withSettings(old.value() ? **old : std::string(), values);
    if (!text)
        return text.problem();
    const QString folder = QFileInfo(decodeFileName(target)).absolutePath();
    if (!QDir().mkpath(folder))
        return R::failed("Cannot make the folder " + shownValue(encodeFileName(folder)) +
                         " for the settings file.");
    // The password may stand on any line, one Vexo cannot read among them (a misspelt key, a file
    // in UTF-16): the file is its owner's alone, whatever mode an older one had.
    if (auto failure = writeFilesAtomically({{target, text.value(), true}}))
        return R::failed(*failure);
    return text;
}

} // namespace

Failure writeSettingsFile(const std::string& path, const std::vector<SettingValue>& values) {
    const auto written = writeSettings(path, values);
    return written ? Failure() : Failure(written.message());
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
    const auto written = writeSettings(path, values);
    if (!written)
        return written.message();
    // The lines of the file that Vexo cannot use stay as the user wrote them, to be mended: they
    // are named again, not kept in silence.
    if (const auto still = unusableLinesMessage(settingsFromText(*written, path)); !still.empty())
        return "The directories are kept. " + still;
    return std::nullopt;
}

} // namespace vexo
