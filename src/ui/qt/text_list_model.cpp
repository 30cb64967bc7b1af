#include "ui/qt/text_list_model.h"

#include "core/qt/qt_text.h"

namespace quodlet::qt {

void TextListModel::SetRows(const std::vector<std::u16string>& rows) {
  beginResetModel();
  size_t units = 0;
  for (const std::u16string& row : rows)
    units += row.size();
  // A much shorter list than the last one does not keep the last one's memory.
  if (texts_.capacity() > 2 * units) std::u16string().swap(texts_);
  if (ends_.capacity() > 2 * rows.size()) std::vector<size_t>().swap(ends_);
  texts_.clear();
  ends_.clear();
  texts_.reserve(units);
  ends_.reserve(rows.size());
  // Sorted rows' texts lie all over memory: each is asked for a few rows ahead.
  for (size_t k = 0; k < rows.size(); ++k) {
    if (k + 8 < rows.size()) __builtin_prefetch(rows[k + 8].data());
    texts_.append(rows[k]);
    ends_.push_back(texts_.size());
  }
  endResetModel();
}

std::u16string_view TextListModel::Row(size_t row) const {
  const size_t begin = row == 0 ? 0 : ends_[row - 1];
  return std::u16string_view(texts_).substr(begin, ends_[row] - begin);
}

int TextListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(ends_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(ends_.size())) return {};
  if (role == Qt::DisplayRole) return Text(index.row());
  if (role == Qt::ToolTipRole) return PlainToolTip(Text(index.row()));
  return {};
}

QString TextListModel::Text(int row) const {
  return row >= 0 && row < static_cast<int>(ends_.size()) ? Shown(Row(static_cast<size_t>(row)))
                                                          : QString();
}

}  // namespace quodlet::qt
