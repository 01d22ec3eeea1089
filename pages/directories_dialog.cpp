// SPDX-License-Identifier: GPL-3.0-or-later
#include "directories_dialog.h"

#include "ui_directories_dialog.h"

#include "core_text.h"
#include "dialogs.h"
#include "form_controls.h"
#include "form_fonts.h"
#include "game_command_facts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStyle>

namespace vexo::pages {
namespace {

// Where a chooser opens: the folder the field names, or the nearest one above it that exists; a
// relative name is taken inside the Quake II directory. Never the program's own working folder,
// which means nothing to the user.
QString startingFolder(const QString& field, const QString& quake2Dir) {
    QString path = QDir::fromNativeSeparators(field);
    if (QDir::isRelativePath(path))
        path = QDir::isAbsolutePath(QDir::fromNativeSeparators(quake2Dir))
                   ? QDir(QDir::fromNativeSeparators(quake2Dir)).filePath(path)
                   : QString();
    for (QString folder = QDir::cleanPath(path); !folder.isEmpty();) {
        if (QFileInfo(folder).isDir())
            return QDir::toNativeSeparators(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return QDir::homePath();
}

} // namespace

TDirectory::TDirectory(const WizardContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TDirectory>()), ctx_(ctx), confirmedFields_(ctx.startingFields),
      confirmed_(ctx.state.directories), confirmedCommand_(ctx.gameCommand) {
    ui->setupUi(this);
    applyFormFonts(this);
    move(258, 216);
    const std::array<QLineEdit*, 4> fields{field(kQuake2Dir), field(kGladiatorDir),
                                           field(kTourneyDir), field(kGameCommand)};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        marks_[i] = fields[i]->addAction(QIcon(), QLineEdit::TrailingPosition);
        marks_[i]->setObjectName(markOf(fields[i]->objectName()));
        connect(fields[i], &QLineEdit::textChanged, this, &TDirectory::showMarks);
    }
    showFields(confirmedFields_, confirmedCommand_);
    connect(control<QPushButton>(this, kOk), &QPushButton::clicked, this,
            &TDirectory::Button1Click);
    connect(control<QPushButton>(this, kBrowseQuake2Dir), &QPushButton::clicked, this,
            [this] { browseFolder(*field(kQuake2Dir)); });
    connect(control<QPushButton>(this, kBrowseGladiatorDir), &QPushButton::clicked, this,
            [this] { browseFolder(*field(kGladiatorDir)); });
    connect(control<QPushButton>(this, kBrowseTourneyDir), &QPushButton::clicked, this,
            [this] { browseFolder(*field(kTourneyDir)); });
    connect(control<QPushButton>(this, kBrowseGameCommand), &QPushButton::clicked, this,
            &TDirectory::Button5Click);
}

TDirectory::~TDirectory() = default;

std::optional<ConfirmedDirectories> TDirectory::run() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return ConfirmedDirectories{confirmed_, confirmedCommand_};
}

QLineEdit* TDirectory::field(const QString& name) const {
    return control<QLineEdit>(this, name);
}

EnteredDirectories TDirectory::entered() const {
    return {toCore(field(kQuake2Dir)->text()), toCore(field(kGladiatorDir)->text()),
            toCore(field(kTourneyDir)->text())};
}

void TDirectory::showFields(const EnteredDirectories& fields, const std::string& command) {
    {
        // One look at the disk for the four fields, not one a field.
        const QSignalBlocker b1(field(kQuake2Dir)), b2(field(kGladiatorDir)),
            b3(field(kTourneyDir)), b4(field(kGameCommand));
        field(kQuake2Dir)->setText(fromCore(fields.quake2Dir));
        field(kGladiatorDir)->setText(fromCore(fields.gladiatorDir));
        field(kTourneyDir)->setText(fromCore(fields.tourneyDir));
        field(kGameCommand)->setText(fromCore(command));
    }
    showMarks();
}

// Marks never stop OK: the launch takes the directories as they are, and says what went wrong.
// They look at the disk, so only while the dialog is shown; showing it brings them up to date.
void TDirectory::showMarks() {
    if (!isVisible())
        return;
    const DirectoryFieldMarks marks = markDirectoryFields(
        ctx_.machine->directoryFacts(entered(), toCore(field(kGameCommand)->text())), entered(),
        ctx_.style);
    const std::array<const FieldMark*, 4> byField{&marks.quake2, &marks.gladiator, &marks.tourney,
                                                  &marks.command};
    const QIcon good = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon bad = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        marks_[i]->setIcon(byField[i]->ok ? good : bad);
        marks_[i]->setToolTip(fromCore(byField[i]->reason));
        marks_[i]->setData(byField[i]->ok);
    }
}

void TDirectory::Button1Click() {
    const EnteredDirectories fields = entered();
    if (const Refusal empty = checkQuake2Field(fields.quake2Dir)) {
        Dialogs::message(this, fromCore(*empty));
        return;
    }
    const auto dirs = normaliseDirectories(fields, ctx_.style, ctx_.workingDirectory);
    if (!dirs) {
        Dialogs::message(this, fromCore(dirs.message()));
        return;
    }
    confirmedFields_ = fields;
    confirmed_ = dirs.value();
    confirmedCommand_ = toCore(field(kGameCommand)->text());
    // What could not be kept is only lost for the next start; this one goes on with it.
    if (const auto failure = ctx_.machine->remember(confirmedFields_, confirmedCommand_))
        Dialogs::error(this, fromCore(*failure));
    accept();
}

void TDirectory::browseFolder(QLineEdit& edit) {
    const QString quake2Dir = field(kQuake2Dir)->text();
    const auto folder = Dialogs::chooseFolder(this, startingFolder(edit.text(), quake2Dir));
    if (!folder)
        return;
    const QString chosen = QDir::toNativeSeparators(*folder);
    if (&edit == field(kQuake2Dir))
        showFields(withQuake2Dir(entered(), toCore(chosen), ctx_.style),
                   toCore(field(kGameCommand)->text()));
    else
        edit.setText(chosen);
}

void TDirectory::Button5Click() {
    const QString quake2Dir = field(kQuake2Dir)->text();
    const auto program = Dialogs::openFile(this, startingFolder(quake2Dir, quake2Dir), QString());
    if (!program)
        return;
    // Wine is looked for as the launch will look for it.
    const auto command =
        gameCommandForChosen(toCore(QDir::toNativeSeparators(*program)), ctx_.style,
                             [&] { return !ctx_.machine->findOnPath("wine").empty(); });
    if (!command) {
        Dialogs::message(this, fromCore(command.message()));
        return;
    }
    field(kGameCommand)->setText(fromCore(*command));
}

void TDirectory::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    showMarks();
}

// What was typed and not confirmed is dropped; the fields show the kept ones again next time.
void TDirectory::reject() {
    QDialog::reject();
    showFields(confirmedFields_, confirmedCommand_);
}

} // namespace vexo::pages
