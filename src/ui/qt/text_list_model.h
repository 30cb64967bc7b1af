// A list of texts for a list view, read from the rows the window logic hands over; a million
// rows cost two buffers and no widgets. The rows are kept packed: the result list hands over its
// whole list at every batch of hits.
#pragma once

#include "ui/packed_texts.h"

#include <QAbstractListModel>

#include <string>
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
  ui::PackedTexts rows_;
};

}  // namespace quodlet::qt
