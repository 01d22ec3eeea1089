// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_settings_page.h"

#include "ui_match_settings_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_controls.h"
#include "form_fonts.h"

namespace vexo::pages {
namespace {

template <std::size_t N> std::array<bool, N> ticks(const std::array<QCheckBox*, N>& boxes) {
    std::array<bool, N> t{};
    for (std::size_t i = 0; i < N; ++i)
        t[i] = boxes[i]->isChecked();
    return t;
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm2>()) {
    ui->setupUi(this);
    applyFormFonts(this);
    move(198, 108);
    dmflagBoxes_ = controls<QCheckBox>(this, kDmflags);
    cycleBoxes_ = controls<QCheckBox>(this, kCycleBoxes);
    connect(control<QPushButton>(this, kTeam), &QPushButton::clicked, this,
            [this] { chooseMatch(MatchKind::Team); });
    connect(control<QPushButton>(this, kFreeForAll), &QPushButton::clicked, this,
            [this] { chooseMatch(MatchKind::FreeForAll); });
    for (QCheckBox* box : cycleBoxes_)
        connect(box, &QCheckBox::clicked, this, &TForm2::CheckBoxClick);
}

TForm2::~TForm2() = default;

std::optional<TForm2::Choice> TForm2::run() {
    choice_.reset();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return choice_;
}

MatchChoice TForm2::fields() const {
    MatchChoice c;
    c.timeLimit = toCore(control<QLineEdit>(this, kTimeLimit)->text());
    c.fragLimit = toCore(control<QLineEdit>(this, kFragLimit)->text());
    c.dmflags = ticks(dmflagBoxes_);
    c.mapCycle = mapCycleList_;
    return c;
}

void TForm2::CheckBoxClick() {
    mapCycleList_ = mapCycleList(ticks(cycleBoxes_));
    control<QPlainTextEdit>(this, kMapCycle)->setPlainText(fromCore(mapCycleList_));
}

void TForm2::chooseMatch(MatchKind kind) {
    auto rules = matchRules(fields(), kind);
    if (!rules) {
        Dialogs::message(this, fromCore(rules.message()));
        return;
    }
    choice_ = Choice{kind, rules.value()};
    accept();
}

} // namespace vexo::pages
