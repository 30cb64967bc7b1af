#include "ui/history_window.h"

namespace quodlet::ui {

std::vector<ListLine> HistoryLines(const std::vector<std::u16string>& history) {
  std::vector<ListLine> lines;
  for (const std::u16string& key : history) {
    if (key.empty()) continue;
    lines.push_back({key, key.substr(1), 0});
  }
  return lines;
}

void HistoryWindow::Refresh() {
  SetLines(HistoryLines(app_.run.DispHistory));
}

void HistoryWindow::Open(const ListLine& line, bool from_sorted) {
  // A sorted line has lost its mark: "・" gives it the history's.
  std::u16string key = from_sorted ? u"・" + line.sorted : line.shown;
  if (size_t arrow = key.find(u" → "); arrow != std::u16string::npos) key.resize(arrow);
  // A key whose entry is gone opens nothing and leaves the history as it is.
  app_.presenter.ShowEntry(key, present::EntryKind::kHistory, 0);
}

bool HistoryWindow::OwnKey(const KeyPress& key) {
  if (!key.Is(Key::kBackspace)) return false;
  app_.presenter.LogStep(-1);
  return true;
}

}  // namespace quodlet::ui
