// The dictionary data window: the glossary's title and date, its totals, the DIC files as a
// sortable table, and the totals of the selected rows.
#pragma once

#include "ui/dictionary_data_window.h"

#include <QWidget>

#include <array>

class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace quodlet::qt {

class ReportTableModel;

class DictionaryDataWidget : public QWidget, public ui::DictionaryDataView {
 public:
  DictionaryDataWidget();
  void set_logic(ui::DictionaryDataWindow* logic) { logic_ = logic; }

  void SetHeader(const std::u16string& title, const std::u16string& day) override;
  void SetRows(const std::vector<dict::ReportRow>& rows) override;
  void SetTotals(const ui::DataTotalsText& totals) override;
  void SetProblemText(const std::u16string& text) override;

  QLabel* title_label() const { return title_; }
  QLabel* day_label() const { return day_; }
  // Values: 0 to 3 the glossary's groups, files, headwords, bytes; 4 to 6 the selection's files,
  // headwords, bytes.
  QLabel* value_label(int index) const { return values_[index]; }
  QLabel* problem_label() const { return problem_; }
  QTableView* table() const { return table_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SelectionChanged();

  ui::DictionaryDataWindow* logic_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* day_ = nullptr;
  std::array<QLabel*, 7> values_{};
  QLabel* problem_ = nullptr;
  QTableView* table_ = nullptr;
  ReportTableModel* rows_ = nullptr;
  QSortFilterProxyModel* sorted_ = nullptr;
};

}  // namespace quodlet::qt
