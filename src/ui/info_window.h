// The information window: a list of help-text excerpts and the chosen one in a read-only text
// box. The list is built when the window is first shown (or F1 asks for it), from the ManualDat
// entries whose file exists.
#pragma once

#include "ui/application.h"
#include "ui/help_excerpts.h"
#include "ui/keys.h"
#include "ui/main_window.h"
#include "ui/window_system.h"

#include <memory>
#include <string>
#include <vector>

namespace quodlet::ui {

class InfoWindowView {
 public:
  virtual ~InfoWindowView() = default;
  virtual void SetTitles(const std::vector<std::u16string>& titles) = 0;
  virtual void SelectTitle(int position) = 0;
  virtual void SetText(const std::u16string& text) = 0;
};

class InfoWindow {
 public:
  InfoWindow(Application& app, InfoWindowView& view, WindowSystem& windows, MainWindow& main);
  ~InfoWindow();

  // Once, when the window has been created: its place from w_Jinfo.
  void Load();
  // The window was shown or became active: the list is built the first time, showing its first
  // excerpt.
  void Activated();
  // Selects a list position and shows its excerpt. A file that has gone since the list was
  // built leaves the text as it was.
  void ShowExcerpt(int position);
  // F1 and "クオドレのヘルプ": the window shown on the first excerpt.
  void OpenHelp();
  bool HandleKey(const KeyPress& key);
  void Closed();

  // The smallest size the window may take (width and height, twips).
  static core::TwipsRect MinimumSize() { return {0, 0, 1200, 1600}; }

  // The list, built on first use.
  const HelpExcerpts& excerpts();
  const std::u16string& text() const { return text_; }
  int position() const { return position_; }

 private:
  // True when the list was (re)built now.
  bool BuildList();

  Application& app_;
  InfoWindowView& view_;
  WindowSystem& windows_;
  MainWindow& main_;
  std::unique_ptr<HelpExcerpts> excerpts_;
  std::vector<settings::ManualEntry> listed_from_;  // the entries the list was built from
  std::u16string text_;
  int position_ = -1;
};

}  // namespace quodlet::ui
