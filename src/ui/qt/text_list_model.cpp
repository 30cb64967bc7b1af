#include "ui/qt/text_list_model.h"

#include "core/qt/qt_text.h"

namespace quodlet::qt {

void TextListModel::SetRows(std::vector<std::u16string> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int TextListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  if (role == Qt::DisplayRole) return Text(index.row());
  if (role == Qt::ToolTipRole) return PlainToolTip(Text(index.row()));
  return {};
}

QString TextListModel::Text(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? Shown(rows_[row]) : QString();
}

}  // namespace quodlet::qt
