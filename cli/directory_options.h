// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "environment.h"
#include "machine.h"
#include "options.h"
#include "vexo_settings.h"

namespace vexo::cli {

// The directory fields of a run: as the options give them; with none given, those the wizard last
// confirmed, else the best install found, else the wizard's defaults.
EnteredDirectories directoryFields(const Options& o, const Environment& env,
                                   const VexoSettings& settings, Machine& machine);

} // namespace vexo::cli
