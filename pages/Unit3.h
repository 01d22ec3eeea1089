#pragma once
#include "directories.h"
#include "wizard_context.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class TDirectory;
}

namespace vexo::pages {

// The directories dialog (TDirectory) of page 1's "&Set Directory". OK normalises the three fields and closes
// only when they are acceptable; closing it any other way is a cancel and the fields go back to
// what was last confirmed.
class TDirectory : public QDialog {
    Q_OBJECT

public:
    explicit TDirectory(WizardContext& ctx, QWidget* parent = nullptr);
    ~TDirectory() override;

    // The directories confirmed with OK.
    const Directories& directories() const { return confirmed_; }

    void reject() override;

private:
    void Button1Click();                // "OK"
    void browseInto(QLineEdit& field); // the "..." buttons Button2, Button3, Button4
    EnteredDirectories entered() const;
    void showFields(const EnteredDirectories& fields);

    std::unique_ptr<Ui::TDirectory> ui;
    WizardContext& ctx_;
    EnteredDirectories confirmedFields_;
    Directories confirmed_;
};

} // namespace vexo::pages
