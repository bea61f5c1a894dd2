// The node table: each node of a page kind shows one record of that page's group, and the field groups'
// pages are the nodes the table names.
#include "layout/TreeNodes.h"
#include "layout/ImageLayout.h"

#include <gtest/gtest.h>

using namespace qrx;
using namespace qrx::layout;

TEST(TreeNodes, EveryNodeIsTheNodeOfItsPageAndRecordAndTheGroupsPageThoseNodes) {
    ASSERT_EQ(size_t(NodeCount), treeNodes().size());
    for (const TreeNode& n : treeNodes()) {
        EXPECT_EQ(n.index, nodeOf(n.page, n.record)) << n.index;
        EXPECT_EQ(n.record, recordOf(n.index)) << n.index;
    }
    // A group shown one record a node has as many nodes as paged records, from its first node on.
    const struct {
        const FieldGroup& group;
        PageKind page;
    } paged[] = {{connections(), PageKind::Connection},
                 {inputs(), PageKind::Input},
                 {outputs(), PageKind::Output},
                 {profiles(), PageKind::Profile}};
    for (const auto& p : paged) {
        EXPECT_EQ(nodeOf(p.page), p.group.node) << p.group.name;
        for (int r = 0; r < p.group.pagedRecords; ++r)
            EXPECT_EQ(p.group.node + r, nodeOf(p.page, r)) << p.group.name << " " << r;
        EXPECT_EQ(-1, nodeOf(p.page, p.group.pagedRecords)) << p.group.name;
    }
    EXPECT_EQ(nullptr, treeNode(NodeCount));
    EXPECT_EQ(nullptr, treeNode(-1));
}
