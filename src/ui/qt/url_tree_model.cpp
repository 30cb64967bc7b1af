/*
 * Turns a flat node list into a Qt tree. SetNodes links each node to its parent by key and records
 * its row and its children. After that, index, parent and rowCount answer from those tables, and
 * each index's internal id is the node's place in nodes_.
 */
#include "ui/qt/url_tree_model.h"

#include "core/qt/qt_text.h"

namespace quodlet::qt {

void UrlTreeModel::SetNodes(const std::vector<ui::UrlNode>& nodes) {
  beginResetModel();
  nodes_ = nodes;
  const size_t n = nodes_.size();
  parent_.assign(n, -1);
  row_.assign(n, 0);
  children_.assign(n, {});
  top_.clear();
  for (size_t i = 0; i < n; ++i) {
    // A parent is always listed before its children.
    for (size_t p = 0; p < i && !nodes_[i].parent.empty(); ++p) {
      if (nodes_[p].key == nodes_[i].parent) parent_[i] = static_cast<int>(p);
    }
    std::vector<int>& siblings = parent_[i] < 0 ? top_ : children_[parent_[i]];
    row_[i] = static_cast<int>(siblings.size());
    siblings.push_back(static_cast<int>(i));
  }
  endResetModel();
}

int UrlTreeModel::NodeOf(const QModelIndex& index) {
  return index.isValid() ? static_cast<int>(index.internalId()) : -1;
}

QModelIndex UrlTreeModel::IndexOfNode(int node) const {
  if (node < 0 || node >= static_cast<int>(nodes_.size())) return {};
  return createIndex(row_[node], 0, static_cast<quintptr>(node));
}

const std::vector<int>& UrlTreeModel::ChildrenOf(const QModelIndex& parent) const {
  return parent.isValid() ? children_[NodeOf(parent)] : top_;
}

QModelIndex UrlTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const std::vector<int>& children = ChildrenOf(parent);
  if (column != 0 || row < 0 || row >= static_cast<int>(children.size())) return {};
  return createIndex(row, 0, static_cast<quintptr>(children[row]));
}

QModelIndex UrlTreeModel::parent(const QModelIndex& child) const {
  const int node = NodeOf(child);
  // A top node's parent is -1, which IndexOfNode turns into the invisible root.
  return node < 0 ? QModelIndex() : IndexOfNode(parent_[node]);
}

int UrlTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>(ChildrenOf(parent).size());
}

int UrlTreeModel::columnCount(const QModelIndex&) const {
  return 1;
}

QVariant UrlTreeModel::data(const QModelIndex& index, int role) const {
  const int node = NodeOf(index);
  if (node < 0 || node >= static_cast<int>(nodes_.size())) return {};
  if (role == Qt::DisplayRole) return Shown(nodes_[node].text);
  if (role == Qt::ToolTipRole) return PlainToolTip(Shown(nodes_[node].text));
  return {};
}

}  // namespace quodlet::qt
