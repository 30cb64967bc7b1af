// The related-words and history windows: one list view over the rows the logic shows, with a
// pop-up menu that sorts the list or not. Which window it is comes from its logic.
#pragma once

#include "ui/list_window.h"
#include "ui/qt/text_list_model.h"

#include <QWidget>

class QAction;
class QListView;
class QMenu;

namespace quodlet::qt {

class ListWindowWidget : public QWidget, public ui::ListWindowView {
 public:
  // `name` and `list_name` are the window's and the list's object names ("frKnr", "liKnr").
  ListWindowWidget(const char* name, const QString& title, const char* list_name);
  void set_logic(ui::ListWindow* logic) { logic_ = logic; }

  // ListWindowView
  void SetRows(const std::vector<std::u16string>& rows) override;
  void SetSortChecks(bool sorted) override;
  void ApplyFont(const core::FontSetting& font) override;

  // The widgets, for tests and screenshots.
  QListView* list() const { return list_; }
  const TextListModel& rows() const { return *rows_; }
  QMenu* popup() const { return popup_; }
  // 0 "並び替える", 1 "並び替えない".
  QAction* sort_action(int item) const { return sort_[item]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ui::ListWindow* logic_ = nullptr;
  QListView* list_ = nullptr;
  TextListModel* rows_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction* sort_[2] = {};
};

}  // namespace quodlet::qt
