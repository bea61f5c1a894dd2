#pragma once

#include <QString>

#include <vector>

// The navigation tree's nodes: every page of the configuration is addressed by its node's absolute index,
// in the window, in polling and in readable dumps alike. This table is the one place that says which node
// shows which page; adding or moving a page is a row here plus its page class.
namespace qrx::layout {

constexpr int NodeCount = 41;

// The page a node shows. Nodes of one kind share one page, which shows the node's record.
enum class PageKind {
    Root,
    General,
    Connection,
    Clock,
    Power,
    ArmIn,
    InputsCommon,
    Input,
    Outputs,
    Output,
    Scenarios,
    ProfilesNote,
    Profile,
    SysPar,
};

// What the page of a node edits.
enum class Binds {
    Nothing,          // the root and outputs pages show, they edit nothing
    Configuration,    // the configuration image: leaving the node stores the page
    SystemParameters, // the controller's system parameters, outside the image
};

// What polling reads for the node shown, besides the controller's identity.
enum class LiveData { None, ControllerState, Clock, Power, KeyCode, InputValue };

struct TreeNode {
    int index;
    int depth;
    QString text; // the built-in text; the language file may replace it in the window
    PageKind page;
    int record; // the record of the page's group this node shows (0 for pages of one record)
    Binds binds;
    LiveData live;

    bool storesOnLeave() const { return binds == Binds::Configuration; }
};

// All 41 nodes in tree order (the index is the node's absolute index).
const std::vector<TreeNode>& treeNodes();

// The node at `index`; nullptr outside the tree.
const TreeNode* treeNode(int index);

// The built-in text of a node; empty for an index outside the tree.
QString nodeText(int node);

// The node that shows record `record` of a page kind (its first node for record 0).
int nodeOf(PageKind page, int record = 0);

// The record a node shows on its page (0 for a page of one record or an index outside the tree).
int recordOf(int node);

} // namespace qrx::layout
