#include "match_settings_page.h"

#include "ui_match_settings_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_fonts.h"
#include "team_skins_page.h"

namespace vexo::pages {
namespace {

template <std::size_t N> using Boxes = std::array<const QCheckBox*, N>;

template <std::size_t N> std::array<bool, N> ticks(const Boxes<N>& boxes) {
    std::array<bool, N> t{};
    for (std::size_t i = 0; i < N; ++i)
        t[i] = boxes[i]->isChecked();
    return t;
}

} // namespace

TForm2::TForm2(WizardContext& ctx, QWidget* parent)
    : PageDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm2>()), ctx_(ctx) {
    ui->setupUi(this);
    applyFormFonts(this);
    move(198, 108);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    for (QCheckBox* box : {ui->CheckBox20, ui->CheckBox21, ui->CheckBox22, ui->CheckBox23,
                           ui->CheckBox24, ui->CheckBox25, ui->CheckBox26, ui->CheckBox27})
        connect(box, &QCheckBox::clicked, this, &TForm2::CheckBoxClick);
}

TForm2::~TForm2() = default;

MatchChoice TForm2::choice() const {
    MatchChoice c;
    c.timeLimit = toCore(ui->Edit1->text());
    c.fragLimit = toCore(ui->Edit2->text());
    c.dmflags = ticks(Boxes<kDmflagBoxes>{
        ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4, ui->CheckBox5, ui->CheckBox6,
        ui->CheckBox7, ui->CheckBox8, ui->CheckBox9, ui->CheckBox10, ui->CheckBox11, ui->CheckBox12,
        ui->CheckBox13, ui->CheckBox14, ui->CheckBox15, ui->CheckBox16, ui->CheckBox17,
        ui->CheckBox18, ui->CheckBox19});
    c.mapCycle = mapCycleList_;
    return c;
}

void TForm2::CheckBoxClick() {
    mapCycleList_ = mapCycleList(
        ticks(Boxes<kCycleMaps>{ui->CheckBox20, ui->CheckBox21, ui->CheckBox22, ui->CheckBox23,
                                ui->CheckBox24, ui->CheckBox25, ui->CheckBox26, ui->CheckBox27}));
    ui->Memo1->setPlainText(fromCore(mapCycleList_));
}

bool TForm2::storeRules(MatchKind kind) {
    auto rules = matchRules(choice(), kind);
    if (!rules) {
        Dialogs::message(this, fromCore(rules.message()));
        return false;
    }
    ctx_.state.launch.rules = rules.value();
    return true;
}

void TForm2::Button2Click() {
    if (storeRules(MatchKind::FreeForAll))
        accept();
}

void TForm2::Button1Click() {
    if (!storeRules(MatchKind::Team))
        return;
    ctx_.form3->exec();
    accept();
}

} // namespace vexo::pages
