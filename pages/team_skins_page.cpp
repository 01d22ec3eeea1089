// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_skins_page.h"

#include "ui_team_skins_page.h"

#include "core_text.h"
#include "dialogs.h"
#include "enter_key.h"
#include "form_fonts.h"
#include "form_place.h"

#include <QKeyEvent>

#include <utility>

namespace vexo::pages {

TForm3::TForm3(PathStyle style, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TForm3>()), style_(std::move(style)), dialogs_(dialogs) {
    ui->setupUi(this);
    applyFormFonts(this);
    if (parent != nullptr)
        placeOver(*this, *parent);
    ui->Memo1->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    pressFocusedButtonsWithEnter(*this);
}

TForm3::~TForm3() = default;

std::optional<TeamSkins> TForm3::run(const QString& skinDirectory) {
    skinDirectory_ = skinDirectory;
    Button3Click();
    // Enter picks a skin; in the list, which takes no typing, it would only say so.
    ui->Button1->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return TeamSkins{picker_.first(), picker_.second()};
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Moving on with the keyboard, holding a modifier for it, or leaving the page with Escape
        // is not typing into the list.
        const bool navigation = key == Qt::Key_Tab || key == Qt::Key_Backtab ||
                                key == Qt::Key_Shift || key == Qt::Key_Control ||
                                key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_Escape;
        if (!navigation) {
            Memo1KeyDown();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::Button1Click() {
    const auto file = dialogs_.openFile(this, skinDirectory_, QStringLiteral(".pcx files (*.pcx)"));
    if (!file)
        return;
    if (auto refusal = picker_.select(toCore(*file), style_)) {
        dialogs_.message(this, fromCore(*refusal));
        return;
    }
    ui->Memo1->setPlainText(fromCore(picker_.list()));
}

void TForm3::Button2Click() {
    if (auto refusal = picker_.next()) {
        dialogs_.message(this, fromCore(*refusal));
        return;
    }
    accept();
}

// A skin chosen by mistake is taken back with the other: the page starts over.
void TForm3::Button3Click() {
    picker_ = SkinPicker();
    ui->Memo1->clear();
}

void TForm3::Memo1KeyDown() {
    dialogs_.message(this, fromCore(kUseSelectButton));
}

} // namespace vexo::pages
