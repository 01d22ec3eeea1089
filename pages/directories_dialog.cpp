// SPDX-License-Identifier: GPL-3.0-or-later
#include "directories_dialog.h"

#include "ui_directories_dialog.h"

#include "core_text.h"
#include "dialogs.h"
#include "enter_key.h"
#include "form_fonts.h"
#include "game_command_facts.h"
#include "tool_tips.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStyle>

namespace vexo::pages {
namespace {

// Where a chooser opens: the folder the field names, or the nearest one above it that exists; a
// relative name is taken inside the Quake II directory. Never the program's own working folder,
// which means nothing to the user. Both fields are as the user means them (withHomeFolder).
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

TDirectory::TDirectory(const WizardContext& ctx, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TDirectory>()), ctx_(ctx), dialogs_(dialogs),
      confirmedFields_(ctx.startingFields), confirmed_(ctx.state.directories),
      confirmedCommand_(ctx.gameCommand) {
    ui->setupUi(this);
    applyFormFonts(this);
    wrapToolTips();
    move(258, 216);
    // Edit1 to Edit4: the Quake II, Gladiator and tourney directories, the game command; beside
    // each its "..." (Button2 to Button5).
    const std::array<QLineEdit*, 4> fields{ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        marks_[i] = fields[i]->addAction(QIcon(), QLineEdit::TrailingPosition);
        marks_[i]->setObjectName(markOf(fields[i]->objectName()));
        if (fields[i] != ui->Edit1)
            connect(fields[i], &QLineEdit::textChanged, this, &TDirectory::showMarks);
    }
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TDirectory::quake2FieldChanged);
    for (QLineEdit* field : {ui->Edit2, ui->Edit3})
        connect(field, &QLineEdit::textEdited, this, &TDirectory::rememberParts);
    showFields(confirmedFields_, confirmedCommand_);
    connect(ui->Button1, &QPushButton::clicked, this, &TDirectory::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, [this] { browseFolder(*ui->Edit1); });
    connect(ui->Button3, &QPushButton::clicked, this, [this] { browseFolder(*ui->Edit2); });
    connect(ui->Button4, &QPushButton::clicked, this, [this] { browseFolder(*ui->Edit3); });
    connect(ui->Button5, &QPushButton::clicked, this, &TDirectory::Button5Click);
    pressFocusedButtonsWithEnter(*this);
}

TDirectory::~TDirectory() = default;

std::optional<ConfirmedDirectories> TDirectory::run() {
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return ConfirmedDirectories{confirmed_, confirmedCommand_};
}

EnteredDirectories TDirectory::entered() const {
    return {toCore(ui->Edit1->text()), toCore(ui->Edit2->text()), toCore(ui->Edit3->text())};
}

void TDirectory::showFields(const EnteredDirectories& fields, const std::string& command) {
    {
        // One look at the disk for the four fields, not one a field.
        const QSignalBlocker b1(ui->Edit1), b2(ui->Edit2), b3(ui->Edit3), b4(ui->Edit4);
        ui->Edit1->setText(fromCore(fields.quake2Dir));
        ui->Edit2->setText(fromCore(fields.gladiatorDir));
        ui->Edit3->setText(fromCore(fields.tourneyDir));
        ui->Edit4->setText(fromCore(command));
    }
    rememberParts();
    showMarks();
}

// A game directory that was inside the Quake II directory when the user last set either stays
// inside it as the Quake II directory is typed anew, through an emptied field or the top of the
// disk on the way.
void TDirectory::quake2FieldChanged() {
    const std::string now = toCore(ui->Edit1->text());
    {
        const QSignalBlocker b2(ui->Edit2), b3(ui->Edit3);
        const std::array<QLineEdit*, 2> fields{ui->Edit2, ui->Edit3};
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (parts_[i])
                fields[i]->setText(fromCore(inQuake2Field(now, *parts_[i], ctx_.style)));
    }
    showMarks();
}

void TDirectory::rememberParts() {
    const std::string quake2 = toCore(ui->Edit1->text());
    parts_ = {partInsideQuake2Field(quake2, toCore(ui->Edit2->text()), ctx_.style),
              partInsideQuake2Field(quake2, toCore(ui->Edit3->text()), ctx_.style)};
}

EnteredDirectories TDirectory::meant() const {
    return withHomeFolder(entered(), ctx_.home, ctx_.style);
}

// A mark of what the disk holds never stops OK: a folder may be made later, and the launch says
// what went wrong. Marks look at the disk, so only while the dialog is shown; showing it brings
// them up to date.
void TDirectory::showMarks() {
    if (!isVisible())
        return;
    const DirectoryFieldMarks marks =
        markDirectoryFields(ctx_.machine->directoryFacts(meant(), toCore(ui->Edit4->text())),
                            entered(), ctx_.style, ctx_.home);
    const std::array<const FieldMark*, 4> byField{&marks.quake2, &marks.gladiator, &marks.tourney,
                                                  &marks.command};
    const QIcon good = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon bad = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const std::array<QLineEdit*, 4> fields{ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4};
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        const QString reason = fromCore(byField[i]->reason);
        marks_[i]->setIcon(byField[i]->ok ? good : bad);
        marks_[i]->setToolTip(reason);
        marks_[i]->setData(byField[i]->ok);
        // The icon alone says nothing to a screen reader: the field says it.
        fields[i]->setAccessibleDescription(
            (byField[i]->ok ? QStringLiteral("Tick mark: ") : QStringLiteral("Warning mark: ")) +
            reason);
    }
}

void TDirectory::Button1Click() {
    const EnteredDirectories fields = entered();
    // A field that can never work keeps the dialog open, the field marked and the cursor in it.
    if (const auto refused = refusedDirectoryField(meant(), ctx_.style)) {
        showMarks();
        dialogs_.message(this, fromCore(refused->message));
        QLineEdit* field =
            std::array{ui->Edit1, ui->Edit2, ui->Edit3}[static_cast<std::size_t>(refused->field)];
        field->setFocus();
        field->selectAll();
        return;
    }
    const auto dirs = normaliseDirectories(fields, ctx_.style, ctx_.workingDirectory, ctx_.home);
    if (!dirs) {
        dialogs_.message(this, fromCore(dirs.message()));
        return;
    }
    confirmedFields_ = fields;
    confirmed_ = dirs.value();
    confirmedCommand_ = toCore(ui->Edit4->text());
    // What could not be kept is only lost for the next start; this one goes on with it.
    if (const auto failure = ctx_.machine->remember(confirmedFields_, confirmedCommand_))
        dialogs_.error(this, fromCore(*failure));
    accept();
}

void TDirectory::browseFolder(QLineEdit& edit) {
    const QString quake2Dir = fromCore(meant().quake2Dir);
    const QString field = fromCore(withHomeFolder(toCore(edit.text()), ctx_.home, ctx_.style));
    const auto folder = dialogs_.chooseFolder(this, startingFolder(field, quake2Dir));
    if (!folder)
        return;
    // A new Quake II directory takes the game directories inside the old one with it.
    edit.setText(fromCore(withStyleSeparators(toCore(*folder), ctx_.style)));
    if (&edit != ui->Edit1)
        rememberParts();
}

void TDirectory::Button5Click() {
    const QString quake2Dir = fromCore(meant().quake2Dir);
    const auto program = dialogs_.openFile(this, startingFolder(quake2Dir, quake2Dir), QString());
    if (!program)
        return;
    // Wine is looked for as the launch will look for it.
    const auto command =
        gameCommandForChosen(withStyleSeparators(toCore(*program), ctx_.style), ctx_.style,
                             [&] { return !ctx_.machine->findOnPath("wine").empty(); });
    if (!command) {
        dialogs_.message(this, fromCore(command.message()));
        return;
    }
    ui->Edit4->setText(fromCore(*command));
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
