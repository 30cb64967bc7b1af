// The URL/plug-in tree for a tree view, read from the nodes the window logic holds: each
// index's internal id is its node's place in that list.
#pragma once

#include "ui/url_window.h"

#include <QAbstractItemModel>

#include <vector>

namespace quodlet::qt {

class UrlTreeModel : public QAbstractItemModel {
 public:
  using QAbstractItemModel::QAbstractItemModel;

  void SetNodes(const std::vector<ui::UrlNode>& nodes);
  QModelIndex IndexOfNode(int node) const;
  // The node of an index, -1 for none.
  static int NodeOf(const QModelIndex& index);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const std::vector<int>& ChildrenOf(const QModelIndex& parent) const;

  std::vector<ui::UrlNode> nodes_;
  std::vector<int> parent_;                 // each node's parent node, -1 at the top
  std::vector<int> row_;                    // each node's row under its parent
  std::vector<std::vector<int>> children_;  // each node's children, in order
  std::vector<int> top_;                    // the nodes at the top (the root)
};

}  // namespace quodlet::qt
