// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "path_style.h"
#include "skins.h"
#include "team_lineup.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class TForm3;
}

namespace vexo::pages {

class Dialogs;

// Page 3 (TForm3): the two team skins, team A's first, picked from skin files; "&Clear" takes both
// back. It takes the file dialog and message boxes it opens, and for each run the folder the file
// dialog opens in; each run starts with no skin picked and "&Select" focused. It hands back the
// two skins from "&Next", or nothing when it is closed.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    // The controls' names, which the form gives them, for the tests that find them.
    static inline const QString kSkinList = QStringLiteral("Memo1");
    static inline const QString kSelect = QStringLiteral("Button1");
    static inline const QString kNext = QStringLiteral("Button2");
    static inline const QString kClear = QStringLiteral("Button3");

    TForm3(PathStyle style, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm3() override;

    // Shows the page until the user goes on or closes it.
    std::optional<TeamSkins> run(const QString& skinDirectory);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1Click(); // "&Select"
    void Button2Click(); // "&Next"
    void Button3Click(); // "&Clear"
    void Memo1KeyDown();

    std::unique_ptr<Ui::TForm3> ui;
    PathStyle style_;
    Dialogs& dialogs_;
    QString skinDirectory_;
    SkinPicker picker_;
};

} // namespace vexo::pages
