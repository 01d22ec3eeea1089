#include "settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace vexo {

Result<VexoSettings> readSettingsFile(const std::string& path) {
    VexoSettings s;
    const QString file = QFile::decodeName(path.c_str());
    if (!QFileInfo::exists(file))
        return s;
    const QSettings ini(file, QSettings::IniFormat);
    const auto text = [&](const char* key, std::string& into) {
        const QVariant v = ini.value(QString::fromLatin1(key));
        if (v.isValid())
            into = v.toString().toStdString();
    };
    text("tourney/password", s.tourney.password);
    text("tourney/master", s.tourney.masterHost);
    text("directories/quake2", s.directories.quake2Dir);
    text("directories/gladiator", s.directories.gladiatorDir);
    text("directories/tourney", s.directories.tourneyDir);
    text("game/command", s.gameCommand);
    return s;
}

Refusal writeSettingsFile(const std::string&, const std::vector<SettingValue>&) {
    return "not written yet";
}

Refusal rememberDirectories(const std::string& path, const EnteredDirectories& d) {
    return writeSettingsFile(path, {{"directories/quake2", d.quake2Dir},
                                    {"directories/gladiator", d.gladiatorDir},
                                    {"directories/tourney", d.tourneyDir}});
}

} // namespace vexo
