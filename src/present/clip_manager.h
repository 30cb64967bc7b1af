// The clip manager: one set of clip options edited in a modal dialog, for one copy of the entry
// shown ("コピー実行") or for the options dialog's working copy ("OK").
#pragma once

#include "settings/settings.h"

#include <string_view>

namespace quodlet::present {

// What the dialog's action button does, and so its caption.
enum class ClipAction { kCopy, kConfirm };
std::u16string_view ClipActionCaption(ClipAction action);

class ClipManagerView {
 public:
  virtual ~ClipManagerView() = default;
  // Every control from the options; the indent choice is disabled while the source-text form
  // is ticked.
  virtual void Show(const settings::ClipOptions& options, std::u16string_view action_caption,
                    bool indent_enabled) = 0;
  virtual void SetIndentEnabled(bool enabled) = 0;
  // Shows the dialog and returns when it has been closed.
  virtual void RunModal() = 0;
  virtual void Close() = 0;
};

class ClipManager {
 public:
  explicit ClipManager(ClipManagerView& view) : view_(view) {}

  // Edits `options` in the dialog; true, with the edits in `options`, when the action button
  // was pressed. Cancelling leaves `options` as it was.
  bool Edit(settings::ClipOptions& options, ClipAction action);

  // The dialog's events.
  void SourceFormToggled(bool ticked);
  // The action button, with every control's value.
  void Confirm(const settings::ClipOptions& controls);
  void Cancel();

  const settings::ClipOptions& working() const { return working_; }

 private:
  ClipManagerView& view_;
  settings::ClipOptions working_;
  bool confirmed_ = false;
};

}  // namespace quodlet::present
