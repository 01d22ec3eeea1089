#pragma once
// The forms keep the object names they were designed with (Button2, Edit1, Label21 ...). These
// constants say what each one is, for the code and the tests that reach controls by name.
#include <QString>

namespace vexo::pages {

// Page 1 (TForm1, Unit1): bots, start map, directories, "&Next".
namespace page1 {
inline const QString kSetDirectory = QStringLiteral("Button1");
inline const QString kNext = QStringLiteral("Button2");
inline const QString kOtherMap = QStringLiteral("Button3");
inline const QString kMapTitle = QStringLiteral("Label8");
inline QString botBox(int bot) {
    return QStringLiteral("CheckBox%1").arg(bot);
} // 1..18
inline QString mapButton(int map) {
    return QStringLiteral("RadioButton%1").arg(map);
} // 1..8
} // namespace page1

// The map dialog (TMap, Unit2) of "&Other...".
namespace mapDialog {
inline const QString kMapName = QStringLiteral("Edit1");
inline const QString kOk = QStringLiteral("Button1");
inline const QString kBrowse = QStringLiteral("Button2");
} // namespace mapDialog

// The directories dialog (TDirectory, Unit3) of "&Set Directory".
namespace directoryDialog {
inline const QString kQuake2Dir = QStringLiteral("Edit1");
inline const QString kGladiatorDir = QStringLiteral("Edit2");
inline const QString kTourneyDir = QStringLiteral("Edit3");
inline const QString kGameCommand = QStringLiteral("Edit4");
inline const QString kOk = QStringLiteral("Button1");
inline const QString kBrowseQuake2Dir = QStringLiteral("Button2");
inline const QString kBrowseGladiatorDir = QStringLiteral("Button3");
inline const QString kBrowseTourneyDir = QStringLiteral("Button4");
inline const QString kBrowseGameCommand = QStringLiteral("Button5");
// Each field's mark: an action inside the field, its data true when the field holds what it
// should, its tooltip the reason.
inline QString markOf(const QString& field) {
    return field + QStringLiteral("Mark");
}
} // namespace directoryDialog

// Page 2 (TForm2, Unit4): the rules of the match.
namespace page2 {
inline const QString kTimeLimit = QStringLiteral("Edit1");
inline const QString kFragLimit = QStringLiteral("Edit2");
inline const QString kMapCycle = QStringLiteral("Memo1");
inline const QString kTeam = QStringLiteral("Button1");
inline const QString kFreeForAll = QStringLiteral("Button2");
inline QString dmflagBox(int box) {
    return QStringLiteral("CheckBox%1").arg(box);
} // 1..19
inline QString cycleBox(int map) {
    return QStringLiteral("CheckBox%1").arg(19 + map);
} // 1..8
} // namespace page2

// Page 3 (TForm3, Unit5): the two team skins.
namespace page3 {
inline const QString kSkinList = QStringLiteral("Memo1");
inline const QString kSelect = QStringLiteral("Button1");
inline const QString kNext = QStringLiteral("Button2");
} // namespace page3

// Page 4 (TForm4, Unit6): the rosters and the player's team.
namespace page4 {
inline const QString kChangeTeam = QStringLiteral("Button1");
inline const QString kNext = QStringLiteral("Button2");
inline const QString kBotName = QStringLiteral("Edit1");
inline const QString kTeamA = QStringLiteral("RadioButton1");
inline const QString kTeamB = QStringLiteral("RadioButton2");
inline const QString kSkinA = QStringLiteral("Label21");
inline const QString kSkinB = QStringLiteral("Label22");
// Team A's slots 1..9 are Label1..Label9, team B's Label10..Label18.
inline QString slotA(int slot) {
    return QStringLiteral("Label%1").arg(slot);
}
inline QString slotB(int slot) {
    return QStringLiteral("Label%1").arg(9 + slot);
}
} // namespace page4

// Page 5 (TForm5, Unit7): team orders, keys, the tourney option.
namespace page5 {
inline const QString kLaunch = QStringLiteral("Button1");
inline const QString kClear = QStringLiteral("Button2");
inline const QString kOrders = QStringLiteral("Label1");
inline const QString kOrdersKey = QStringLiteral("Edit1");
inline const QString kHelpKey = QStringLiteral("Edit2");
inline const QString kAccompanyKey = QStringLiteral("Edit3");
inline const QString kTourney = QStringLiteral("CheckBox1");
inline const QString kTeamMemberMenu = QStringLiteral("TeamMember1");
inline const QString kDefendMenu = QStringLiteral("Defend1");
inline const QString kAccompanyMenu = QStringLiteral("Accompany1");
inline const QString kCampMenu = QStringLiteral("Camp1");
inline QString member(int entry) {
    return QStringLiteral("Member%1").arg(entry);
} // 1..9
inline QString accompany(int entry) {
    return QStringLiteral("Acc%1").arg(entry);
} // 1..9
} // namespace page5

} // namespace vexo::pages
