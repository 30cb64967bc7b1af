// The related-words window's logic: for the entry shown, its directories, its
// homonyms (when Douon is on) and its "★" and "◆" paragraphs, in added order with their marks
// or sorted without them. Choosing a directory line lists that directory in the main window;
// any other line opens its entry.
#pragma once

#include "present/display_state.h"
#include "ui/list_window.h"

namespace quodlet::ui {

// The window's lines for a display state, in added order:
//   directory   "←" Name " " Path         / " ←" Name " " Path
//   homonym     "＃" Title " :" Folder     / Title " :" Folder
//   "★", "◆"    the paragraph             / the paragraph without its mark
// Homonyms are the entries of the shown key, less the entry shown, and, when the headword
// opened differs from that key, the entries of the headword in other groups.
std::vector<ListLine> RelatedLines(const dict::Glossary& g, const present::DisplayState& d,
                                   bool homonyms);

class RelatedWindow : public ListWindow {
 public:
  RelatedWindow(Application& app, ListWindowView& view, WindowSystem& windows, MainWindow& main)
      : ListWindow(app, view, windows, main, WindowId::Kanren) {}

  void Refresh() override;

 protected:
  bool& SortSetting() const override { return app_.settings.Active().SortKanren; }
  settings::FontId FontOf() const override { return settings::FontId::Kanren; }
  void Open(const ListLine& line, bool from_sorted) override;
};

}  // namespace quodlet::ui
