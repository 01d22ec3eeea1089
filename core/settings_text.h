// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"
#include "vexo_settings.h"

#include <string_view>

namespace vexo {

// Reads the settings from the text of vexo.ini, `fileName` naming it in messages. The file is an
// INI file as QSettings writes it; other sections and keys are ignored. A value is taken only when
// every INI reader reads it as written (settings_value.h); one that such a reader would cut or
// change is refused with the file, the line and the key, as is a key given twice.
Result<VexoSettings> settingsFromText(std::string_view text, std::string_view fileName);

} // namespace vexo
