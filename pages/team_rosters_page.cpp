// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_rosters_page.h"

#include "ui_team_rosters_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "enter_key.h"
#include "form_fonts.h"
#include "form_place.h"
#include "team_rosters.h"

namespace vexo::pages {
namespace {

// adjustSize resizes the label to fit its new text, so a longer name is not clipped to the size of
// the text it had before.
void showText(QLabel* label, const std::string& text) {
    label->setText(fromCore(text));
    label->adjustSize();
}

} // namespace

TForm4::TForm4(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm4>()), dialogs_(dialogs) {
    ui->setupUi(this);
    applyFormFonts(this);
    if (parent != nullptr)
        placeOver(*this, *parent);
    teamASlots_ = {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5,
                   ui->Label6, ui->Label7, ui->Label8, ui->Label9};
    teamBSlots_ = {ui->Label10, ui->Label11, ui->Label12, ui->Label13, ui->Label14,
                   ui->Label15, ui->Label16, ui->Label17, ui->Label18};
    connect(ui->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    // "&Next" accepts with no check: the rosters as moved so far are the result.
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::accept);
    pressFocusedButtonsWithEnter(*this);
    // Enter in the name field changes the team, as "&Change team" does; not "&Next".
    pressWithEnter(*ui->Edit1, *ui->Button1);
}

TForm4::~TForm4() = default;

// rosters_ is a copy, so moves made here reach the caller only through the returned Choice;
// closing the page drops them. The radio buttons are not reset.
std::optional<TForm4::Choice> TForm4::run(const Rosters& rosters, const TeamSkins& skins) {
    rosters_ = rosters;
    // A name typed to move a bot belongs to the rosters it was typed for.
    ui->Edit1->clear();
    showText(ui->Label21, skins.a);
    showText(ui->Label22, skins.b);
    showRosters();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // RadioButton1 checked puts the player on team A. Anything else, including neither button
    // checked, counts as team B.
    const bool teamA = ui->RadioButton1->isChecked();
    return Choice{rosters_, teamA ? Side::A : Side::B};
}

void TForm4::showRosters() {
    // Both teams have kSlotsPerTeam slots, so one loop fills team A's labels and team B's; an
    // empty name shows as an empty label.
    for (std::size_t k = 0; k < teamASlots_.size(); ++k) {
        showText(teamASlots_[k], rosters_.a[k]);
        showText(teamBSlots_[k], rosters_.b[k]);
    }
}

void TForm4::Button1Click() {
    // A refusal shows its text and leaves the labels as they were; otherwise the labels are
    // redrawn from rosters_ after the move.
    if (const Refusal refusal = changeTeamByName(rosters_, toCore(ui->Edit1->text()))) {
        dialogs_.message(this, fromCore(*refusal));
        return;
    }
    showRosters();
}

} // namespace vexo::pages
