// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_settings_page.h"

#include "ui_match_settings_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "enter_key.h"
#include "form_fonts.h"

namespace vexo::pages {
namespace {

// Gives the ticks in the boxes' order, so index i is always box i.
template <std::size_t N> std::array<bool, N> ticks(const std::array<QCheckBox*, N>& boxes) {
    std::array<bool, N> t{};
    for (std::size_t i = 0; i < N; ++i)
        t[i] = boxes[i]->isChecked();
    return t;
}

} // namespace

TForm2::TForm2(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm2>()), dialogs_(dialogs) {
    ui->setupUi(this);
    applyFormFonts(this);
    move(198, 108);
    // The order here is the order of the dmflags in MatchChoice: CheckBox1 to CheckBox19 are the
    // 19 dmflags, and CheckBox20 to CheckBox27 the eight map cycle boxes.
    dmflagBoxes_ = {ui->CheckBox1,  ui->CheckBox2,  ui->CheckBox3,  ui->CheckBox4,  ui->CheckBox5,
                    ui->CheckBox6,  ui->CheckBox7,  ui->CheckBox8,  ui->CheckBox9,  ui->CheckBox10,
                    ui->CheckBox11, ui->CheckBox12, ui->CheckBox13, ui->CheckBox14, ui->CheckBox15,
                    ui->CheckBox16, ui->CheckBox17, ui->CheckBox18, ui->CheckBox19};
    cycleBoxes_ = {ui->CheckBox20, ui->CheckBox21, ui->CheckBox22, ui->CheckBox23,
                   ui->CheckBox24, ui->CheckBox25, ui->CheckBox26, ui->CheckBox27};
    connect(ui->Button1, &QPushButton::clicked, this, [this] { chooseMatch(MatchKind::Team); });
    connect(ui->Button2, &QPushButton::clicked, this,
            [this] { chooseMatch(MatchKind::FreeForAll); });
    // Only the cycle boxes react to clicks; the dmflag boxes are read only when a match is chosen.
    for (QCheckBox* box : cycleBoxes_)
        connect(box, &QCheckBox::clicked, this, &TForm2::CheckBoxClick);
    pressFocusedButtonsWithEnter(*this);
    // The map cycle only shows what the boxes below make: on the window's ground, it does not
    // look like a field to type in, whatever the palette.
    ui->Memo1->viewport()->setBackgroundRole(QPalette::Window);
}

TForm2::~TForm2() = default;

// The last run's choice is cleared, so a run closed any way but by choosing a match gives nothing.
std::optional<TForm2::Choice> TForm2::run() {
    choice_.reset();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return choice_;
}

// The limits are passed on as typed, and checking them is left to matchRules; mapCycle is the list
// CheckBoxClick last built, or its starting value if no cycle box was clicked.
MatchChoice TForm2::fields() const {
    MatchChoice c;
    c.timeLimit = toCore(ui->Edit1->text());
    c.fragLimit = toCore(ui->Edit2->text());
    c.dmflags = ticks(dmflagBoxes_);
    c.mapCycle = mapCycleList_;
    return c;
}

// The list is rebuilt from all eight boxes on each click, and the memo shows the same text.
void TForm2::CheckBoxClick() {
    mapCycleList_ = mapCycleList(ticks(cycleBoxes_));
    ui->Memo1->setPlainText(fromCore(mapCycleList_));
}

// A refused match shows the message and keeps the dialog open with its fields as they are; an
// accepted one stores the kind and rules for run to return.
void TForm2::chooseMatch(MatchKind kind) {
    auto rules = matchRules(fields(), kind);
    if (!rules) {
        dialogs_.message(this, fromCore(rules.message()));
        return;
    }
    choice_ = Choice{kind, rules.value()};
    accept();
}

} // namespace vexo::pages
