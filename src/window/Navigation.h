#pragma once

#include "layout/TreeNodes.h"

#include <QString>

// The 41-node navigation tree and the panels that show its pages.
namespace nav {

using qrx::layout::PageKind;
constexpr int NodeCount = qrx::layout::NodeCount;

// The tree's built-in text: one node a line, leading tabs give the depth, lines ended by CR LF.
QString builtInTreeText();

// A page's panel and the label that takes the node's text (empty when the page has none): the object names
// the language file, the tests and the tools find them by.
struct PagePanel {
    const char* panel;
    const char* titleLabel;
};
const PagePanel& pagePanel(PageKind page);
// The panel of the page a node shows (the root page's outside the tree).
const PagePanel& pageOfNode(int node);

// Whether entering a node loads its page from what it edits, and leaving it stores the page into the
// configuration; outside the tree neither.
bool loadsOnEnter(int node);
bool storesOnLeave(int node);
// The system parameters' node: its page edits what lies outside the configuration image.
bool editsSystemParameters(int node);

} // namespace nav
