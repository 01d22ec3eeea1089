#pragma once
#include "match_settings.h"
#include "page_dialog.h"
#include "wizard_context.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class TForm2;
}

namespace vexo::pages {

// Page 2 (TForm2): the rules of the match and the map cycle. "&FFA" stores them and closes; "&Team"
// stores them with the team values, runs the team pages and closes when they return.
class TForm2 : public PageDialog {
    Q_OBJECT

public:
    explicit TForm2(WizardContext& ctx, QWidget* parent = nullptr);
    ~TForm2() override;

private:
    void Button1Click();  // "&Team"
    void Button2Click();  // "&FFA"
    void CheckBoxClick(); // the map-cycle boxes "Q2DM1" .. "Q2DM8"
    // Stores the rules of the match; false, with a message shown, when refused.
    bool storeRules(MatchKind kind);

    MatchChoice choice() const;

    std::unique_ptr<Ui::TForm2> ui;
    WizardContext& ctx_;
    std::string mapCycleList_;
};

} // namespace vexo::pages
