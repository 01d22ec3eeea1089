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
// later pages and then writes the files and starts the game. Its hidden text slots are the
// fields of the wizard's state.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(WizardContext& ctx, QWidget* parent = nullptr);
    ~TForm1() override;

    // The splash screen goes `delay` after the page is first shown.
    void setSplash(QWidget* splash, std::chrono::milliseconds delay);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RadioButtonClick(int map);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void FormShow();

    BotTicks tickedBots() const;
    std::array<QRadioButton*, kMaps> radioButtons() const;

    std::unique_ptr<Ui::TForm1> ui;
    WizardContext& ctx_;
    QPointer<QWidget> splash_;
    std::chrono::milliseconds splashDelay_{0};
};

} // namespace vexo::pages
