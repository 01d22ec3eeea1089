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

// Page 3 (TForm3): the two team skins, team A's first, picked from skin files. It takes the folder
// the file dialog opens in, and starts each run with no skin picked. It hands back the two skins
// from "&Next", or nothing when it is closed.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    // The controls, by the names the form gives them.
    static inline const QString kSkinList = QStringLiteral("Memo1");
    static inline const QString kSelect = QStringLiteral("Button1");
    static inline const QString kNext = QStringLiteral("Button2");

    explicit TForm3(PathStyle style, QWidget* parent = nullptr);
    ~TForm3() override;

    // Shows the page until the user goes on or closes it.
    std::optional<TeamSkins> run(const QString& skinDirectory);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button1Click(); // "&Select"
    void Button2Click(); // "&Next"
    void Memo1KeyDown();

    std::unique_ptr<Ui::TForm3> ui;
    PathStyle style_;
    QString skinDirectory_;
    SkinPicker picker_;
};

} // namespace vexo::pages
