#include "window/Navigation.h"

#include <QStringList>

namespace nav {

QString builtInTreeText() {
    QStringList lines;
    for (const qrx::layout::TreeNode& n : qrx::layout::treeNodes())
        lines << QString(n.depth, QLatin1Char('\t')) + n.text;
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

const NodePage& pageOfNode(int node) {
    static const NodePage root{"Panel10", "Label30", false};
    static const NodePage general{"Panel1", "Label15", true};
    static const NodePage connection{"Panel5", "Label74", true};
    static const NodePage clock{"Panel2", "Label5", true};
    static const NodePage power{"Panel3", "Label23", true};
    static const NodePage armIn{"PanelArmIn", "Label21", true};
    static const NodePage inputsCommon{"Panel7", "", true};
    static const NodePage input{"Panel6", "Label10", true};
    static const NodePage outputs{"Panel8", "Label1", false};
    static const NodePage output{"Panel9", "Label6", true};
    static const NodePage scenarios{"Panel12", "Label79", true};
    static const NodePage profilesNote{"PanelProfileMain", "Label66", true};
    static const NodePage profile{"PanelProfile", "Label221", true};
    static const NodePage sysPar{"Panel11", "Label86", true};
    if (node == 0) return root;
    if (node == 1) return general;
    if (node <= 9) return connection;
    if (node == 10) return clock;
    if (node == 11) return power;
    if (node == 12) return armIn;
    if (node == 13) return inputsCommon;
    if (node <= 21) return input;
    if (node == 22) return outputs;
    if (node <= 29) return output;
    if (node == 30) return scenarios;
    if (node == 31) return profilesNote;
    if (node <= 39) return profile;
    return sysPar;
}

bool storesOnLeave(int node) {
    return (node >= 1 && node <= 21) || (node >= 23 && node <= 39);
}

} // namespace nav
