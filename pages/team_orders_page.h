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

// Page 5 (TForm5): team orders composed with the main menu, the keys that send them, and the
// tourney option. It takes the slots of the player's team and whether the teams are even (the
// tourney mod plays only even teams). Each run starts with no order composed; the key fields keep
// what was typed. It hands back the orders from "Launch!", or nothing when it is closed.
class TForm5 : public QDialog {
    Q_OBJECT

public:
    // The controls, by the names the form gives them.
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
    // The entries of "&Team Member" and "&Accompany", one a slot of the player's team. The item
    // entries of "&Defend" and "&Camp" are named in the core's table of order items.
    static inline const std::array<QString, kTeamEntries> kMembers{
        QStringLiteral("Member1"), QStringLiteral("Member2"), QStringLiteral("Member3"),
        QStringLiteral("Member4"), QStringLiteral("Member5"), QStringLiteral("Member6"),
        QStringLiteral("Member7"), QStringLiteral("Member8"), QStringLiteral("Member9")};
    static inline const std::array<QString, kTeamEntries> kAccompanyEntries{
        QStringLiteral("Acc1"), QStringLiteral("Acc2"), QStringLiteral("Acc3"),
        QStringLiteral("Acc4"), QStringLiteral("Acc5"), QStringLiteral("Acc6"),
        QStringLiteral("Acc7"), QStringLiteral("Acc8"), QStringLiteral("Acc9")};

    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // Shows the page until the user launches or closes it.
    std::optional<TeamOrders> run(const Roster& team, bool evenTeams);

private:
    void MemberClick(int entry);              // Member1Click .. Member9Click
    void ItemClick(OrderKind kind, int item); // Shotgun1Click .. Invulnerability2Click
    void AccClick(int entry);                 // Acc1Click .. Acc9Click
    void Button2Click();                      // "Clear"
    void Button1Click();                      // "Launch!"
    void showComposer();

    std::unique_ptr<Ui::TForm5> ui;
    std::array<QAction*, kTeamEntries> members_{};
    std::array<QAction*, kTeamEntries> accompany_{};
    Roster team_;
    OrderComposer composer_;
    TeamOrders orders_;
};

} // namespace vexo::pages
