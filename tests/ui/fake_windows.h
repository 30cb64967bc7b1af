// Fake widgets for the window logic: each records what the logic shows and does.
#pragma once

#include "ui/display_window.h"
#include "ui/list_window.h"
#include "ui/main_window.h"
#include "ui/url_window.h"
#include "ui/window_system.h"

#include <map>
#include <string>
#include <vector>

namespace quodlet::ui {

// FakeMain stands in for both the main window and the window system; each override stores its
// argument in a public field (or sets a flag), so a test drives the window logic and then reads
// back what it showed, focused or asked for.
class FakeMain : public MainWindowView, public WindowSystem {
 public:
  void SetTitle(const std::u16string& t) override { title = t; }
  void SetResultItems(const std::vector<std::u16string>& items) override { results = items; }
  void SetDirectoryItems(const std::vector<std::u16string>& items) override { dir = items; }
  // Keeps the selected index alongside the items, so a test can check both from one call.
  void SetPathItems(const std::vector<std::u16string>& items, int selected) override {
    paths = items;
    path_selected = selected;
  }
  void SetBanner(const std::u16string& text) override { banner = text; }
  void HideBanners() override { banner_hidden = true; }
  std::u16string InputText() override { return input; }
  void SetInputText(const std::u16string& text) override { input = text; }
  // Focus is recorded as a plain word ("input" or "paths"), which tests compare as a string.
  void FocusInputBox() override { focus = "input"; }
  void FocusPathList() override { focus = "paths"; }
  void ApplyMenuState(const MenuState& m) override { menus = m; }
  // Fonts are accepted and dropped; nothing about them can be checked through this fake.
  void ApplyFonts(const core::FontSetting&, const core::FontSetting&) override {}

  void ShowWindow(WindowId id) override { visible[id] = true; }
  void HideWindow(WindowId id) override { visible[id] = false; }
  void FocusWindow(WindowId id) override { focused = id; }
  // Gives no geometry for a window until SetGeometry has stored one for that id, so the logic's
  // "no saved position" path is what a fresh fake exercises.
  std::optional<core::TwipsRect> Geometry(WindowId id) override {
    auto it = geometry.find(id);
    return it == geometry.end() ? std::nullopt : std::optional(it->second);
  }
  void SetGeometry(WindowId id, const core::TwipsRect& r) override { geometry[id] = r; }
  // One minimized flag serves every window id, and SetNormalState clears it whichever id it is
  // given.
  bool IsMinimized(WindowId) override { return minimized; }
  void SetNormalState(WindowId) override { minimized = false; }
  void Quit() override { quit = true; }

  std::u16string title, banner, input;
  bool banner_hidden = false;
  std::vector<std::u16string> results, dir, paths;
  // Stays -2 until SetPathItems is called.
  int path_selected = -2;
  std::string focus;
  MenuState menus;
  std::map<WindowId, bool> visible;
  std::map<WindowId, core::TwipsRect> geometry;
  // Holds WindowId::Jquick until FocusWindow is first called.
  WindowId focused = WindowId::Jquick;
  bool minimized = false;
  bool quit = false;
};

// SetTexts replaces all four texts at once, while AppendBody only extends body.
class FakeDisplay : public DisplayWindowView {
 public:
  void SetTexts(const std::u16string& t, const std::u16string& y, const std::u16string& s,
                const std::u16string& b) override {
    title = t;
    yomi = y;
    sub = s;
    body = b;
  }
  void AppendBody(const std::u16string& text) override { body += text; }
  void SetPanels(const StatusPanels& p) override { panels = p; }
  // All four fonts are ignored, as in FakeMain.
  void ApplyFonts(const core::FontSetting&, const core::FontSetting&, const core::FontSetting&,
                  const core::FontSetting&) override {}
  std::u16string title, yomi, sub, body;
  StatusPanels panels;
};

// Keeps only the latest rows, sort check and font, each overwritten by the next call.
class FakeList : public ListWindowView {
 public:
  void SetRows(const std::vector<std::u16string>& r) override { rows = r; }
  void SetSortChecks(bool s) override { sorted_checked = s; }
  void ApplyFont(const core::FontSetting& f) override { font = f; }
  std::vector<std::u16string> rows;
  bool sorted_checked = false;
  core::FontSetting font;
};

// Keeps only the latest node list and font, each overwritten by the next call.
class FakeTree : public UrlWindowView {
 public:
  void SetNodes(const std::vector<UrlNode>& n) override { nodes = n; }
  void ApplyFont(const core::FontSetting& f) override { font = f; }
  std::vector<UrlNode> nodes;
  core::FontSetting font;
};

}  // namespace quodlet::ui
