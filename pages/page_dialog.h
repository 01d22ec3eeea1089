#pragma once
#include <QDialog>
#include <QKeyEvent>

namespace vexo::pages {

// A page of the chain after page 1. It has no Cancel: leaving it goes on to the launch, so Escape
// must not close it. The system close still does, as the chain expects.
class PageDialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

} // namespace vexo::pages
