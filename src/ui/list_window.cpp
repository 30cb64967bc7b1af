/*
 * Holds the two line lists behind a ListWindow. SetLines stores the lines in added order along
 * with a stable-sorted copy, and each view update shows whichever list the sort setting picks.
 * Subclasses supply the lines through Refresh, the setting through SortSetting and the action
 * through Open. Choose and HandleKey route the widget's events to them. Load fills the window in a
 * fixed order: placement, font, lines, then the sort setting.
 */
#include "ui/list_window.h"

#include "core/text_fold.h"
#include "ui/shared_keys.h"
#include "ui/sub_window.h"

#include <algorithm>

namespace quodlet::ui {

std::vector<ListLine> SortedLines(std::vector<ListLine> lines) {
  // The sort compares only the sorted forms. stable_sort keeps lines whose sorted forms compare
  // equal in the order they were added.
  std::stable_sort(lines.begin(), lines.end(), [](const ListLine& a, const ListLine& b) {
    return core::ListOrderLess(a.sorted, b.sorted);
  });
  return lines;
}

std::vector<std::u16string> ShownTexts(const std::vector<ListLine>& lines, bool sorted) {
  std::vector<std::u16string> out;
  out.reserve(lines.size());
  for (const ListLine& line : lines)
    out.push_back(sorted ? line.sorted : line.shown);
  return out;
}

ListWindow::ListWindow(Application& app, ListWindowView& view, WindowSystem& windows,
                       MainWindow& main, WindowId id)
    : app_(app), view_(view), windows_(windows), main_(main), id_(id) {}

void ListWindow::Load() {
  PlaceSubWindow(app_, windows_, id_);
  ApplyFonts();
  Refresh();
  ApplySortSetting();
}

bool ListWindow::sorted() const {
  return SortSetting();
}

void ListWindow::ApplySortSetting() {
  view_.SetSortChecks(sorted());
  view_.SetRows(rows());
}

void ListWindow::ApplyFonts() {
  view_.ApplyFont(app_.settings.Font(FontOf()));
}

void ListWindow::SetLines(std::vector<ListLine> lines) {
  // The sorted copy is made before lines is moved into unsorted_. Reversing these two steps would
  // sort a moved-from vector.
  sorted_ = SortedLines(lines);
  unsorted_ = std::move(lines);
  view_.SetRows(rows());
}

void ListWindow::ChooseSort(bool sorted) {
  // SortSetting is a reference into the active settings section, so the choice is stored in the
  // settings, not in the window.
  SortSetting() = sorted;
  ApplySortSetting();
}

void ListWindow::Choose(int row) {
  const std::vector<ListLine>& visible = lines(sorted());
  // busy_ drops a second Choose made while Open is still running. A row of -1, or one past the end
  // of the visible list, is ignored.
  if (busy_ || row < 0 || row >= static_cast<int>(visible.size())) return;
  busy_ = true;
  // Opening refreshes the lists, so the line is taken before.
  const ListLine line = visible[row];
  Open(line, sorted());
  busy_ = false;
}

bool ListWindow::HandleKey(const KeyPress& key, int row) {
  // The subclass's keys come before the shared ones, and menus are refreshed because such a key
  // may have changed state. Right, Space and Enter open the row only when neither handler took the
  // key.
  if (OwnKey(key)) {
    main_.RefreshMenus();
    return true;
  }
  if (SharedKeys(app_, main_, windows_).Handle(id_, key)) return true;
  if (key.Is(Key::kRight) || key.Is(Key::kSpace) || key.Is(Key::kEnter)) {
    Choose(row);
    return true;
  }
  return false;
}

void ListWindow::Closed() {
  CloseSubWindow(app_, windows_, main_, id_);
}

}  // namespace quodlet::ui
