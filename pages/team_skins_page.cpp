#include "team_skins_page.h"

#include "ui_team_skins_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "directories.h"
#include "form_fonts.h"
#include "team_rosters_page.h"

#include <QKeyEvent>

namespace vexo::pages {

TForm3::TForm3(WizardContext& ctx, QWidget* parent)
    : PageDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm3>()), ctx_(ctx),
      skinDirectory_(fromCore(skinDialogDirectory(ctx.state.directories.quake2Dir, ctx.style))) {
    ui->setupUi(this);
    applyFormFonts(this);
    ui->Memo1->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
}

TForm3::~TForm3() = default;

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Moving on with the keyboard, or holding a modifier for it, is not typing into the list.
        const bool navigation = key == Qt::Key_Tab || key == Qt::Key_Backtab ||
                                key == Qt::Key_Shift || key == Qt::Key_Control ||
                                key == Qt::Key_Alt || key == Qt::Key_Meta;
        if (!navigation) {
            Memo1KeyDown();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::Button1Click() {
    const auto file = Dialogs::openFile(this, skinDirectory_, QStringLiteral(".pcx files (*.pcx)"));
    if (!file)
        return;
    if (auto refusal = picker_.select(toCore(*file), ctx_.style)) {
        Dialogs::message(this, fromCore(*refusal));
        return;
    }
    ui->Memo1->setPlainText(fromCore(picker_.list()));
}

void TForm3::Button2Click() {
    if (auto refusal = picker_.next()) {
        Dialogs::message(this, fromCore(*refusal));
        return;
    }
    ctx_.form4->run({picker_.first(), picker_.second()});
    accept();
}

void TForm3::Memo1KeyDown() {
    Dialogs::message(this, fromCore(kUseSelectButton));
}

} // namespace vexo::pages
