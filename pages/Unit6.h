#pragma once
#include "page_dialog.h"
#include "team_orders.h"
#include "wizard_context.h"

#include <QDialog>

#include <memory>

class QLabel;

namespace Ui {
class TForm4;
}

namespace vexo::pages {

// Page 4: the two rosters, moving a bot to the other team, and the player's own team. "&Next"
// builds the team bot file, prepares the orders page and shows it.
class TForm4 : public PageDialog {
    Q_OBJECT

public:
    explicit TForm4(WizardContext& ctx, QWidget* parent = nullptr);
    ~TForm4() override;

    // The player's team as chosen right now ("Team 'A'").
    bool teamASelected() const;
    // The slots of that team, slot 1 first, as the page shows them.
    OrderComposer::Captions playerTeamSlots() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void Button2Click();
    void showSlot(int slot); // 1..9 team A, 10..18 team B
    QLabel* slotLabel(int slot) const;

    std::unique_ptr<Ui::TForm4> ui;
    WizardContext& ctx_;
};

} // namespace vexo::pages
