// Printing the entry shown: the page as lines with their fonts, handed to the printer.
#pragma once

#include "core/platform.h"
#include "dict/tables.h"
#include "present/display_state.h"
#include "settings/settings.h"

namespace quodlet::present {

// The printed page: a blank line in Arial, the glossary's name, the group and dictionary, the
// edition, a rule, the title one and a half times as large, a blank line and the entry's lines.
core::PrintJob BuildPrintJob(const DisplayState& display, const dict::Glossary& g,
                             const settings::Settings& s);

// Asks first, prints, and says when it is done. False when not printed.
bool PrintEntry(const DisplayState& display, const dict::Glossary& g, const settings::Settings& s,
                core::Platform& platform);

}  // namespace quodlet::present
