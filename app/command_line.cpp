// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "console_text.h"
#include "vexo_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

namespace vexo::app {
namespace {

// The options the application object takes for itself (QGuiApplication, QApplication and the X11
// platform), with one dash or two; those of the first list take a value.
const QStringList& qtOptionsWithValue() {
    // Built on first call and shared by every later one; the names hold no dashes, since they are
    // matched against what optionName returns.
    static const QStringList names{
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("geometry"),      QStringLiteral("qwindowicon"),
        QStringLiteral("icon"),          QStringLiteral("qwindowtitle"),
        QStringLiteral("title"),         QStringLiteral("session"),
        QStringLiteral("display"),       QStringLiteral("name"),
        QStringLiteral("visual"),        QStringLiteral("ncols"),
        QStringLiteral("cmap"),          QStringLiteral("style"),
        QStringLiteral("stylesheet")};
    return names;
}
// Switches take no value: withoutQtOptions drops one only when no '=' follows it, so '-reverse=1'
// is kept and left to the wizard's parser.
const QStringList& qtSwitches() {
    static const QStringList names{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                   QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                   QStringLiteral("sync"),    QStringLiteral("testability")};
    return names;
}

// The name of a Qt option ("-style", "--style=fusion": "style"), or an empty text.
QString optionName(const QString& argument) {
    // An argument without a leading dash, like a bare '-' or '--', yields an empty name, which
    // neither list holds.
    if (!argument.startsWith(QLatin1Char('-')))
        return {};
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // indexOf gives -1 without '=', and left(-1) keeps all: '--style=fusion' becomes
    // 'style=fusion', then 'style'; '-reverse' stays 'reverse'.
    return name.left(name.indexOf(QLatin1Char('=')));
}

// An option the parser does not know, as the user typed it ("--bogus", "-x"), without the value
// given after "=". A short option typed among others ("-xy") is given with one dash.
QString typedOption(const QString& name, const QStringList& arguments) {
    // The program's name is skipped, and the first match wins, so an option typed twice is named
    // as it was first typed.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (optionName(argument) == name)
            return argument.left(argument.indexOf(QLatin1Char('=')));
    }
    // Reached when no argument carries the name alone, as for 'x' inside '-xy': one letter gets
    // one dash, longer names two.
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Why the command line was refused, naming unknown options as they were typed; Qt's parser names
// them without their dashes.
QString refusal(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    QStringList typed;
    for (const QString& name : unknown)
        typed << typedOption(name, arguments);
    // One unknown option reads "Unknown option '--bogus'.", two read "Unknown options: --bogus,
    // -x."
    if (typed.size() == 1)
        return QStringLiteral("Unknown option '%1'.").arg(typed.front());
    return QStringLiteral("Unknown options: %1.").arg(typed.join(QStringLiteral(", ")));
}

} // namespace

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
    // parse, unlike process, neither prints nor exits; its result counts only after help and
    // version, so 'vexo --help --bogus' still shows the help.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        result.action = WizardCommandLine::Action::Help;
        // The usage line names the program, not the path it was started by.
        result.text = parser.helpText();
        const QString usage = QStringLiteral("Usage: ");
        // What lies between 'Usage: ' and the first ' [options]' is replaced: 'Usage:
        // /usr/bin/vexo [options]' becomes 'Usage: vexo [options]'. A text not shaped so is left
        // whole.
        const qsizetype end = result.text.indexOf(QLatin1String(" [options]"));
        if (result.text.startsWith(usage) && end > 0)
            result.text.replace(usage.size(), end - usage.size(), QStringLiteral("vexo"));
    } else if (parser.isSet(version)) {
        result.action = WizardCommandLine::Action::Version;
        result.text = QStringLiteral("vexo %1\n").arg(QLatin1String(kVersion));
    } else if (!parsed) {
        result.action = WizardCommandLine::Action::Refuse;
        // The error names what was typed: shown escaped, as every value Vexo shows.
        result.text = QString::fromStdString(shownValue(refusal(parser, arguments).toStdString())) +
                      QStringLiteral(" See vexo --help.\n");
    } else if (!parser.positionalArguments().isEmpty()) {
        result.action = WizardCommandLine::Action::Refuse;
        result.text = QStringLiteral("vexo takes options only. See vexo --help.\n");
    }
    // Read whatever the action, though main uses it only when the wizard runs.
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
    // These are static setters, so they work before any application object exists, and main calls
    // them first.
    QCoreApplication::setApplicationName(QStringLiteral("vexo"));
    QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
}

QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // The first argument is the program's name, never an option, so it is always kept.
        const QString name = i == 0 ? QString() : optionName(arguments[i]);
        const bool joined = arguments[i].contains(QLatin1Char('='));
        if (qtOptionsWithValue().contains(name)) {
            // '-style fusion' drops the next argument too, '-style=fusion' only itself: {'vexo',
            // '-style', 'fusion', '--no-splash'} keeps {'vexo', '--no-splash'}. A value option
            // typed last steps past the end and ends the loop.
            if (!joined)
                ++i;
        } else if (!qtSwitches().contains(name) || joined) {
            kept << arguments[i];
        }
    }
    return kept;
}

std::optional<QString> missingDisplay(const QStringList& arguments,
                                      const QProcessEnvironment& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // A -platform or -display option, with or without a value, counts as a choice; its value is
    // not checked here.
    for (const QString& argument : arguments.mid(1)) {
        const QString name = optionName(argument);
        if (name == QLatin1String("platform") || name == QLatin1String("display"))
            return std::nullopt;
    }
    // Any one of these set and non-empty is enough to try opening a window.
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!environment.value(QLatin1String(variable)).isEmpty())
            return std::nullopt;
    return QStringLiteral("vexo: no display to open: DISPLAY is not set. Start it on a desktop, "
                          "set DISPLAY, or run it under a virtual X server: xvfb-run vexo\n");
#else
    Q_UNUSED(arguments);
    Q_UNUSED(environment);
    return std::nullopt;
#endif
}

std::optional<int> answerWithoutWindows(int& argc, char** argv) {
    // QCoreApplication only decodes the arguments; it opens no display.
    const QCoreApplication reader(argc, argv);
    const QStringList arguments = reader.arguments();
    // Qt's own options are stripped first, or '-style fusion' would be refused as unknown here.
    const WizardCommandLine commandLine = parseWizardCommandLine(withoutQtOptions(arguments));
    // Help, version and refusals are answered before the display check, so 'vexo --help' works
    // with no display at all.
    if (commandLine.action != WizardCommandLine::Action::Run)
        return answer(commandLine);
    // The unstripped arguments are passed, because -platform and -display are among those
    // stripped.
    if (const auto missing = missingDisplay(arguments, QProcessEnvironment::systemEnvironment())) {
        std::fputs(qPrintable(*missing), stderr);
        return kExitRefused;
    }
    return std::nullopt;
}

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};
// These three globals are set by OpeningDisplay's constructor, used by holdWhileOpening and
// cleared by its destructor; they are non-null only while one exists.
QList<HeldMessage>* heldMessages = nullptr;
QtMessageHandler handlerBefore = nullptr;
QString* displayOpened = nullptr; // as DISPLAY or -display names it

// Any fatal message while opening is taken for a display that cannot be reached.
void holdWhileOpening(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages->append({type, text});
        return;
    }
    // Held warnings are not said in this case. std::_Exit runs no destructors or atexit handlers,
    // so stderr is flushed by hand first.
    std::fputs(qPrintable(unreachableDisplay(*displayOpened)), stderr);
    std::fflush(stderr);
    std::_Exit(kExitRefused);
}

} // namespace

// An empty name, as when DISPLAY is unset and no -display is given, reads 'the display chosen
// cannot be reached'.
QString unreachableDisplay(const QString& display) {
    return QStringLiteral("vexo: the display %1 cannot be reached: no window can be opened there. "
                          "Start vexo on a desktop, set DISPLAY to a display that runs, or run it "
                          "under a virtual X server: xvfb-run vexo\n")
        .arg(display.isEmpty() ? QStringLiteral("chosen") : display);
}

OpeningDisplay::OpeningDisplay(int argc, char** argv) {
    displayOpened = new QString(qEnvironmentVariable("DISPLAY"));
    // A -display value overrides DISPLAY, the last one winning; the bound needs a value after it,
    // so a -display typed last is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (optionName(QString::fromLocal8Bit(argv[i])) == QLatin1String("display"))
            *displayOpened = QString::fromLocal8Bit(argv[i + 1]);
    heldMessages = new QList<HeldMessage>;
    handlerBefore = qInstallMessageHandler(holdWhileOpening);
}

OpeningDisplay::~OpeningDisplay() {
    // The old handler is put back first, so the messages replayed in their order of arrival do not
    // come back into holdWhileOpening.
    qInstallMessageHandler(handlerBefore);
    const QMessageLogContext context;
    for (const HeldMessage& message : *heldMessages)
        handlerBefore(message.type, context, message.text);
    delete heldMessages;
    heldMessages = nullptr;
    delete displayOpened;
    displayOpened = nullptr;
}

} // namespace vexo::app
