// What the related-words and history windows share: two lists of the same lines, one in the
// order they were added (each line with its mark) and one sorted, of which the window shows one
// by a sort setting; a pop-up menu that switches between them; choosing a line; the keys every
// window shares; placement, font and closing.
#pragma once

#include "dict/tables.h"
#include "ui/application.h"
#include "ui/keys.h"
#include "ui/main_window.h"
#include "ui/window_system.h"

#include <string>
#include <vector>

namespace quodlet::ui {

// One line in both of its forms.
struct ListLine {
  std::u16string shown;        // in the list in added order
  std::u16string sorted;       // in the sorted list
  dict::NodeNo directory = 0;  // a directory line's node
  bool operator==(const ListLine&) const = default;
};

// The lines of the sorted list: their sorted forms in the order of the lists shown to the user
// (letter case, width and kana type ignored), equal texts in the order added.
std::vector<ListLine> SortedLines(std::vector<ListLine> lines);
// The texts of one list.
std::vector<std::u16string> ShownTexts(const std::vector<ListLine>& lines, bool sorted);

class ListWindowView {
 public:
  virtual ~ListWindowView() = default;
  // The lines of the visible list.
  virtual void SetRows(const std::vector<std::u16string>& rows) = 0;
  // The pop-up's check marks: "並び替える" when sorted, "並び替えない" otherwise.
  virtual void SetSortChecks(bool sorted) = 0;
  virtual void ApplyFont(const core::FontSetting& font) = 0;
};

class ListWindow {
 public:
  ListWindow(Application& app, ListWindowView& view, WindowSystem& windows, MainWindow& main,
             WindowId id);
  virtual ~ListWindow() = default;

  // At start-up: place, font, sort setting, lines; the window stays hidden.
  virtual void Load();
  // Rebuilds both lists (goKnr, goLog).
  virtual void Refresh() = 0;
  // Shows the list that the sort setting chooses and sets the pop-up's marks (SortSet).
  void ApplySortSetting();
  // Applies the window's font setting to its list.
  void ApplyFonts();

  // The widget's events. `row` is a line of the visible list, -1 for none.
  void Choose(int row);
  // The pop-up's "並び替える" (true) and "並び替えない" (false).
  void ChooseSort(bool sorted);
  // A key in the window (seen before the list) or its list; true when used up.
  bool HandleKey(const KeyPress& key, int row);
  void Closed();

  bool sorted() const;
  const std::vector<ListLine>& lines(bool sorted) const { return sorted ? sorted_ : unsorted_; }
  // The visible list's texts.
  std::vector<std::u16string> rows() const { return ShownTexts(lines(sorted()), sorted()); }

 protected:
  // Both lists from the lines in added order; the view shows the visible one.
  void SetLines(std::vector<ListLine> lines);
  virtual bool& SortSetting() const = 0;
  virtual settings::FontId FontOf() const = 0;
  // Opens what a line stands for; `from_sorted` when it is a line of the sorted list.
  virtual void Open(const ListLine& line, bool from_sorted) = 0;
  // Keys of this window beyond the shared ones, before them; true when used up.
  virtual bool OwnKey(const KeyPress& key) { return (void)key, false; }

  Application& app_;
  ListWindowView& view_;
  WindowSystem& windows_;
  MainWindow& main_;
  const WindowId id_;

 private:
  std::vector<ListLine> unsorted_;
  std::vector<ListLine> sorted_;
  bool busy_ = false;
};

}  // namespace quodlet::ui
