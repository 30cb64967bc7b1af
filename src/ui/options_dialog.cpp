/*
 * Runs the options dialog over a working copy, form_, which Run fills from the live settings. Each
 * edit from the view changes form_ and calls Show to present it again. Ok writes the copy back
 * with StoreOptionsForm, clears or refreshes the windows the changes touch, saves the settings
 * file and may quit the program; Cancel only closes. ClearHistory, ResetAll and ResetFonts change
 * the live state at once, so Cancel does not undo them. The font target is kept across every
 * re-read, so the chosen font slot stays selected.
 */
#include "ui/options_dialog.h"

#include "core/date_time.h"
#include "core/messages.h"
#include "ui/main_window.h"

#include <algorithm>

namespace quodlet::ui {

using settings::FolderEntryCheck;

OptionsDialog::OptionsDialog(Application& app, OptionsDialogView& view, WindowSystem& windows,
                             DialogHost& dialogs)
    : app_(app), view_(view), windows_(windows), dialogs_(dialogs) {}

void OptionsDialog::Run() {
  // Reading the form overwrites font_target, so the previous choice is saved before the read and
  // restored after it.
  const int target = form_.font_target;
  form_ = settings::ReadOptionsForm(app_.settings);
  form_.font_target = target;
  // The active section and boot mode as they were at opening; Ok compares against them to decide
  // whether to clear the display window and whether to ask before quitting.
  opened_section_ = app_.settings.Active();
  opened_boot_mode_ = app_.settings.BootMode;
  // Show runs before the modal loop so the controls start from the fresh form.
  Show();
  view_.RunModal();
}

void OptionsDialog::SetBootMode(core::BootMode mode) {
  form_.boot_mode = mode;
  Show();
}

void OptionsDialog::SetFlag(OptionFlag flag, bool on) {
  // Every flag changes only form_; nothing reaches the settings before Ok.
  settings::OptionsForm& f = form_;
  switch (flag) {
    case OptionFlag::kViewColumn:
      f.view_column = on;
      break;
    case OptionFlag::kViewYourei:
      f.view_yourei = on;
      break;
    case OptionFlag::kConnectCR:
      f.connect_cr = on;
      break;
    case OptionFlag::kInsertCR:
      f.insert_cr = on;
      break;
    case OptionFlag::kDouon:
      f.douon = on;
      break;
    case OptionFlag::kNameEng:
      f.name_eng = on;
      break;
    case OptionFlag::kBlankAll:
      f.blank_all = on;
      break;
    case OptionFlag::kGrep:
      f.grep = on;
      break;
    case OptionFlag::kGrepMini:
      f.grep_mini = on;
      break;
    case OptionFlag::kSortKanren:
      f.sort_kanren = on;
      break;
    case OptionFlag::kSortHistory:
      f.sort_history = on;
      break;
    case OptionFlag::kKeepHistory:
      f.keep_history = on;
      break;
    case OptionFlag::kMinTray:
      f.min_tray = on;
      break;
    case OptionFlag::kFontBold:
      // Bold and italic apply to the font of the current font target.
      f.font().Bold = on;
      break;
    case OptionFlag::kFontItalic:
      f.font().Italic = on;
      break;
  }
  Show();
  // Glossaries before the second half of 2000 break their lines in ways this option does not
  // expect. A glossary without dates says nothing about its age.
  const core::DateTime newest = app_.glossary.NewestDay;
  // The warning comes only when the box is being ticked, and only for a glossary whose newest date
  // is known and earlier than 1 June 2000. The flag stays set either way.
  if (flag == OptionFlag::kConnectCR && on && !newest.IsZero() &&
      newest < core::MakeDateTime({2000, 6, 1})) {
    app_.platform.MessageOk(std::u16string(core::text::kOldGlossaryWarning));
  }
}

void OptionsDialog::SetPaperIndex(int index) {
  // The list position is offset by kFirstPaperCode and then mapped back to a form index through
  // PaperIndexOf.
  form_.paper_index = settings::PaperIndexOf(settings::kFirstPaperCode + index);
  Show();
}

void OptionsDialog::SetMatchType(core::MatchType type) {
  form_.match_type = type;
  Show();
}

void OptionsDialog::EditHistorySize(std::u16string_view text) {
  // The typed text passes through FilterHistorySizeText, and Show presents the filtered value.
  form_.history_size = settings::FilterHistorySizeText(text);
  Show();
}

void OptionsDialog::ClearHistory() {
  // Empties every key of the display history in the live run state, not in the form, so the
  // clearing stands even if the dialog is cancelled.
  for (std::u16string& key : app_.run.DispHistory)
    key.clear();
  dialogs_.RefreshHistoryWindow();
  app_.platform.MessageOk(std::u16string(core::text::kHistoryCleared));
}

void OptionsDialog::EditClipOptions() {
  settings::ClipOptions clip = form_.clip;
  // The clip manager edits a copy; the copy replaces form_.clip only when the manager returns
  // true.
  if (dialogs_.RunClipManager(clip, present::ClipAction::kConfirm)) form_.clip = clip;
  // The dialog comes back as it does whenever it is activated: every page from the live
  // settings, except the clip choice, which stays with the working copy.
  clip = form_.clip;
  const int target = form_.font_target;
  form_ = settings::ReadOptionsForm(app_.settings);
  form_.clip = clip;
  form_.font_target = target;
  Show();
}

std::vector<std::u16string>& OptionsDialog::Folders(FolderList list) {
  // Both helpers map the list to one of two form fields, so every folder command works the same
  // way for the dictionary list and the plug-in list.
  return list == FolderList::kDictionary ? form_.lexa_folders : form_.plugin_folders;
}

std::u16string& OptionsDialog::FolderText(FolderList list) {
  return list == FolderList::kDictionary ? form_.lexa_folder_text : form_.plugin_folder_text;
}

void OptionsDialog::SetFolderText(FolderList list, std::u16string_view text) {
  // There is no Show here: the form takes the typed text without redrawing.
  FolderText(list) = std::u16string(text);
}

void OptionsDialog::AddFolder(FolderList list) {
  const std::u16string text = FolderText(list);
  std::optional<core::ProblemKind> problem;
  // The text is checked relative to the working folder. An empty entry is ignored without a
  // message.
  switch (settings::CheckFolderEntry(text, app_.working_folder)) {
    case FolderEntryCheck::kOk:
      break;
    case FolderEntryCheck::kEmpty:
      return;
    case FolderEntryCheck::kLineBreak:
      problem = core::ProblemKind::kLineBreakInFolder;
      break;
    case FolderEntryCheck::kNotFound:
      problem = core::ProblemKind::kFolderNotFound;
      break;
    case FolderEntryCheck::kNotAFolder:
      problem = core::ProblemKind::kNotAFolder;
      break;
  }
  if (problem) {
    // The message shows the entry with its line breaks removed.
    app_.platform.MessageOk(core::MessageText({*problem, settings::WithoutLineBreaks(text)}));
    return;
  }
  std::vector<std::u16string>& folders = Folders(list);
  // An entry that is already listed is not added twice; the comparison is exact, as typed.
  if (std::find(folders.begin(), folders.end(), text) == folders.end()) folders.push_back(text);
  Show();
}

void OptionsDialog::DeleteFolder(FolderList list) {
  std::vector<std::u16string>& folders = Folders(list);
  // Removes the first entry equal to the text box. If the box holds text that is not in the list,
  // nothing changes.
  auto it = std::find(folders.begin(), folders.end(), FolderText(list));
  if (it == folders.end()) return;
  folders.erase(it);
  Show();
}

void OptionsDialog::PickFolder(FolderList list, int index) {
  const std::vector<std::u16string>& folders = Folders(list);
  // Out-of-range indexes, such as -1, are ignored.
  if (index < 0 || index >= static_cast<int>(folders.size())) return;
  FolderText(list) = folders[static_cast<size_t>(index)];
  Show();
}

void OptionsDialog::SetPluginOpen(int choice) {
  // An out-of-range choice is clamped: 5 becomes 2 here, and 1 is the top value for the URL choice
  // below.
  form_.plugin_open = std::clamp(choice, 0, 2);
  Show();
}

void OptionsDialog::SetPluginViewer(std::u16string_view text) {
  // Like the folder text, the viewer text goes into the form without a redraw.
  form_.plugin_viewer = std::u16string(text);
}

void OptionsDialog::SetUrlOpen(int choice) {
  form_.url_open = std::clamp(choice, 0, 1);
  Show();
}

void OptionsDialog::SetUrlViewer(std::u16string_view text) {
  form_.url_viewer = std::u16string(text);
}

void OptionsDialog::ChooseFontTarget(int index) {
  // Only targets from 0 to kFontCount - 1 are accepted.
  if (index < 0 || index >= settings::kFontCount) return;
  form_.font_target = index;
  Show();
}

void OptionsDialog::ChooseFontFace(std::u16string_view face) {
  if (face.empty()) return;
  form_.font().Name = settings::WithoutLineBreaks(face);
  Show();
}

void OptionsDialog::EditFontSize(std::u16string_view text) {
  // Text that is not a number leaves the size as it was; Show runs either way. Typed sizes and
  // stepped sizes are both clamped by ClampFontSize.
  if (std::optional<int> n = settings::NumberInBox(text))
    form_.font().Size = settings::ClampFontSize(*n);
  Show();
}

void OptionsDialog::StepFontSize(int step) {
  form_.font().Size = settings::ClampFontSize(form_.font().Size + step);
  Show();
}

void OptionsDialog::ResetAll() {
  if (!app_.platform.MessageYesNo(std::u16string(core::text::kResetAllQuestion))) return;
  // After a Yes, this resets the live settings, then rebuilds the whole form from them, dropping
  // every unsaved edit except the font target.
  settings::ResetSettingsToDefaults(app_.settings, app_.working_folder);
  const int target = form_.font_target;
  form_ = settings::ReadOptionsForm(app_.settings);
  form_.font_target = target;
  Show();
}

void OptionsDialog::ResetFonts() {
  if (!app_.platform.MessageYesNo(std::u16string(core::text::kResetFontsQuestion))) return;
  settings::SetDefaultFonts(app_.settings);
  // Only the fonts part of the form is replaced; other unsaved edits stay.
  form_.fonts = settings::ReadOptionsForm(app_.settings).fonts;
  Show();
}

void OptionsDialog::Ok() {
  settings::Settings& s = app_.settings;
  // Writing back also reports what changed beyond the form itself: whether the display flags
  // changed and whether the history was resized.
  const settings::OptionsStored stored =
      settings::StoreOptionsForm(form_, s, app_.run, app_.working_folder);
  const settings::SectionSettings& now = s.Active();
  const settings::SectionSettings& was = opened_section_;
  // The display window is cleared when StoreOptionsForm reports a display-flag change, or when any
  // of these four flags differs from opening.
  const bool display_changed = stored.display_flags_changed || was.ViewColumn != now.ViewColumn ||
                               was.ViewYourei != now.ViewYourei || was.ConnectCR != now.ConnectCR ||
                               was.InsertCR != now.InsertCR;
  if (display_changed) dialogs_.ClearDisplayWindow();
  if (stored.history_resized) dialogs_.RefreshHistoryWindow();
  // Any result other than Written is reported with the settings file name, and the dialog goes on
  // to close.
  if (SaveSettingsWithLiveWindows(app_, windows_) != settings::SaveResult::Written) {
    app_.platform.MessageOk(
        core::MessageText({core::ProblemKind::kOptionsNotSaved, app_.state.SettingsFileName}));
  }
  // The question is asked only when the boot mode differs from opening. On Yes the dialog closes
  // and the program quits; on No the dialog just closes.
  if (s.BootMode != opened_boot_mode_ &&
      app_.platform.MessageYesNo(std::u16string(core::text::kRestartQuestion))) {
    view_.Close();
    windows_.Quit();
    return;
  }
  view_.Close();
}

void OptionsDialog::Cancel() {
  view_.Close();
}

}  // namespace quodlet::ui
