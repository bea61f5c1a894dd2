#pragma once

#include "layout/TreeNodes.h"

#include <QString>

// The 41-node navigation tree and which page panel shows each node.
namespace nav {

constexpr int NodeCount = qrx::layout::NodeCount;

// The tree's built-in text: one node a line, leading tabs give the depth, lines ended by CR LF.
QString builtInTreeText();

struct NodePage {
    const char* panel;      // page panel brought to the front
    const char* titleLabel; // label that takes the node's text; empty when the page has none
    bool loads;             // whether entering the node loads the page from the store
};
const NodePage& pageOfNode(int node);

// Nodes whose page is stored when the user leaves them (node 40 has its own rule).
bool storesOnLeave(int node);

} // namespace nav
