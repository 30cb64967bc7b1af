/*
 * Builds the URL window's node tree from the shown entry and answers the tree widget's events by
 * index into that list. Refresh replaces nodes_ wholesale before handing it to the view, so widget
 * indices refer to the latest build. Every event goes through NodeAt, which turns an out-of-range
 * index into no node. Opening is decided by DecideOpen, given the settings and folders gathered by
 * OpenContextOf.
 */
#include "ui/url_window.h"

#include "ui/shared_keys.h"
#include "ui/sub_window.h"

namespace quodlet::ui {
namespace {

std::u16string NodeKey(char16_t letter, size_t position) {
  std::u16string number = core::ToText(static_cast<long long>(position));
  // Pads to three digits: position 7 gives "U007", while 1234 stays "P1234".
  if (number.size() < 3) number.insert(0, 3 - number.size(), u'0');
  return letter + number;
}

}  // namespace

std::vector<UrlNode> BuildUrlTree(const present::DisplayState& d) {
  std::vector<UrlNode> nodes;
  nodes.push_back({u"RT", u"", d.DispTitle});
  std::u16string current = u"RT";
  // Counting from 1 keeps keys matching UrlList places; skipped lines still use up their number.
  for (size_t c = 1; c <= d.UrlList.size(); ++c) {
    const std::u16string& line = d.UrlList[c - 1];
    if (line.empty()) continue;
    if (line[0] == u'▼') {
      // This heading becomes the parent of the links after it until the next heading.
      current = NodeKey(u'S', c);
      nodes.push_back({current, u"RT", line.substr(1)});
    } else if (line[0] == u'▽') {
      nodes.push_back({NodeKey(u'U', c), current, line.substr(1)});
    }
  }
  for (size_t p = 1; p <= d.PlugList.size(); ++p)
    nodes.push_back({NodeKey(u'P', p), u"RT", d.PlugList[p - 1]});
  return nodes;
}

OpenContext OpenContextOf(const Application& app) {
  const dict::Glossary& g = app.glossary;
  const uint16_t group = app.presenter.display().DispGroupNo;
  return OpenContext{app.settings,
                     group >= 1 && group <= g.GroupCount() ? g.Group(group).Folder : u"",
                     app.working_folder};
}

void UrlWindow::Load() {
  PlaceSubWindow(app_, windows_, WindowId::Url);
  ApplyFonts();
  // The tree is built for the first entry shown; until then there is nothing to list.
  nodes_.clear();
  view_.SetNodes(nodes_);
}

void UrlWindow::Refresh() {
  nodes_ = BuildUrlTree(app_.presenter.display());
  view_.SetNodes(nodes_);
}

void UrlWindow::ApplyFonts() {
  view_.ApplyFont(app_.settings.Font(settings::FontId::Url));
}

const UrlNode* UrlWindow::NodeAt(int node) const {
  return node >= 0 && node < static_cast<int>(nodes_.size()) ? &nodes_[node] : nullptr;
}

int UrlWindow::IndexOf(std::u16string_view key) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

UrlPopup UrlWindow::PreparePopup(int node) const {
  const UrlNode* n = NodeAt(node);
  // No node gives kind 0, so both popup flags stay false.
  const char16_t kind = n ? n->key[0] : 0;
  const settings::Settings& s = app_.settings;
  UrlPopup p;
  p.open_enabled = kind == u'U' || kind == u'P';
  p.association_default = (kind == u'U' && s.UrlOpen == 0) || (kind == u'P' && s.PluginOpen != 1);
  return p;
}

void UrlWindow::Copy(int node) {
  if (const UrlNode* n = NodeAt(node)) {
    app_.platform.SetClipboardText(std::u16string(TargetOf(n->text)));
  }
}

OpenAction UrlWindow::Decide(int node, OpenWith how) const {
  const UrlNode* n = NodeAt(node);
  return n ? DecideOpen(n->key, n->text, how, OpenContextOf(app_)) : OpenAction{};
}

void UrlWindow::Open(int node, OpenWith how) {
  CarryOut(Decide(node, how), app_.platform);
}

void UrlWindow::DoubleClick(int node) {
  const UrlNode* n = NodeAt(node);
  if (!n) return;
  // The settings may give no way to open a node on double click, and then nothing opens.
  if (std::optional<OpenWith> how = DoubleClickOpenWith(n->key, app_.settings)) Open(node, *how);
}

bool UrlWindow::HandleKey(const KeyPress& key) {
  // Backspace steps back like Alt+Left, checked before the shared keys.
  if (key.Is(Key::kBackspace)) {
    app_.presenter.LogStep(-1);
    main_.RefreshMenus();
    return true;
  }
  return SharedKeys(app_, main_, windows_).Handle(WindowId::Url, key);
}

void UrlWindow::Closed() {
  CloseSubWindow(app_, windows_, main_, WindowId::Url);
}

}  // namespace quodlet::ui
