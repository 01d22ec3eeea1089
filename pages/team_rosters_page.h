// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "team_lineup.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QLabel;

namespace Ui {
class TForm4;
}

namespace vexo::pages {

class Dialogs;

// Page 4 (TForm4): the two rosters, moving a bot to the other team (by its name in any letter
// case; Enter in the name field moves it), and the player's own team. It takes the message boxes it
// shows, and for each run the rosters dealt from page 1's bots and the skins of page 3; each run
// starts with an empty name field, and the team choice keeps what the user set. It hands back the
// rosters as moved and the player's side from "&Next" (Enter elsewhere), or nothing when it is
// closed.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    // The controls' names, which the form gives them, for the tests that find them.
    static inline const QString kChangeTeam = QStringLiteral("Button1");
    static inline const QString kNext = QStringLiteral("Button2");
    static inline const QString kBotName = QStringLiteral("Edit1");
    static inline const QString kTeamA = QStringLiteral("RadioButton1"); // the player's team
    static inline const QString kTeamB = QStringLiteral("RadioButton2");
    static inline const QString kSkinA = QStringLiteral("Label21");
    static inline const QString kSkinB = QStringLiteral("Label22");
    // Each team's slots, slot 1 first.
    static constexpr std::size_t kSlotsPerTeam = std::tuple_size_v<Roster>;
    static inline const std::array<QString, kSlotsPerTeam> kTeamASlots{
        QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3"),
        QStringLiteral("Label4"), QStringLiteral("Label5"), QStringLiteral("Label6"),
        QStringLiteral("Label7"), QStringLiteral("Label8"), QStringLiteral("Label9")};
    static inline const std::array<QString, kSlotsPerTeam> kTeamBSlots{
        QStringLiteral("Label10"), QStringLiteral("Label11"), QStringLiteral("Label12"),
        QStringLiteral("Label13"), QStringLiteral("Label14"), QStringLiteral("Label15"),
        QStringLiteral("Label16"), QStringLiteral("Label17"), QStringLiteral("Label18")};

    struct Choice {
        Rosters rosters;
        Side player;
    };

    explicit TForm4(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm4() override;

    // Shows the page until the user goes on or closes it.
    std::optional<Choice> run(const Rosters& rosters, const TeamSkins& skins);

private:
    void Button1Click(); // "&Change team"
    void showRosters();

    std::unique_ptr<Ui::TForm4> ui;
    Dialogs& dialogs_;
    std::array<QLabel*, kSlotsPerTeam> teamASlots_{};
    std::array<QLabel*, kSlotsPerTeam> teamBSlots_{};
    Rosters rosters_;
};

} // namespace vexo::pages
