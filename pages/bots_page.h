// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "catalogue.h"
#include "launch_run.h"
#include "roster.h"
#include "wizard_context.h"

#include <QString>
#include <QWidget>

#include <array>
#include <chrono>
#include <memory>

class QCheckBox;
class QRadioButton;

namespace Ui {
class TForm1;
}

namespace vexo::pages {

class Dialogs;
class PageOneDialogs;

// Page 1 (TForm1), the main window: the bots to play against, the start map and the directories,
// each of the last two with its dialog (given to it as `PageOneDialogs`). It takes the wizard's
// context, whose state it keeps up to date, the message boxes it shows, and the later pages.
// "&Next" runs the launch: the later pages, then the files and the game; the page closes once the
// game is started, and stays for another try when the launch was refused, failed or cancelled.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // The controls' names, which the form gives them, for the tests that find them.
    static inline const QString kSetDirectory = QStringLiteral("Button1");
    static inline const QString kNext = QStringLiteral("Button2");
    static inline const QString kOtherMap = QStringLiteral("Button3");
    static inline const QString kMapTitle = QStringLiteral("Label8"); // the selected map
    // Shown while the game starts and is watched.
    static inline const QString kStarting = QStringLiteral("Starting");
    // The bots' boxes in catalogue order.
    static inline const std::array<QString, kBots> kBotBoxes{
        QStringLiteral("CheckBox1"),  QStringLiteral("CheckBox2"),  QStringLiteral("CheckBox3"),
        QStringLiteral("CheckBox4"),  QStringLiteral("CheckBox5"),  QStringLiteral("CheckBox6"),
        QStringLiteral("CheckBox7"),  QStringLiteral("CheckBox8"),  QStringLiteral("CheckBox9"),
        QStringLiteral("CheckBox10"), QStringLiteral("CheckBox11"), QStringLiteral("CheckBox12"),
        QStringLiteral("CheckBox13"), QStringLiteral("CheckBox14"), QStringLiteral("CheckBox15"),
        QStringLiteral("CheckBox16"), QStringLiteral("CheckBox17"), QStringLiteral("CheckBox18")};
    // The stock maps' buttons "Q2DM1" .. "Q2DM8".
    static inline const std::array<QString, kMaps> kMapButtons{
        QStringLiteral("RadioButton1"), QStringLiteral("RadioButton2"),
        QStringLiteral("RadioButton3"), QStringLiteral("RadioButton4"),
        QStringLiteral("RadioButton5"), QStringLiteral("RadioButton6"),
        QStringLiteral("RadioButton7"), QStringLiteral("RadioButton8")};

    TForm1(WizardContext& ctx, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The pages "&Next" runs after this one, and the dialogs of the page's other two buttons;
    // given once, before the page is shown.
    void setLaterPages(Pages& pages) { laterPages_ = &pages; }
    void setDialogs(PageOneDialogs& dialogs) { pageDialogs_ = &dialogs; }

    // The splash screen, which the page keeps until `delay` after it is first shown.
    void setSplash(std::unique_ptr<QWidget> splash, std::chrono::milliseconds delay);
    // The splash while it stands, else nullptr.
    QWidget* splash() const { return splash_.get(); }
    // Shown once the splash has gone: what the user must know from the start.
    void setStartMessage(const QString& message) { startMessage_ = message; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RadioButtonClick(int map); // "Q2DM1" .. "Q2DM8"
    void Button1Click();            // "&Set Directory"
    void Button2Click();            // "&Next"
    void Button3Click();            // "&Other..."
    void FormShow();
    // The stock maps' tooltips: whether the bots can play each in the directories set now.
    void showBotNavigation();

    BotTicks tickedBots() const;

    std::unique_ptr<Ui::TForm1> ui;
    WizardContext& ctx_;
    Dialogs& dialogs_;
    std::array<QCheckBox*, kBots> botBoxes_{};
    std::array<QRadioButton*, kMaps> mapButtons_{};
    PageOneDialogs* pageDialogs_ = nullptr;
    Pages* laterPages_ = nullptr;
    std::unique_ptr<QWidget> splash_;
    std::chrono::milliseconds splashDelay_{0};
    QString startMessage_;
};

} // namespace vexo::pages
