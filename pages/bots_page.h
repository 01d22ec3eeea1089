#pragma once
#include "roster.h"
#include "wizard_context.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <chrono>
#include <memory>

class QRadioButton;

namespace Ui {
class TForm1;
}

namespace vexo::pages {

// Page 1, the main window: the bots, the start map, the directories, and "&Next", which runs the
// later pages and then writes the files and starts the game.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(WizardContext& ctx, QWidget* parent = nullptr);
    ~TForm1() override;

    // The splash screen goes `delay` after the page is first shown.
    void setSplash(QWidget* splash, std::chrono::milliseconds delay);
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
    std::array<QRadioButton*, kMaps> radioButtons() const;

    std::unique_ptr<Ui::TForm1> ui;
    WizardContext& ctx_;
    QPointer<QWidget> splash_;
    std::chrono::milliseconds splashDelay_{0};
    QString startMessage_;
};

} // namespace vexo::pages
