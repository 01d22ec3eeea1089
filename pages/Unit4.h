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

// Page 2: the rules of the match and the map cycle. "&FFA" stores them and closes; "&Team" stores
// them with the team values, runs the team pages and closes when they return.
class TForm2 : public PageDialog {
    Q_OBJECT

public:
    explicit TForm2(WizardContext& ctx, QWidget* parent = nullptr);
    ~TForm2() override;

private:
    void Button1Click();
    void Button2Click();
    void CheckBoxClick();

    MatchChoice choice() const;

    std::unique_ptr<Ui::TForm2> ui;
    WizardContext& ctx_;
    std::string mapCycleList_;
};

} // namespace vexo::pages
