// The options dialog "クオドレ - 各種設定": a working copy of the settings (settings::OptionsForm)
// edited on six pages and applied to the live settings by "OK", which also writes quodlet.ini
// and, after a change of boot mode, offers to end the program. "キャンセル" drops the copy.
// History clearing and the two reset buttons act on the live settings at once.
#pragma once

#include "settings/options_form.h"
#include "ui/application.h"
#include "ui/dialog_host.h"
#include "ui/window_system.h"

#include <string>

namespace quodlet::ui {

class OptionsDialogView {
 public:
  virtual ~OptionsDialogView() = default;
  // Every control from the form (without calling back into the logic).
  virtual void ShowForm(const settings::OptionsForm& form) = 0;
  // Shows the dialog and returns when it has been closed.
  virtual void RunModal() = 0;
  virtual void Close() = 0;
};

enum class OptionFlag {
  kViewColumn,
  kViewYourei,
  kConnectCR,
  kInsertCR,
  kDouon,
  kNameEng,
  kBlankAll,
  kGrep,
  kGrepMini,
  kSortKanren,
  kSortHistory,
  kKeepHistory,
  kMinTray,
  kFontBold,
  kFontItalic,
};

enum class FolderList { kDictionary, kPlugin };

class OptionsDialog {
 public:
  OptionsDialog(Application& app, OptionsDialogView& view, WindowSystem& windows,
                DialogHost& dialogs);

  // "設定(&R)": the form from the live settings, then the dialog until it is closed.
  void Run();

  // The controls' events.
  void SetBootMode(core::BootMode mode);
  void SetFlag(OptionFlag flag, bool on);
  void SetPaperIndex(int index);
  void SetMatchType(core::MatchType type);
  // The history size as typed; the box then shows what the typing rule leaves of it.
  void EditHistorySize(std::u16string_view text);
  void ClearHistory();
  // "クリップボード出力の設定(&O)": the form's clip options in the clip manager.
  void EditClipOptions();
  void SetFolderText(FolderList list, std::u16string_view text);
  void AddFolder(FolderList list);
  void DeleteFolder(FolderList list);
  // A click on a list entry copies it into the box beside the list.
  void PickFolder(FolderList list, int index);
  void SetPluginOpen(int choice);
  void SetPluginViewer(std::u16string_view text);
  void SetUrlOpen(int choice);
  void SetUrlViewer(std::u16string_view text);
  void ChooseFontTarget(int index);
  void ChooseFontFace(std::u16string_view face);
  // The size box once its editing is done: rounded and kept within 8 to 99; a box without a
  // number shows the size again.
  void EditFontSize(std::u16string_view text);
  // The size's arrows: +1 or -1.
  void StepFontSize(int step);
  void ResetAll();
  void ResetFonts();
  void Ok();
  void Cancel();

  const settings::OptionsForm& form() const { return form_; }

 private:
  void Show() { view_.ShowForm(form_); }
  std::vector<std::u16string>& Folders(FolderList list);
  std::u16string& FolderText(FolderList list);

  Application& app_;
  OptionsDialogView& view_;
  WindowSystem& windows_;
  DialogHost& dialogs_;
  settings::OptionsForm form_;
  // What the settings were when the dialog opened: a reset changes the live settings at once,
  // and what follows "OK" compares with these.
  settings::SectionSettings opened_section_;
  core::BootMode opened_boot_mode_ = core::BootMode::kIndex;
};

}  // namespace quodlet::ui
