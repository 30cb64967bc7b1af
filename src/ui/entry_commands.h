// The commands on the entry shown that the main and display windows share: copying it, through
// the clip manager or not, and printing it.
#pragma once

#include "ui/application.h"
#include "ui/dialog_host.h"

namespace quodlet::ui {

bool HasShownEntry(const Application& app);
// The entry in the clipboard layout of `options`.
void CopyShownEntry(Application& app, const settings::ClipOptions& options);
// The section's clip options edited in the clip manager for this copy only; copied when its
// "コピー実行" was pressed.
void CopyShownEntryWithClipManager(Application& app, DialogHost& dialogs);
// Asks, prints through the printer's dialog and says when it is done.
void PrintShownEntry(Application& app);

}  // namespace quodlet::ui
