#include "platform.h"

#include "file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace vexo {
namespace {

QString decode(const std::string& s) {
    return QFile::decodeName(s.c_str());
}
std::string encode(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

} // namespace

// Paths are passed to the system as the bytes they are: a name that is not valid UTF-8 would not
// survive a trip through QString.
bool SystemPlatform::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(path), ec);
}

Failure SystemPlatform::writeFiles(const std::vector<FileToWrite>& files) {
    return writeFilesAtomically(files);
}

Failure SystemPlatform::start(const LaunchRequest& request) {
    const QString program = decode(request.program);
    const QFileInfo info(program);
    const auto failed = [&](const std::string& reason) {
        return "Cannot start the game " + request.program + ": " + reason;
    };
    if (!info.exists())
        return failed("the file does not exist.");
    if (!info.isFile() || !info.isExecutable())
        return failed("the file is not a program that can be run.");
    QStringList args;
    for (const auto& a : request.arguments)
        args << QString::fromStdString(a);
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(decode(request.workingDirectory));
    if (!process.startDetached())
        return failed(encode(process.errorString()));
    return std::nullopt;
}

std::string settingsFilePath() {
#ifdef _WIN32
    return encode(qEnvironmentVariable("APPDATA") + QStringLiteral("/Vexo/vexo.ini"));
#else
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return encode(base + QStringLiteral("/vexo/vexo.ini"));
#endif
}

TourneySettings readTourneySettings(const std::string& path) {
    TourneySettings settings;
    const QString file = decode(path);
    if (!QFileInfo::exists(file))
        return settings;
    const QSettings ini(file, QSettings::IniFormat);
    // An unquoted value with a comma reads as a list; the setting is the text as written.
    const auto text = [&](const QString& key, const std::string& fallback) {
        const QVariant v = ini.value(key);
        if (!v.isValid())
            return fallback;
        if (v.typeId() == QMetaType::QStringList)
            return encode(v.toStringList().join(QLatin1Char(',')));
        return encode(v.toString());
    };
    settings.password = text(QStringLiteral("tourney/password"), settings.password);
    settings.masterHost = text(QStringLiteral("tourney/master"), settings.masterHost);
    return settings;
}

std::string homeDirectory() {
    return encode(QDir::homePath());
}

std::string workingDirectory() {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

} // namespace vexo
