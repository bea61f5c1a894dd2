#pragma once

#include <QString>

#include <vector>

// The navigation tree's nodes: every page of the configuration is addressed by its node's absolute index,
// in the window and in readable dumps alike.
namespace qrx::layout {

constexpr int NodeCount = 41;

struct TreeNode {
    int depth;
    QString text; // the built-in text; the language file may replace it in the window
};

// All 41 nodes in tree order (the index is the node's absolute index).
const std::vector<TreeNode>& treeNodes();

// The built-in text of a node; empty for an index outside the tree.
QString nodeText(int node);

} // namespace qrx::layout
