// A list of texts for a list view, read from the rows the window logic hands over; a million
// rows cost one vector and no widgets.
#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace quodlet::qt {

class TextListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void SetRows(std::vector<std::u16string> rows);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QString Text(int row) const;

 private:
  std::vector<std::u16string> rows_;
};

}  // namespace quodlet::qt
