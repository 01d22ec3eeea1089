#pragma once
#include "page_dialog.h"
#include "team_orders.h"
#include "wizard_context.h"

#include <QDialog>

#include <memory>

class QAction;

namespace Ui {
class TForm5;
}

namespace vexo::pages {

// Page 5 (TForm5): team orders composed with the main menu, the keys they are bound to, the tourney
// option, and "Launch!", which stores the binds and ends the chain of pages.
class TForm5 : public PageDialog {
    Q_OBJECT

public:
    explicit TForm5(WizardContext& ctx, QWidget* parent = nullptr);
    ~TForm5() override;

    // Shows the page for the player's team, slot by slot, until it closes. The orders start
    // afresh; the tourney option is open to even teams only.
    void run(const Roster& team, bool evenTeams);

private:
    void MemberClick(int entry);              // Member1Click .. Member9Click
    void ItemClick(OrderKind kind, int item); // Shotgun1Click .. Invulnerability2Click
    void AccClick(int entry);                 // Acc1Click .. Acc9Click
    void Button2Click();                      // "Clear"
    void Button1Click();                      // "Launch!"
    void showComposer();
    QAction* action(const QString& name) const;

    std::unique_ptr<Ui::TForm5> ui;
    WizardContext& ctx_;
    OrderComposer composer_;
};

} // namespace vexo::pages
