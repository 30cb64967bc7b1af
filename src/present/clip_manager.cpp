/*
 * Runs the clip options dialog over a working copy. Edit shows the view and blocks in RunModal,
 * during which the view calls Confirm or Cancel. Only a confirmed copy is written back to the
 * caller's options.
 */
#include "present/clip_manager.h"

#include "settings/options_form.h"

#include <algorithm>

namespace quodlet::present {

std::u16string_view ClipActionCaption(ClipAction action) {
  return action == ClipAction::kCopy ? u"コピー実行" : u"OK";
}

bool ClipManager::Edit(settings::ClipOptions& options, ClipAction action) {
  working_ = options;
  confirmed_ = false;
  view_.Show(working_, ClipActionCaption(action), !working_.GenBun);
  view_.RunModal();
  if (confirmed_) options = working_;
  return confirmed_;
}

void ClipManager::SourceFormToggled(bool ticked) {
  view_.SetIndentEnabled(!ticked);
}

void ClipManager::Confirm(const settings::ClipOptions& controls) {
  working_ = controls;
  // The quote prefix goes into quodlet.ini on one line.
  working_.Ref = settings::WithoutLineBreaks(controls.Ref);
  // The indent is kept in 0 to 2, the values the clipboard text turns into an indent; 5 becomes 2.
  working_.Indent = std::clamp(controls.Indent, 0, 2);
  confirmed_ = true;
  view_.Close();
}

void ClipManager::Cancel() {
  confirmed_ = false;
  view_.Close();
}

}  // namespace quodlet::present
