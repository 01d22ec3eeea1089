// SPDX-License-Identifier: GPL-3.0-or-later
// Saves PNGs of the team pages as a user fills them: page 3 with two skins, page 4 with the
// rosters, page 5 with orders composed, and page 5 with its "&Defend" menu open.
#include "path_style.h"
#include "platform.h"
#include "roster.h"
#include "screenshot_dialogs.h"
#include "screenshot_setup.h"
#include "team_orders_page.h"
#include "team_rosters_page.h"
#include "team_skins_page.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using vexo::pages::TForm3;
using vexo::pages::TForm4;
using vexo::pages::TForm5;

QString folder;
bool ok = true;

void report(bool saved, const QString& name, QSize size) {
    std::printf("%s %s %dx%d\n", saved ? "saved" : "FAILED", qPrintable(name), size.width(),
                size.height());
    ok &= saved;
}

void save(QWidget* window, const QString& name) {
    QApplication::processEvents();
    report(window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")), name,
           window->size());
}

// A menu is a window of its own: the page and the open menu are taken from the screen together.
void saveWithMenu(QWidget* window, QMenu* menu, const QString& name) {
    QApplication::processEvents();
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

// The control of that name on the page; without it there is no picture to take.
template <class T> T* control(const QWidget* page, const QString& name) {
    T* found = page->findChild<T*>(name);
    if (found == nullptr) {
        std::printf("FAILED: %s has no %s\n", qPrintable(page->objectName()), qPrintable(name));
        std::exit(1);
    }
    return found;
}

void click(QWidget* page, const QString& button) {
    control<QPushButton>(page, button)->click();
}

// Runs `step` once the next page is shown modally.
void onNextModal(std::function<void(QWidget*)> step) {
    QTimer::singleShot(0, qApp, [step] { step(QApplication::activeModalWidget()); });
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    folder = vexo::app::prepareScreenshots();
    vexo::app::ScreenshotDialogs dialogs;

    // Each page as the chain runs it: the skins page, then the rosters dealt from six bots with
    // those skins, then the orders page for team A.
    const QString players =
        QString::fromStdString(vexo::defaultQuake2Dir(vexo::nativePaths(), vexo::homeDirectory())) +
        QStringLiteral("baseq2/players/");
    TForm3 skins(vexo::nativePaths(), dialogs);
    onNextModal([&](QWidget* form3) {
        dialogs.files = {players + QStringLiteral("male/grunt.pcx"),
                         players + QStringLiteral("female/venus.pcx")};
        click(form3, TForm3::kSelect);
        click(form3, TForm3::kSelect);
        save(form3, QStringLiteral("TForm3-skins-chosen"));
        click(form3, TForm3::kNext);
    });
    const auto teamSkins = skins.run(players);

    vexo::BotTicks ticks{};
    for (int bot : {1, 2, 3, 10, 17, 18})
        ticks[static_cast<std::size_t>(bot - 1)] = true;
    const vexo::Rosters rosters = vexo::dealBots(ticks);
    TForm4 rostersPage(dialogs);
    onNextModal([](QWidget* form4) {
        save(form4, QStringLiteral("TForm4-rosters"));
        click(form4, TForm4::kNext);
    });
    rostersPage.run(rosters, teamSkins.value_or(vexo::TeamSkins{}));

    TForm5 orders(dialogs);
    onNextModal([](QWidget* form5) {
        for (const QString& entry :
             {TForm5::kMembers[0], QStringLiteral("RocketLauncher1"), TForm5::kMembers[1],
              TForm5::kAccompanyEntries[0], TForm5::kMembers[2]})
            control<QAction>(form5, entry)->trigger();
        save(form5, QStringLiteral("TForm5-orders"));
        auto* menu = control<QMenu>(form5, TForm5::kDefendMenu);
        control<QMenuBar>(form5, TForm5::kMenuBar)->setActiveAction(menu->menuAction());
        QApplication::processEvents();
        saveWithMenu(form5, menu, QStringLiteral("TForm5-menu-Defend"));
        menu->close();
        form5->close();
    });
    orders.run(rosters.a, false);
    return ok ? 0 : 1;
}
