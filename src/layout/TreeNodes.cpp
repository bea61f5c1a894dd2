/*
 * Builds the fixed table of 41 navigation nodes once, in tree order, and answers lookups from it.
 * Each node's index is its position in the vector. Several nodes may share one page kind and tell
 * it apart by record number. treeNode bounds-checks every index, and the other lookups go through
 * it or scan the table.
 */
#include "layout/TreeNodes.h"

namespace qrx::layout {

const std::vector<TreeNode>& treeNodes() {
    // A function-local static initialised from a lambda, built once on first call even when
    // several threads call it.
    static const std::vector<TreeNode> nodes = [] {
        std::vector<TreeNode> n;
        auto add = [&](int depth, const QString& text, PageKind page, Binds binds = Binds::Configuration,
                       LiveData live = LiveData::None, int record = 0) {
            // The index is taken from the current size, so it always equals the node's position.
            n.push_back({int(n.size()), depth, text, page, record, binds, live});
        };
        // Several nodes showing the records of one page.
        auto addRecords = [&](int count, const char* text, PageKind page, LiveData live = LiveData::None) {
            for (int r = 0; r < count; ++r)
                add(2, QString::fromUtf8(text).arg(r + 1), page, Binds::Configuration, live, r);
        };
        // Count: root, general, 8 connections, clock, power, Arm In, inputs, 8 inputs, outputs, 2
        // relays, 5 outputs, scenarios, profiles note, 8 profiles and system parameters make 41.
        add(0, QStringLiteral("GSM контроллер QRX417-H"), PageKind::Root, Binds::Nothing,
            LiveData::ControllerState);
        add(1, QStringLiteral("Общие параметры соединений"), PageKind::General);
        addRecords(8, "Соединение %1", PageKind::Connection);
        add(1, QStringLiteral("Часы, планировщик задач"), PageKind::Clock, Binds::Configuration,
            LiveData::Clock);
        add(1, QStringLiteral("Питание, температура, индикация, контроль вскрытия"), PageKind::Power,
            Binds::Configuration, LiveData::Power);
        add(1, QStringLiteral("Вход [Arm In]"), PageKind::ArmIn, Binds::Configuration, LiveData::KeyCode);
        add(1, QStringLiteral("Входы"), PageKind::InputsCommon);
        addRecords(8, "Вход %1", PageKind::Input, LiveData::InputValue);
        add(1, QStringLiteral("Выходы"), PageKind::Outputs, Binds::Nothing);
        // One Output page serves seven nodes: the relays are records 0 and 1, and the five outputs
        // are records 2-6 (k + 1).
        add(2, QStringLiteral("Реле 1"), PageKind::Output, Binds::Configuration, LiveData::None, 0);
        add(2, QStringLiteral("Реле 2"), PageKind::Output, Binds::Configuration, LiveData::None, 1);
        for (int k = 1; k <= 5; ++k)
            add(2, QStringLiteral("Выход %1").arg(k), PageKind::Output, Binds::Configuration, LiveData::None,
                k + 1);
        add(2, QStringLiteral("Сценарии управления"), PageKind::Scenarios);
        add(1, QStringLiteral("Профили"), PageKind::ProfilesNote);
        addRecords(8, "Профиль %1", PageKind::Profile);
        add(1, QStringLiteral("Системные параметры"), PageKind::SysPar, Binds::SystemParameters);
        // Checked only in debug builds; a release build returns the table whatever its size.
        Q_ASSERT(n.size() == NodeCount);
        return n;
    }();
    return nodes;
}

const TreeNode* treeNode(int index) {
    const auto& nodes = treeNodes();
    return index >= 0 && index < int(nodes.size()) ? &nodes[index] : nullptr;
}

QString nodeText(int node) {
    const TreeNode* n = treeNode(node);
    return n ? n->text : QString();
}

int nodeOf(PageKind page, int record) {
    // The first match in tree order wins; -1 when no node shows that page and record.
    for (const TreeNode& n : treeNodes())
        if (n.page == page && n.record == record) return n.index;
    return -1;
}

int recordOf(int node) {
    const TreeNode* n = treeNode(node);
    // 0 outside the tree as well, so callers cannot tell that case from a one-record page.
    return n ? n->record : 0;
}

} // namespace qrx::layout
