#include "game_command_facts.h"

#include "folder_listing.h"
#include "install_marks.h"
#include "text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vexo {
namespace {

QString decode(const std::string& s) {
    return QFile::decodeName(s.c_str());
}
std::string encode(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

QString inside(const std::string& dir, const std::string& name) {
    return QDir(decode(dir)).filePath(decode(name));
}

bool isProgram(const QFileInfo& info) {
    return info.isFile() && info.isExecutable();
}

// A game directory field: absolute as typed, else inside the Quake II directory.
QString gameDirectory(const std::string& quake2Dir, const std::string& typed) {
    const QString t = decode(typed);
    return QDir::isAbsolutePath(t) ? t : inside(quake2Dir, typed);
}

bool holdsPak0(const std::string& quake2Dir) {
    if (QFileInfo(inside(quake2Dir, "baseq2/pak0.pak")).isFile())
        return true;
    const auto listing = listCandidate(quake2Dir);
    return classifyInstall(listing, false, nativePaths()).has_value();
}

} // namespace

std::vector<std::string> splitGameCommand(const std::string& setting) {
    std::vector<std::string> words;
    for (const auto& w : QProcess::splitCommand(QString::fromUtf8(setting.c_str())))
        words.push_back(encode(w));
    return words;
}

std::string findOnPath(const std::string& name) {
    return encode(QStandardPaths::findExecutable(decode(name)));
}

GameCommandFacts gatherGameCommandFacts(const std::string& quake2Dir,
                                        const std::vector<std::string>& settingWords) {
    GameCommandFacts facts;
    const PathStyle style = nativePaths();
    if (!settingWords.empty()) {
        if (isBareProgramName(settingWords.front(), style))
            facts.commandOnPath = findOnPath(settingWords.front());
        return facts;
    }
    facts.nativeProgram = !style.windows && isProgram(QFileInfo(inside(quake2Dir, "quake2")));
    if (facts.nativeProgram || style.windows)
        return facts;
    for (const auto& e : listFolder(quake2Dir)) {
        if (!e.directory && text::equalsIgnoringCase(e.name, "quake2.exe")) {
            facts.windowsProgram = e.name;
            break;
        }
    }
    if (!facts.windowsProgram.empty())
        facts.wine = findOnPath("wine");
    return facts;
}

Result<LaunchRequest> gameLaunchRequest(const std::string& quake2Dir,
                                        const std::string& commandSetting) {
    const auto words = splitGameCommand(commandSetting);
    return resolveGameCommand(words, quake2Dir, gatherGameCommandFacts(quake2Dir, words),
                              nativePaths());
}

DirectoryFieldFacts gatherDirectoryFieldFacts(const EnteredDirectories& typed,
                                              const std::string& commandSetting) {
    DirectoryFieldFacts f;
    f.quake2IsFolder = !typed.quake2Dir.empty() && QFileInfo(decode(typed.quake2Dir)).isDir();
    f.hasPak0 = f.quake2IsFolder && holdsPak0(typed.quake2Dir);

    const QString gladiator = gameDirectory(typed.quake2Dir, typed.gladiatorDir);
    f.gladiatorIsFolder = !typed.gladiatorDir.empty() && QFileInfo(gladiator).isDir();
    if (f.gladiatorIsFolder) {
        for (const auto& e : listFolder(encode(gladiator))) {
            if (!e.directory && isGameModule(e.name)) {
                f.gladiatorModule = e.name;
                break;
            }
        }
    }
    const QFileInfo tourney(gameDirectory(typed.quake2Dir, typed.tourneyDir));
    f.tourneyExists = !typed.tourneyDir.empty() && tourney.exists();
    f.tourneyIsFolder = f.tourneyExists && tourney.isDir();

    const auto request = gameLaunchRequest(typed.quake2Dir, commandSetting);
    if (!request) {
        f.commandRefusal = request.message();
        return f;
    }
    f.command = *request;
    const QFileInfo program(decode(request->program));
    f.commandProgramExists = program.exists();
    f.commandProgramRuns = isProgram(program);
    return f;
}

PreLaunchFacts gatherPreLaunchFacts(const std::string& quake2Dir, const LaunchRequest& request,
                                    const UserFolders& folders) {
    PreLaunchFacts facts;
    const QString baseq2 = inside(quake2Dir, "baseq2");
    facts.baseq2Dir = encode(baseq2);
    facts.baseq2Exists = QFileInfo(baseq2).isDir();
    facts.baseq2Writable = facts.baseq2Exists && folderWritable(facts.baseq2Dir);
    facts.underWine = runsUnderWine(request, nativePaths());
#ifndef _WIN32
    for (const auto& candidate :
         {folders.home + "/.yq2/baseq2/vexo.cfg", folders.dataHome + "/YamagiQ2/baseq2/vexo.cfg"}) {
        if (QFileInfo(decode(candidate)).isFile())
            facts.earlierConfigs.push_back(candidate);
    }
#else
    (void)folders;
#endif
    return facts;
}

} // namespace vexo
