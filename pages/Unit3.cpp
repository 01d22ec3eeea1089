/*
 * The directories dialog. It keeps two copies of the last confirmed state: the fields as typed,
 * which come back on cancel, and their normalised form, which directories() returns. OK normalises
 * the current fields and stores both copies only on success; a failure shows the message and
 * leaves the dialog open with the fields as typed.
 */
#include "Unit3.h"

#include "ui_Unit3.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_fonts.h"

#include <QDir>

namespace vexo::pages {

TDirectory::TDirectory(WizardContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TDirectory>()), ctx_(ctx),
      confirmedFields_(initialEnteredDirectories(ctx.state.directories.quake2Dir, ctx.style)),
      confirmed_(ctx.state.directories) {
    ui->setupUi(this);
    applyFormFonts(this);
    move(258, 216);
    showFields(confirmedFields_);
    connect(ui->Button1, &QPushButton::clicked, this, &TDirectory::Button1Click);
    // The three "..." buttons, each for the field beside it.
    connect(ui->Button2, &QPushButton::clicked, this, [this] { browseInto(*ui->Edit1); });
    connect(ui->Button3, &QPushButton::clicked, this, [this] { browseInto(*ui->Edit2); });
    connect(ui->Button4, &QPushButton::clicked, this, [this] { browseInto(*ui->Edit3); });
}

TDirectory::~TDirectory() = default;

EnteredDirectories TDirectory::entered() const {
    return {toCore(ui->Edit1->text()), toCore(ui->Edit2->text()), toCore(ui->Edit3->text())};
}

void TDirectory::showFields(const EnteredDirectories& fields) {
    ui->Edit1->setText(fromCore(fields.quake2Dir));
    ui->Edit2->setText(fromCore(fields.gladiatorDir));
    ui->Edit3->setText(fromCore(fields.tourneyDir));
}

void TDirectory::Button1Click() {
    const EnteredDirectories fields = entered();
    // The working directory is passed in so that normaliseDirectories can resolve what was
    // entered; a failed result carries the text shown to the user.
    const auto dirs = normaliseDirectories(fields, ctx_.style, ctx_.workingDirectory);
    if (!dirs) {
        Dialogs::message(this, fromCore(dirs.message()));
        return;
    }
    // The raw fields are kept as typed, not normalised, so that a later cancel restores exactly
    // what the user saw when confirming.
    confirmedFields_ = fields;
    confirmed_ = dirs.value();
    accept();
}


void TDirectory::browseInto(QLineEdit& field) {
    // When no folder is chosen the field stays as it was; a chosen one is shown with the
    // platform's separators.
    if (const auto folder = Dialogs::chooseFolder(this, field.text()))
        field.setText(QDir::toNativeSeparators(*folder));
}

void TDirectory::reject() {
    showFields(confirmedFields_);
    QDialog::reject();
}

} // namespace vexo::pages
