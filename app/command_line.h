#pragma once
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace vexo::app {

// What the wizard's command line asks for.
struct WizardCommandLine {
    enum class Action { Run, Help, Version, Refuse };
    Action action = Action::Run;
    // How long the splash stands once page 1 shows: 2 seconds, none with --no-splash.
    std::chrono::milliseconds splashDelay{2000};
    // The help, the version line, or why the command line was refused; each ends with a newline.
    QString text;
};

// The arguments, the program's name first, as QCoreApplication::arguments() gives them.
WizardCommandLine parseWizardCommandLine(const QStringList& arguments);

// Prints the help or the version to stdout, or the refusal to stderr: the exit status, or none when
// the wizard is to run.
std::optional<int> answer(const WizardCommandLine& commandLine);

// The name, version and desktop entry the program is known by, for Qt and for the desktop.
void identifyProgram();

// Answers --help and --version before any window system is opened, so that they need no display:
// the exit status when one was asked for. Qt's own options (-platform, -style, ...) are not yet
// known here: a command line this cannot read is left to the application object's parse.
std::optional<int> answerWithoutWindows(int& argc, char** argv);

inline constexpr int kExitRefused = 2;

} // namespace vexo::app
