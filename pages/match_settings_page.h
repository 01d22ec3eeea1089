// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "match_settings.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;

namespace Ui {
class TForm2;
}

namespace vexo::pages {

class Dialogs;

// Page 2 (TForm2): the rules of the match and the map cycle. It takes the message boxes it shows:
// its fields and boxes keep what the user set for the whole run. It hands back the rules and the
// kind of match, from
// "&FFA" or "&Team", or nothing when it is closed.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    // The controls' names, which the form gives them, for the tests that find them.
    static inline const QString kTimeLimit = QStringLiteral("Edit1");
    static inline const QString kFragLimit = QStringLiteral("Edit2");
    static inline const QString kMapCycle = QStringLiteral("Memo1");
    static inline const QString kTeam = QStringLiteral("Button1");
    static inline const QString kFreeForAll = QStringLiteral("Button2");
    // The DMFlags boxes in the order of the flags' table, "No Health" first.
    static inline const std::array<QString, kDmflagBoxes> kDmflags{
        QStringLiteral("CheckBox1"),  QStringLiteral("CheckBox2"),  QStringLiteral("CheckBox3"),
        QStringLiteral("CheckBox4"),  QStringLiteral("CheckBox5"),  QStringLiteral("CheckBox6"),
        QStringLiteral("CheckBox7"),  QStringLiteral("CheckBox8"),  QStringLiteral("CheckBox9"),
        QStringLiteral("CheckBox10"), QStringLiteral("CheckBox11"), QStringLiteral("CheckBox12"),
        QStringLiteral("CheckBox13"), QStringLiteral("CheckBox14"), QStringLiteral("CheckBox15"),
        QStringLiteral("CheckBox16"), QStringLiteral("CheckBox17"), QStringLiteral("CheckBox18"),
        QStringLiteral("CheckBox19")};
    // The map-cycle boxes "Q2DM1" .. "Q2DM8".
    static inline const std::array<QString, kCycleMaps> kCycleBoxes{
        QStringLiteral("CheckBox20"), QStringLiteral("CheckBox21"), QStringLiteral("CheckBox22"),
        QStringLiteral("CheckBox23"), QStringLiteral("CheckBox24"), QStringLiteral("CheckBox25"),
        QStringLiteral("CheckBox26"), QStringLiteral("CheckBox27")};

    struct Choice {
        MatchKind kind;
        MatchRules rules; // with "Team = Skin" for a team match
    };

    explicit TForm2(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm2() override;

    // Shows the page until the user chooses or closes it.
    std::optional<Choice> run();

private:
    // "&FFA" (Button2) and "&Team" (Button1): the rules of that kind of match, or a message when
    // a field cannot stand in the game's settings, and the page stays.
    void chooseMatch(MatchKind kind);
    void CheckBoxClick(); // the map-cycle boxes
    MatchChoice fields() const;

    std::unique_ptr<Ui::TForm2> ui;
    Dialogs& dialogs_;
    std::array<QCheckBox*, kDmflagBoxes> dmflagBoxes_{};
    std::array<QCheckBox*, kCycleMaps> cycleBoxes_{};
    std::string mapCycleList_;
    std::optional<Choice> choice_;
};

} // namespace vexo::pages
