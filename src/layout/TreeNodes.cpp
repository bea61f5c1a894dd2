#include "layout/TreeNodes.h"

namespace qrx::layout {

const std::vector<TreeNode>& treeNodes() {
    static const std::vector<TreeNode> nodes = [] {
        std::vector<TreeNode> n;
        auto add = [&](int depth, const QString& text) { n.push_back({depth, text}); };
        add(0, QStringLiteral("GSM контроллер QRX417-H"));
        add(1, QStringLiteral("Общие параметры соединений"));
        for (int k = 1; k <= 8; ++k)
            add(2, QStringLiteral("Соединение %1").arg(k));
        add(1, QStringLiteral("Часы, планировщик задач"));
        add(1, QStringLiteral("Питание, температура, индикация, контроль вскрытия"));
        add(1, QStringLiteral("Вход [Arm In]"));
        add(1, QStringLiteral("Входы"));
        for (int k = 1; k <= 8; ++k)
            add(2, QStringLiteral("Вход %1").arg(k));
        add(1, QStringLiteral("Выходы"));
        add(2, QStringLiteral("Реле 1"));
        add(2, QStringLiteral("Реле 2"));
        for (int k = 1; k <= 5; ++k)
            add(2, QStringLiteral("Выход %1").arg(k));
        add(2, QStringLiteral("Сценарии управления"));
        add(1, QStringLiteral("Профили"));
        for (int k = 1; k <= 8; ++k)
            add(2, QStringLiteral("Профиль %1").arg(k));
        add(1, QStringLiteral("Системные параметры"));
        return n;
    }();
    return nodes;
}

QString nodeText(int node) {
    const auto& nodes = treeNodes();
    return node >= 0 && node < int(nodes.size()) ? nodes[node].text : QString();
}

} // namespace qrx::layout
