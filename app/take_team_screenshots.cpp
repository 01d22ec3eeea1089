// Saves PNGs of the team pages as a user fills them: page 3 with two skins, page 4 with the
// rosters, page 5 with orders composed, and page 5 with its "&Defend" menu open.
#include "control_names.h"
#include "dialogs.h"
#include "match_settings.h"
#include "no_machine.h"
#include "platform.h"
#include "roster.h"
#include "team_skins_page.h"
#include "wizard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using vexo::pages::Dialogs;
namespace page3 = vexo::pages::page3;
namespace page4 = vexo::pages::page4;
namespace page5 = vexo::pages::page5;

// These are shared by `report`, `save`, `saveWithMenu` and the nested callbacks. `main` sets
// `folder` before any page is shown, and a single failed save leaves `ok` false for the exit code.
QString folder;
bool ok = true;

void report(bool saved, const QString& name, QSize size) {
    std::printf("%s %s %dx%d\n", saved ? "saved" : "FAILED", qPrintable(name), size.width(),
                size.height());
    ok &= saved;
}

// `grab()` takes the widget alone, without its window frame.
void save(QWidget* window, const QString& name) {
    QApplication::processEvents();
    report(window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")), name,
           window->size());
}

// A menu is a window of its own: the page and the open menu are taken from the screen together.
void saveWithMenu(QWidget* window, QMenu* menu, const QString& name) {
    QApplication::processEvents();
    // The shot covers the window's frame and the menu together, in screen coordinates. For
    // example, with the frame at (100,100) and the menu at (150,400), `area` starts at (100,100)
    // and the menu is drawn at (50,300). White fills any corner neither covers.
    const QRect area = window->frameGeometry().united(menu->geometry());
    QPixmap shot(area.size());
    shot.fill(Qt::white);
    {
        QPainter painter(&shot);
        painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
        painter.drawPixmap(menu->geometry().topLeft() - area.topLeft(), menu->grab());
    }
    report(shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")), name, area.size());
}

// A missing control stops the run with `qFatal`, so a renamed control cannot yield a shot of an
// unfilled page.
template <class T> T* control(QWidget* page, const QString& name) {
    auto* c = page->findChild<T*>(name);
    if (c == nullptr)
        qFatal("%s has no %s", qPrintable(page->objectName()), qPrintable(name));
    return c;
}

void click(QWidget* page, const QString& button) {
    control<QPushButton>(page, button)->click();
}

// Runs `step` once the next page is shown modally.
void onNextModal(std::function<void(QWidget*)> step) {
    // A zero-delay timer fires once control is back in an event loop. Because the click that
    // follows opens the next page with its own modal loop, `step` runs inside that loop, where
    // `activeModalWidget()` is the new page.
    QTimer::singleShot(0, qApp, [step] { step(QApplication::activeModalWidget()); });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(folder);
    vexo::app::NoMachine machine;
    vexo::app::Wizard wizard(machine, vexo::nativePaths(), vexo::homeDirectory(),
                             vexo::VexoSettings{});
    wizard.createForms();
    auto& ctx = wizard.context();

    // What pages 1 and 2 leave behind: six bots dealt, "&Team" pressed.
    vexo::BotTicks ticks{};
    // Bot numbers start at 1 and index `ticks` from 0, so bot 10 sets `ticks[9]`.
    for (int bot : {1, 2, 3, 10, 17, 18})
        ticks[static_cast<std::size_t>(bot - 1)] = true;
    ctx.state.launch.rosters = vexo::dealBots(ticks);
    ctx.state.launch.rules = vexo::matchRules(vexo::MatchChoice{}, vexo::MatchKind::Team).value();

    Dialogs::setTestMode(true);
    const QString players =
        QString::fromStdString(ctx.state.directories.quake2Dir) + QStringLiteral("baseq2/players/");
    // Each step schedules the next page's step before clicking "&Next". The click does not return
    // until that page's loop ends, so scheduling after it would come too late.
    onNextModal([&](QWidget* form3) {
        Dialogs::setNextFile(players + QStringLiteral("male/grunt.pcx"));
        click(form3, page3::kSelect);
        Dialogs::setNextFile(players + QStringLiteral("female/venus.pcx"));
        click(form3, page3::kSelect);
        save(form3, QStringLiteral("TForm3-skins-chosen"));
        onNextModal([](QWidget* form4) {
            save(form4, QStringLiteral("TForm4-rosters"));
            onNextModal([](QWidget* form5) {
                // The entries are triggered in this order: member 1, the rocket launcher, member
                // 2, accompany member 1, then member 3.
                for (const QString& entry :
                     {page5::member(1), QStringLiteral("RocketLauncher1"), page5::member(2),
                      page5::accompany(1), page5::member(3)})
                    control<QAction>(form5, entry)->trigger();
                save(form5, QStringLiteral("TForm5-orders"));
                auto* menu = control<QMenu>(form5, page5::kDefendMenu);
                // Making the menu's action active in the menu bar opens "&Defend", and
                // `processEvents` lets it show before the shot.
                control<QMenuBar>(form5, QStringLiteral("MainMenu1"))
                    ->setActiveAction(menu->menuAction());
                QApplication::processEvents();
                saveWithMenu(form5, menu, QStringLiteral("TForm5-menu-Defend"));
                menu->close();
                form5->close();
            });
            click(form4, page4::kNext);
        });
        click(form3, page3::kNext);
    });
    // Page 3's modal loop is the first loop in which the scheduled steps run.
    ctx.form3->exec();
    return ok ? 0 : 1;
}
