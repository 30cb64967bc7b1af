/*
 * Fills the display window from the presenter's display state and handles its menu, panels and
 * keys. ShowDisplayState builds the body from the main text plus whichever column and examples
 * parts the active section shows, sets the status panels and enables the main window's entry
 * commands; Clear undoes all three. body_ mirrors the body box, so PanelClicked can append a
 * hidden part to both. Copying, the clip manager and printing go through the shared entry
 * commands, and the clip manager also needs the DialogHost given to set_dialogs.
 */
#include "ui/display_window.h"

#include "core/helpers.h"
#include "ui/entry_commands.h"
#include "ui/shared_keys.h"
#include "ui/sub_window.h"

namespace quodlet::ui {

DisplayWindow::DisplayWindow(Application& app, DisplayWindowView& view, WindowSystem& windows,
                             MainWindow& main)
    : app_(app), view_(view), windows_(windows), main_(main) {}

void DisplayWindow::ShowDisplayState() {
  const present::DisplayState& d = app_.presenter.display();
  const settings::SectionSettings& s = app_.settings.Active();
  const dict::Glossary& g = app_.glossary;
  // DispColumn and DispYourei join the body here only when the section shows them; otherwise they
  // stay in the display state for PanelClicked.
  body_ = d.DispBody;
  if (!d.DispColumn.empty() && s.ViewColumn) body_ += d.DispColumn;
  if (!d.DispYourei.empty() && s.ViewYourei) body_ += d.DispYourei;
  view_.SetTexts(d.DispTitle, d.DispYomi, d.DispSub, body_);
  // The panels are reset first, so a display state with no valid group number leaves the title
  // panel empty.
  panels_ = StatusPanels{};
  // Group and file numbers are 1-based. With no matching file the title still shows the folder or
  // group name followed by a slash; NameEng chooses folder and DicName over GroupName and NameJ.
  if (d.DispGroupNo >= 1 && d.DispGroupNo <= g.GroupCount()) {
    const dict::DictGroup& group = g.Group(d.DispGroupNo);
    const dict::DictFile* file = d.DispDicNo >= 1 && d.DispDicNo <= group.Dicts.size()
                                     ? &group.Dicts[d.DispDicNo - 1]
                                     : nullptr;
    panels_.title = s.NameEng ? group.Folder + u"/" + (file ? file->DicName : u"")
                              : group.GroupName + u"/" + (file ? file->NameJ : u"");
  }
  // Each count panel is its label, a space and the number; for example, three entries in DougiList
  // give "類 3".
  panels_.dougi = u"類 " + core::ToText(static_cast<long long>(d.DougiList.size()));
  panels_.taigi = u"対 " + core::ToText(static_cast<long long>(d.TaigiList.size()));
  panels_.url = u"U " + core::ToText(d.UrlCount);
  panels_.plug = u"P " + core::ToText(static_cast<long long>(d.PlugList.size()));
  panels_.column_enabled = d.HasColumn;
  panels_.yourei_enabled = d.HasYourei;
  view_.SetPanels(panels_);
  main_.SetEntryCommandsEnabled(true);
}

void DisplayWindow::Clear() {
  body_.clear();
  view_.SetTexts(u"", u"", u"", u"");
  panels_ = StatusPanels{};
  view_.SetPanels(panels_);
  main_.SetEntryCommandsEnabled(false);
}

void DisplayWindow::ApplyFonts() {
  const settings::Settings& s = app_.settings;
  view_.ApplyFonts(s.Font(settings::FontId::DispA), s.Font(settings::FontId::DispYomi),
                   s.Font(settings::FontId::DispB), s.Font(settings::FontId::DispC));
}

void DisplayWindow::PanelClicked(std::u16string_view key) {
  present::DisplayState& d = app_.presenter.display();
  const settings::SectionSettings& s = app_.settings.Active();
  // A part that is not shown by itself is added once; a second click adds nothing.
  std::u16string* part = nullptr;
  // A part the section already shows is in the body, so only a hidden part is appended. Clearing
  // it in the display state after the append is what leaves nothing for a second click.
  if (key == u"column" && !s.ViewColumn)
    part = &d.DispColumn;
  else if (key == u"yourei" && !s.ViewYourei)
    part = &d.DispYourei;
  if (!part) return;
  body_ += *part;
  view_.AppendBody(*part);
  part->clear();
}

DisplayPopup DisplayWindow::PreparePopup(bool has_selection) const {
  const present::ViewLog& log = app_.presenter.view_log();
  DisplayPopup p;
  // pos 0 means the log is empty. Positions are 1-based, so back needs pos above 1 and forward
  // needs pos below last().
  if (log.pos != 0) {
    p.forward_enabled = log.pos < log.last();
    p.back_enabled = log.pos > 1;
  }
  // Each caption carries the key of the neighbouring log entry after a tab; at pos 2, for example,
  // the back caption shows keys[1].
  if (p.forward_enabled) p.forward_caption = u"進む\t" + log.keys[log.pos + 1];
  if (p.back_enabled) p.back_caption = u"戻る\t" + log.keys[log.pos - 1];
  const bool entry = HasShownEntry(app_);
  p.print_enabled = entry;
  // The clip manager item also needs a dialog host from set_dialogs.
  p.clip_manager_enabled = entry && dialogs_;
  p.copy_enabled = entry;
  p.search_selection_enabled = has_selection;
  p.copy_selection_enabled = has_selection;
  return p;
}

void DisplayWindow::CopySelection(const std::u16string& text) {
  app_.platform.SetClipboardText(text);
}

void DisplayWindow::SearchSelection(const std::u16string& text) {
  main_.PutInInputBox(text, true);
}

void DisplayWindow::CopyExplanation() {
  CopyShownEntry(app_, app_.settings.Active().Clip);
}

void DisplayWindow::OpenClipManager() {
  if (dialogs_) CopyShownEntryWithClipManager(app_, *dialogs_);
}

void DisplayWindow::Print() {
  PrintShownEntry(app_);
}

bool DisplayWindow::HandleKey(const KeyPress& key) {
  if (key.Is('C', true)) return false;  // the boxes copy their selection
  if (key.Is('L', true)) {
    CopyExplanation();
    return true;
  }
  if (key.Is('P', true)) {
    Print();
    return true;
  }
  if (key.Is('M', true)) {
    OpenClipManager();
    return true;
  }
  // Backspace steps back in the view log and still goes on to the shared keys.
  if (key.Is(Key::kBackspace)) app_.presenter.LogStep(-1);
  SharedKeys(app_, main_, windows_).Handle(WindowId::Disp, key);
  // The boxes are read-only: only modifiers, Esc, paging and cursor keys, Insert, Help and
  // Num Lock reach them.
  const int c = CodeOf(key.key);
  const bool passes = (c >= 16 && c <= 27) || (c >= 33 && c <= 45) || c == 47 || c == 144;
  // Every key outside these codes is reported as used up, so typing never reaches the boxes. The
  // shared keys above have already seen every key either way.
  return !passes;
}

void DisplayWindow::Closed() {
  CloseSubWindow(app_, windows_, main_, WindowId::Disp);
}

}  // namespace quodlet::ui
