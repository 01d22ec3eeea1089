// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "order_binds.h"
#include "team_lineup.h"
#include "team_orders.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class QAction;

namespace Ui {
class TForm5;
}

namespace vexo::pages {

class Dialogs;

// Page 5 (TForm5): team orders composed with the main menu, the keys that send them, and the
// tourney option. It takes the message boxes it shows, and for each run the slots of the player's
// team, whether the teams are even (the tourney option is disabled for uneven teams) and why the
// tourney cannot run, if it cannot: the option then refuses itself when it is chosen, saying why.
// Each run starts with no order composed; the key fields keep what was typed. It hands back the
// orders from "Launch!", or nothing when it is closed.
class TForm5 : public QDialog {
    Q_OBJECT

public:
    // The controls' names, which the form gives them, for the tests that find them.
    static inline const QString kLaunch = QStringLiteral("Button1");
    static inline const QString kClear = QStringLiteral("Button2");
    static inline const QString kOrders = QStringLiteral("Label1"); // the orders composed
    static inline const QString kOrdersKey = QStringLiteral("Edit1");
    static inline const QString kHelpKey = QStringLiteral("Edit2");
    static inline const QString kAccompanyKey = QStringLiteral("Edit3");
    static inline const QString kTourney = QStringLiteral("CheckBox1");
    static inline const QString kMenuBar = QStringLiteral("MainMenu1");
    static inline const QString kTeamMemberMenu = QStringLiteral("TeamMember1");
    static inline const QString kDefendMenu = QStringLiteral("Defend1");
    static inline const QString kAccompanyMenu = QStringLiteral("Accompany1");
    static inline const QString kCampMenu = QStringLiteral("Camp1");
    // The entries of "&Team Member" and "&Accompany", one a slot of the player's team.
    static inline const std::array<QString, kTeamEntries> kMembers{
        QStringLiteral("Member1"), QStringLiteral("Member2"), QStringLiteral("Member3"),
        QStringLiteral("Member4"), QStringLiteral("Member5"), QStringLiteral("Member6"),
        QStringLiteral("Member7"), QStringLiteral("Member8"), QStringLiteral("Member9")};
    static inline const std::array<QString, kTeamEntries> kAccompanyEntries{
        QStringLiteral("Acc1"), QStringLiteral("Acc2"), QStringLiteral("Acc3"),
        QStringLiteral("Acc4"), QStringLiteral("Acc5"), QStringLiteral("Acc6"),
        QStringLiteral("Acc7"), QStringLiteral("Acc8"), QStringLiteral("Acc9")};
    // The entries of "&Defend" and "&Camp", in the order of the core's table of order items.
    static inline const std::array<QString, kOrderItems> kDefendEntries{
        QStringLiteral("Shotgun1"),         QStringLiteral("SuperShotgun1"),
        QStringLiteral("Machinegun1"),      QStringLiteral("Chaingun1"),
        QStringLiteral("GrenadeLauncher1"), QStringLiteral("RocketLauncher1"),
        QStringLiteral("Hyperblaster1"),    QStringLiteral("Railgun1"),
        QStringLiteral("BFG10K1"),          QStringLiteral("AmmoPack1"),
        QStringLiteral("QuadDamage1"),      QStringLiteral("Invulnerability1")};
    static inline const std::array<QString, kOrderItems> kCampEntries{
        QStringLiteral("Shotgun2"),         QStringLiteral("SuperShotgun2"),
        QStringLiteral("Machinegun2"),      QStringLiteral("Chaingun2"),
        QStringLiteral("GrenadeLauncher2"), QStringLiteral("RocketLauncher2"),
        QStringLiteral("Hyperblaster2"),    QStringLiteral("Railgun2"),
        QStringLiteral("BFG10K2"),          QStringLiteral("AmmoPack2"),
        QStringLiteral("QuadDamage2"),      QStringLiteral("Invulnerability2")};

    explicit TForm5(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm5() override;

    // Shows the page until the user launches or closes it.
    std::optional<TeamOrders> run(const Roster& team, bool evenTeams,
                                  std::optional<Problem> noTourney = std::nullopt);

private:
    void MemberClick(int entry);              // Member1Click .. Member9Click
    void ItemClick(OrderKind kind, int item); // Shotgun1Click .. Invulnerability2Click
    void AccClick(int entry);                 // Acc1Click .. Acc9Click
    void Button2Click();                      // "Clear"
    void Button1Click();                      // "Launch!"
    void CheckBox1Click(bool checked);        // the tourney option
    void showComposer();

    std::unique_ptr<Ui::TForm5> ui;
    Dialogs& dialogs_;
    std::array<QAction*, kTeamEntries> members_{};
    std::array<QAction*, kTeamEntries> accompany_{};
    Roster team_;
    OrderComposer composer_;
    TeamOrders orders_;
    std::optional<Problem> noTourney_; // why the tourney cannot run this time, if it cannot
};

} // namespace vexo::pages
