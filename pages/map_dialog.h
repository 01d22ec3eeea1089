// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "path_style.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class TMap;
}

namespace vexo::pages {

class Dialogs;

// The map dialog (TMap) of page 1's "&Other...": a map name typed, or browsed among the maps of
// the directories it is given. It hands back the name confirmed with OK; closed any other way it
// hands back nothing, and its field goes back to the name last confirmed.
class TMap : public QDialog {
    Q_OBJECT

public:
    // The controls' names, which the form gives them, for the tests that find them.
    static inline const QString kMapName = QStringLiteral("Edit1");
    static inline const QString kOk = QStringLiteral("Button1");
    static inline const QString kBrowse = QStringLiteral("Button2");

    // `dialogs` opens the file dialog of the chooser's "&Browse".
    TMap(PathStyle style, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TMap() override;

    // Shows the dialog until the user confirms a name or closes it.
    std::optional<QString> run(const Directories& directories);

    void reject() override;

private:
    void Button1Click(); // "OK"
    void Button2Click(); // "&Browse"

    std::unique_ptr<Ui::TMap> ui;
    PathStyle style_;
    Dialogs& dialogs_;
    Directories directories_;
    QString confirmed_;
    QString chosen_; // the name the chooser last gave: a map as it is, ending and all
};

} // namespace vexo::pages
