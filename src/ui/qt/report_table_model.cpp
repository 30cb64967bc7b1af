/*
 * Serves dictionary report rows to Qt views as a flat table. SetRows replaces the whole list
 * inside a model reset. data answers each role from the row and the column. Under kSortRole the
 * size and date columns give numbers instead of text, and kKeyRole gives each row's key.
 */
#include "ui/qt/report_table_model.h"

#include "core/qt/qt_text.h"

namespace quodlet::qt {

void ReportTableModel::SetRows(std::vector<dict::ReportRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows, so a valid parent yields none.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : dict::kReportColumnCount;
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const dict::ReportRow& row = rows_[index.row()];
  const auto column = static_cast<dict::ReportColumn>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return Shown(row.Text(column));
    case Qt::ToolTipRole:
      return PlainToolTip(Shown(row.Text(column)));
    case Qt::TextAlignmentRole:
      if (column == dict::ReportColumn::ByteSuu)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case kSortRole:
      // Numbers compare as numbers under kSortRole, so a 9-byte entry sorts before a 10-byte one,
      // where text would put "10" first.
      if (column == dict::ReportColumn::ByteSuu)
        return QVariant::fromValue<qulonglong>(row.ByteSuu);
      if (column == dict::ReportColumn::Day) return QVariant::fromValue<qlonglong>(row.Day.seconds);
      return Q(row.Text(column));
    case kKeyRole:
      return Q(row.Key);
    default:
      return {};
  }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= dict::kReportColumnCount) {
    return {};
  }
  return Q(dict::ReportColumnCaption(static_cast<dict::ReportColumn>(section)));
}

}  // namespace quodlet::qt
