/*
 * Implements the entry commands shared by the main and display windows, working on the presenter's
 * display state. Each command does nothing when no entry is shown, which is judged by an empty
 * display title.
 */
#include "ui/entry_commands.h"

#include "present/clipboard_text.h"
#include "present/print_layout.h"

namespace quodlet::ui {

bool HasShownEntry(const Application& app) {
  return !app.presenter.display().DispTitle.empty();
}

void CopyShownEntry(Application& app, const settings::ClipOptions& options) {
  if (!HasShownEntry(app)) return;
  app.platform.SetClipboardText(present::BuildClipText(app.presenter.display(), app.glossary,
                                                       options, app.settings.Active().NameEng));
}

void CopyShownEntryWithClipManager(Application& app, DialogHost& dialogs) {
  if (!HasShownEntry(app)) return;
  // The dialog edits a copy of the section's clip options, so its changes apply to this copy only
  // and never reach the settings.
  settings::ClipOptions options = app.settings.Active().Clip;
  if (dialogs.RunClipManager(options, present::ClipAction::kCopy)) CopyShownEntry(app, options);
}

void PrintShownEntry(Application& app) {
  if (!HasShownEntry(app)) return;
  present::PrintEntry(app.presenter.display(), app.glossary, app.settings, app.platform);
}

}  // namespace quodlet::ui
