// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_rosters_page.h"

#include "ui_team_rosters_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_controls.h"
#include "form_fonts.h"
#include "form_place.h"
#include "team_rosters.h"

namespace vexo::pages {
namespace {

void showText(QLabel* label, const std::string& text) {
    label->setText(fromCore(text));
    label->adjustSize();
}

} // namespace

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm4>()) {
    ui->setupUi(this);
    applyFormFonts(this);
    if (parent != nullptr)
        placeOver(*this, *parent);
    teamASlots_ = controls<QLabel>(this, kTeamASlots);
    teamBSlots_ = controls<QLabel>(this, kTeamBSlots);
    connect(control<QPushButton>(this, kChangeTeam), &QPushButton::clicked, this,
            &TForm4::Button1Click);
    connect(control<QPushButton>(this, kNext), &QPushButton::clicked, this, &QDialog::accept);
}

TForm4::~TForm4() = default;

std::optional<TForm4::Choice> TForm4::run(const Rosters& rosters, const TeamSkins& skins) {
    rosters_ = rosters;
    showText(control<QLabel>(this, kSkinA), skins.a);
    showText(control<QLabel>(this, kSkinB), skins.b);
    showRosters();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const bool teamA = control<QRadioButton>(this, kTeamA)->isChecked();
    return Choice{rosters_, teamA ? Side::A : Side::B};
}

void TForm4::showRosters() {
    for (std::size_t k = 0; k < teamASlots_.size(); ++k) {
        showText(teamASlots_[k], rosters_.a[k]);
        showText(teamBSlots_[k], rosters_.b[k]);
    }
}

void TForm4::Button1Click() {
    if (!changeTeam(rosters_, toCore(control<QLineEdit>(this, kBotName)->text()))) {
        Dialogs::message(this, fromCore(kInputNotValid));
        return;
    }
    showRosters();
}

} // namespace vexo::pages
