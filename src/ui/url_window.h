// The URL/plug-in window's logic: the tree of the shown entry's links under their
// headings and its plug-in files, and copying or opening what a node names.
#pragma once

#include "present/display_state.h"
#include "ui/application.h"
#include "ui/keys.h"
#include "ui/main_window.h"
#include "ui/opening.h"
#include "ui/window_system.h"

#include <string>
#include <vector>

namespace quodlet::ui {

// One node of the tree: "RT" the root, "S001" a heading, "U002" a link, "P001" a plug-in.
struct UrlNode {
  std::u16string key;
  std::u16string parent;  // empty for the root
  std::u16string text;
  bool operator==(const UrlNode&) const = default;
};

// goUrl's tree in display order (each node after its parent and the nodes before it): the
// root with the shown title; each "▼" line a heading under the root and each "▽" line a link
// under the heading above it (the root before the first), numbered by their place in UrlList;
// each plug-in under the root, numbered by its place in PlugList.
std::vector<UrlNode> BuildUrlTree(const present::DisplayState& d);

// The opening rules' view of the program: its settings, the shown entry's group folder and the
// working folder.
OpenContext OpenContextOf(const Application& app);

// The pop-up menu as it opens for a node.
struct UrlPopup {
  bool open_enabled = false;         // "関連付けで開く(&O)" and "ツールで開く(&T)"
  bool association_default = false;  // the bold item; otherwise "ツールで開く(&T)"
  bool operator==(const UrlPopup&) const = default;
};

class UrlWindowView {
 public:
  virtual ~UrlWindowView() = default;
  // The whole tree, expanded, with the root selected.
  virtual void SetNodes(const std::vector<UrlNode>& nodes) = 0;
  virtual void ApplyFont(const core::FontSetting& font) = 0;
};

class UrlWindow {
 public:
  UrlWindow(Application& app, UrlWindowView& view, WindowSystem& windows, MainWindow& main)
      : app_(app), view_(view), windows_(windows), main_(main) {}

  // At start-up: place, font, the (empty) tree; the window stays hidden.
  void Load();
  // Rebuilds the tree from the entry shown (goUrl).
  void Refresh();
  // Applies the window's font setting to its tree.
  void ApplyFonts();

  // The widget's events; `node` is an index into nodes(), -1 for none.
  UrlPopup PreparePopup(int node) const;
  void Copy(int node);
  void Open(int node, OpenWith how);
  void DoubleClick(int node);
  // What opening the node would do, without doing it.
  OpenAction Decide(int node, OpenWith how) const;
  // A key in the window, seen before the tree; true when used up.
  bool HandleKey(const KeyPress& key);
  void Closed();

  const std::vector<UrlNode>& nodes() const { return nodes_; }
  // The index of the node with this key, -1 when there is none.
  int IndexOf(std::u16string_view key) const;

 private:
  const UrlNode* NodeAt(int node) const;

  Application& app_;
  UrlWindowView& view_;
  WindowSystem& windows_;
  MainWindow& main_;
  std::vector<UrlNode> nodes_;
};

}  // namespace quodlet::ui
