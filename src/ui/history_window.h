// The history window's logic: the entry keys of DispHistory, newest first as stored
// (marks included) or sorted without their marks. Choosing one opens that entry again.
#pragma once

#include "ui/list_window.h"

namespace quodlet::ui {

// The window's lines for a history, newest first: each non-empty key, and without its mark.
std::vector<ListLine> HistoryLines(const std::vector<std::u16string>& history);

class HistoryWindow : public ListWindow {
 public:
  HistoryWindow(Application& app, ListWindowView& view, WindowSystem& windows, MainWindow& main)
      : ListWindow(app, view, windows, main, WindowId::History) {}

  void Refresh() override;

 protected:
  bool& SortSetting() const override { return app_.settings.Active().SortHistory; }
  settings::FontId FontOf() const override { return settings::FontId::History; }
  void Open(const ListLine& line, bool from_sorted) override;
  // Backspace steps back before the shared keys.
  bool OwnKey(const KeyPress& key) override;
};

}  // namespace quodlet::ui
