// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QWidget;

namespace vexo::pages {

// Enter (or Return) on a focused push button of `window` presses it, as Space does, in every
// window: Qt does so only in a dialog, and only for buttons that may become its default, which
// would make the focused button take Enter from the fields too. A dialog's default button (the
// `default` property of its form) still takes Enter from a control that has no use for it.
void pressFocusedButtonsWithEnter(QWidget& window);

// Enter in `source` presses `button`: a field whose Enter means a button of its own, or a window
// that is not a dialog, for its default button.
void pressWithEnter(QWidget& source, QAbstractButton& button);

} // namespace vexo::pages
