/*
 * Drives the information window. It builds a HelpExcerpts list lazily from the settings' manual
 * entries and the glossary's manual file, hands its titles to the view, and shows one excerpt at a
 * time. Activated, ShowExcerpt and excerpts() each call BuildList first, so after construction
 * they may come in any order. Escape and Closed go through the shared tool-window closing, and
 * other keys go to the shared keys.
 */
#include "ui/info_window.h"

#include "ui/shared_keys.h"
#include "ui/tool_window.h"

namespace quodlet::ui {

InfoWindow::InfoWindow(Application& app, InfoWindowView& view, WindowSystem& windows,
                       MainWindow& main)
    : app_(app), view_(view), windows_(windows), main_(main) {}

InfoWindow::~InfoWindow() = default;

void InfoWindow::Load() {
  PlaceFromRecord(app_, windows_, WindowId::Jinfo, PlacedBy::kWholeRect);
}

bool InfoWindow::BuildList() {
  // Built once; again only when the entries themselves were changed (the options dialog).
  if (excerpts_ && listed_from_ == app_.settings.ManualEntries) return false;
  app_.platform.SetBusyPointer(true);
  listed_from_ = app_.settings.ManualEntries;
  excerpts_ = std::make_unique<HelpExcerpts>(listed_from_, app_.glossary.ManFile,
                                             HelpFolders(app_.settings, app_.working_folder));
  app_.platform.SetBusyPointer(false);
  view_.SetTitles(excerpts_->titles());
  // After a rebuild no title is selected, because an old position may now name another entry.
  position_ = -1;
  return true;
}

const HelpExcerpts& InfoWindow::excerpts() {
  BuildList();
  return *excerpts_;
}

void InfoWindow::Activated() {
  // Only a build shows the first excerpt. A later activation keeps the position and text the user
  // left.
  if (BuildList()) ShowExcerpt(0);
}

void InfoWindow::ShowExcerpt(int position) {
  BuildList();
  // A position outside the list changes nothing. For example, with three titles, position 3
  // returns here.
  if (position < 0 || position >= static_cast<int>(excerpts_->titles().size())) return;
  position_ = position;
  view_.SelectTitle(position);
  std::optional<std::u16string> text = excerpts_->Excerpt(static_cast<size_t>(position));
  // The selection and position_ have already moved, but an unreadable file leaves text_ and the
  // view's text unchanged.
  if (!text) return;
  text_ = std::move(*text);
  view_.SetText(text_);
}

void InfoWindow::OpenHelp() {
  app_.run.Window(WindowId::Jinfo).Shown = true;
  windows_.ShowWindow(WindowId::Jinfo);
  windows_.FocusWindow(WindowId::Jinfo);
  ShowExcerpt(0);
  main_.RefreshMenus();
}

bool InfoWindow::HandleKey(const KeyPress& key) {
  if (key.Is(Key::kEscape)) {
    Closed();
    return true;
  }
  return SharedKeys(app_, main_, windows_).Handle(WindowId::Jinfo, key);
}

void InfoWindow::Closed() {
  CloseToolWindow(app_, windows_, main_, WindowId::Jinfo, PlacedBy::kWholeRect);
}

}  // namespace quodlet::ui
