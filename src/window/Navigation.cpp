/*
 * Answers, for a tree node, which page panel shows it and what entering or leaving it does, from
 * the node descriptions of the layout. A node number outside the tree finds no description and
 * falls back to the root page and to false.
 */
#include "window/Navigation.h"

#include <QStringList>

#include <map>

namespace nav {

using qrx::layout::Binds;
using qrx::layout::treeNode;

// Each node becomes its text after one tab per depth level: a node of depth 2 named "X" gives
// "\t\tX"; the last line also ends with CR LF.
QString builtInTreeText() {
    QStringList lines;
    for (const qrx::layout::TreeNode& n : qrx::layout::treeNodes())
        lines << QString(n.depth, QLatin1Char('\t')) + n.text;
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

const PagePanel& pagePanel(PageKind page) {
    // Built once; at throws std::out_of_range for a page kind not listed here.
    static const std::map<PageKind, PagePanel> panels{
        {PageKind::Root, {"Panel10", "Label30"}},
        {PageKind::General, {"Panel1", "Label15"}},
        {PageKind::Connection, {"Panel5", "Label74"}},
        {PageKind::Clock, {"Panel2", "Label5"}},
        {PageKind::Power, {"Panel3", "Label23"}},
        {PageKind::ArmIn, {"PanelArmIn", "Label21"}},
        {PageKind::InputsCommon, {"Panel7", "Label69"}},
        {PageKind::Input, {"Panel6", "Label10"}},
        {PageKind::Outputs, {"Panel8", "Label1"}},
        {PageKind::Output, {"Panel9", "Label6"}},
        {PageKind::Scenarios, {"Panel12", "Label79"}},
        {PageKind::ProfilesNote, {"PanelProfileMain", "Label66"}},
        {PageKind::Profile, {"PanelProfile", "Label221"}},
        {PageKind::SysPar, {"Panel11", "Label86"}},
    };
    return panels.at(page);
}

const PagePanel& pageOfNode(int node) {
    const auto* n = treeNode(node);
    // A node outside the tree shows the root page's panel.
    return pagePanel(n ? n->page : PageKind::Root);
}

bool loadsOnEnter(int node) {
    const auto* n = treeNode(node);
    return n && n->binds != Binds::Nothing;
}

bool storesOnLeave(int node) {
    const auto* n = treeNode(node);
    return n && n->storesOnLeave();
}

bool editsSystemParameters(int node) {
    const auto* n = treeNode(node);
    return n && n->binds == Binds::SystemParameters;
}

} // namespace nav
