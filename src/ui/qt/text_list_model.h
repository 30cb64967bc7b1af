// A list of texts for a list view, read from the rows the window logic hands over; a million
// rows cost two buffers and no widgets. The rows are kept back to back in one string: the
// result list hands over its whole list at every batch of hits, and a copy of hundreds of
// thousands of strings, each its own allocation, cost more than the search.
#pragma once

#include <QAbstractListModel>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quodlet::qt {

class TextListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void SetRows(const std::vector<std::u16string>& rows);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QString Text(int row) const;

 private:
  std::u16string_view Row(size_t row) const;

  std::u16string texts_;
  std::vector<size_t> ends_;  // where each row ends in texts_
};

}  // namespace quodlet::qt
