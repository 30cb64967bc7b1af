// The program's modal dialogs, and what closing the options dialog changes in the other
// windows, as the window logic asks for them. The Qt program implements it; tests use a fake.
#pragma once

#include "present/clip_manager.h"
#include "settings/settings.h"

namespace quodlet::ui {

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // The clip manager on `options`; true, with the edits in `options`, when its action button
  // was pressed.
  virtual bool RunClipManager(settings::ClipOptions& options, present::ClipAction action) = 0;
  // The options dialog; returns when it has been closed.
  virtual void RunOptionsDialog() = 0;
  // Empties the display window (the entry is shown again by the next opening).
  virtual void ClearDisplayWindow() = 0;
  // Lists the display history again after its size or its entries changed.
  virtual void RefreshHistoryWindow() = 0;
  // The font settings and the sort settings to every window that exists.
  virtual void ApplyFontsAndSortToAllWindows() = 0;
};

}  // namespace quodlet::ui
