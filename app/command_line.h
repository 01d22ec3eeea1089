// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

class QProcessEnvironment;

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

// The arguments without the options the application object takes for itself (-platform NAME,
// -style=NAME, -reverse, ...), so that the wizard's own can be read before it exists.
QStringList withoutQtOptions(const QStringList& arguments);

// Why the wizard cannot open a window on this machine, or nothing: on X11 and Wayland systems,
// no display is set and no platform is chosen (QT_QPA_PLATFORM, -platform, -display).
std::optional<QString> missingDisplay(const QStringList& arguments,
                                      const QProcessEnvironment& environment);

// Answers --help and --version, and refuses a command line it cannot take or a machine without a
// display, before any window system is opened: the exit status, or none when the wizard is to run.
std::optional<int> answerWithoutWindows(int& argc, char** argv);

inline constexpr int kExitRefused = 2;

// While the application object opens the window system: a display that is set but cannot be
// reached (DISPLAY=:73 with no X server there) ends the program with kExitRefused and says which
// display, in place of Qt's abort and its advice to reinstall. Qt's warnings of the meantime are
// held back and, once the display is open, said as they came.
class OpeningDisplay {
public:
    OpeningDisplay(int argc, char** argv);
    ~OpeningDisplay();
    OpeningDisplay(const OpeningDisplay&) = delete;
    OpeningDisplay& operator=(const OpeningDisplay&) = delete;
};

// What the wizard says when the window system cannot be opened on `display`.
QString unreachableDisplay(const QString& display);

} // namespace vexo::app
