/*
 * Presents packed texts as a Qt list. SetRows rebuilds the packed store inside a model reset, and
 * data and Text read one row at a time, with the same text shown and used as the tooltip.
 */
#include "ui/qt/text_list_model.h"

#include "core/qt/qt_text.h"

namespace quodlet::qt {

void TextListModel::SetRows(const std::vector<std::u16string>& rows) {
  beginResetModel();
  ui::PackedTexts packed;  // a new one, so that a short list does not keep a long one's memory
  packed.AppendAll(rows);
  rows_ = std::move(packed);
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
  // Rows outside the list, such as -1, give an empty string.
  return row >= 0 && row < static_cast<int>(rows_.size()) ? Shown(rows_[static_cast<size_t>(row)])
                                                          : QString();
}

}  // namespace quodlet::qt
