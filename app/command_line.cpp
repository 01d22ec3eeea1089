#include "command_line.h"

#include "vexo_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace vexo::app {

WizardCommandLine parseWizardCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets up a Quake II deathmatch against Gladiator bots, writes its config "
                       "files and starts the game."));
    // Qt's own -v has no capital; -V is the same option as vexo-cli's.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    const QCommandLineOption noSplash(
        QStringLiteral("no-splash"),
        QStringLiteral("Page 1 is usable at once: the splash does not stand for "
                       "2 seconds."));
    parser.addOptions({help, version, noSplash});

    WizardCommandLine result;
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        result.action = WizardCommandLine::Action::Help;
        result.text = parser.helpText();
    } else if (parser.isSet(version)) {
        result.action = WizardCommandLine::Action::Version;
        result.text = QStringLiteral("vexo %1\n").arg(QLatin1String(kVersion));
    } else if (!parsed) {
        result.action = WizardCommandLine::Action::Refuse;
        result.text = parser.errorText() + QStringLiteral(" See vexo --help.\n");
    } else if (!parser.positionalArguments().isEmpty()) {
        result.action = WizardCommandLine::Action::Refuse;
        result.text = QStringLiteral("vexo takes options only. See vexo --help.\n");
    }
    if (parser.isSet(noSplash))
        result.splashDelay = std::chrono::milliseconds(0);
    return result;
}

std::optional<int> answer(const WizardCommandLine& commandLine) {
    switch (commandLine.action) {
    case WizardCommandLine::Action::Run:
        return std::nullopt;
    case WizardCommandLine::Action::Refuse:
        std::fputs(qPrintable(commandLine.text), stderr);
        return kExitRefused;
    case WizardCommandLine::Action::Help:
    case WizardCommandLine::Action::Version:
        break;
    }
    std::fputs(qPrintable(commandLine.text), stdout);
    return 0;
}

void identifyProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("vexo"));
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
}

std::optional<int> answerWithoutWindows(int& argc, char** argv) {
    // QCoreApplication only decodes the arguments; it opens no display.
    const QCoreApplication reader(argc, argv);
    const WizardCommandLine commandLine = parseWizardCommandLine(reader.arguments());
    if (commandLine.action == WizardCommandLine::Action::Refuse)
        return std::nullopt;
    return answer(commandLine);
}

} // namespace vexo::app
