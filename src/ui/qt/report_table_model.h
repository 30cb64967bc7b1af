// The dictionary data window's rows as a table: the eight columns with their captions, texts to
// show and keys to sort by (numbers for the size, the date itself for the date).
#pragma once

#include "dict/dictionary_report.h"

#include <QAbstractTableModel>

#include <vector>

namespace quodlet::qt {

class ReportTableModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;
  static constexpr int kSortRole = Qt::UserRole;
  static constexpr int kKeyRole = Qt::UserRole + 1;

  void SetRows(std::vector<dict::ReportRow> rows);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<dict::ReportRow> rows_;
};

}  // namespace quodlet::qt
