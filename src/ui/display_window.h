// The display window's logic: the four boxes and the status bar filled from the display state,
// the pop-up menu, back and forward, the column and examples panels, and its keys.
#pragma once

#include "ui/application.h"
#include "ui/dialog_host.h"
#include "ui/keys.h"
#include "ui/main_window.h"
#include "ui/window_system.h"

#include <string>

namespace quodlet::ui {

struct StatusPanels {
  std::u16string title;
  std::u16string dougi = u"類";
  std::u16string taigi = u"対";
  std::u16string url = u"U";
  std::u16string plug = u"P";
  bool column_enabled = false;
  bool yourei_enabled = false;
  bool operator==(const StatusPanels&) const = default;
};

struct DisplayPopup {
  bool back_enabled = false;
  bool forward_enabled = false;
  std::u16string back_caption = u"戻る";
  std::u16string forward_caption = u"進む";
  bool print_enabled = false;
  bool copy_enabled = false;
  bool clip_manager_enabled = false;
  bool search_selection_enabled = false;
  bool copy_selection_enabled = false;
};

class DisplayWindowView {
 public:
  virtual ~DisplayWindowView() = default;
  virtual void SetTexts(const std::u16string& title, const std::u16string& yomi,
                        const std::u16string& sub, const std::u16string& body) = 0;
  virtual void AppendBody(const std::u16string& text) = 0;
  virtual void SetPanels(const StatusPanels& panels) = 0;
  virtual void ApplyFonts(const core::FontSetting& title, const core::FontSetting& yomi,
                          const core::FontSetting& sub, const core::FontSetting& body) = 0;
};

class DisplayWindow {
 public:
  DisplayWindow(Application& app, DisplayWindowView& view, WindowSystem& windows, MainWindow& main);
  void set_dialogs(DialogHost* dialogs) { dialogs_ = dialogs; }

  // Shows the display state (after each opening of an entry).
  void ShowDisplayState();
  // Empties the window.
  void Clear();
  void ApplyFonts();

  // A click on a status-bar panel ("column", "yourei", ...).
  void PanelClicked(std::u16string_view key);
  // The pop-up menu's items, set up before it opens.
  DisplayPopup PreparePopup(bool has_selection) const;
  void CopySelection(const std::u16string& text);
  void SearchSelection(const std::u16string& text);
  void Back() { app_.presenter.LogStep(-1); }
  void Forward() { app_.presenter.LogStep(+1); }
  // "説明をコピー(&L)": the entry in the section's clipboard layout.
  void CopyExplanation();
  // "クリップマネージャ(&M)": copied through the clip manager.
  void OpenClipManager();
  // "印刷(&P)"
  void Print();
  // Keys the window sees before its boxes; true when the key is used up.
  bool HandleKey(const KeyPress& key);
  // Closing by the user only hides the window.
  void Closed();

  const StatusPanels& panels() const { return panels_; }
  const std::u16string& body_text() const { return body_; }

 private:
  Application& app_;
  DisplayWindowView& view_;
  WindowSystem& windows_;
  MainWindow& main_;
  DialogHost* dialogs_ = nullptr;
  StatusPanels panels_;
  std::u16string body_;
};

}  // namespace quodlet::ui
