#include "sim/Faults.h"

#include <gtest/gtest.h>

using namespace qrx;
using namespace qrx::sim;

namespace {

TEST(Faults, ReadKindRequestAndCount) {
    struct Case {
        const char* text;
        qint64 seen;
        FaultKind kind;
        int status;
        qint64 first, count;
    };
    const Case cases[] = {
        {"silent", 0, FaultKind::Silent, 0, 1, 1},
        {"status=5:3:2", 0, FaultKind::Status, 5, 3, 2},
        {"hangup:2:0", 0, FaultKind::Hangup, 0, 2, 0},
        {"garbage:1", 10, FaultKind::Garbage, 0, 11, 1}, // given while running: counts from the next request
    };
    for (const Case& k : cases) {
        QString error;
        const std::optional<Fault> f = parseFault(QString::fromLatin1(k.text), k.seen, &error);
        ASSERT_TRUE(f.has_value()) << k.text << ": " << error.toStdString();
        EXPECT_EQ(k.kind, f->kind) << k.text;
        EXPECT_EQ(k.status, f->status) << k.text;
        EXPECT_EQ(k.first, f->first) << k.text;
        EXPECT_EQ(k.count, f->count) << k.text;
    }
    for (const char* bad :
         {"loud", "status=300", "status=", "short:0", "short:1:-1", "short:x", "echo:1:1:1", ""}) {
        QString error;
        EXPECT_FALSE(parseFault(QString::fromLatin1(bad), 0, &error).has_value()) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

TEST(Faults, HitTheirRequestsOnly) {
    FaultPlan plan;
    plan.add(*parseFault(QStringLiteral("badsum:2:2"), 0, nullptr));
    plan.add(*parseFault(QStringLiteral("hangup:5:3"), 0, nullptr));
    plan.add(*parseFault(QStringLiteral("echo:9:0"), 0, nullptr));
    const bool badSum[] = {false, true, true, false};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(badSum[r - 1], plan.hits(r).badSum) << r;
    // The cable comes out during request 5 and stays out for the two after it.
    EXPECT_TRUE(plan.hits(5).hangup);
    EXPECT_FALSE(plan.hits(5).lineDead);
    EXPECT_TRUE(plan.hits(6).lineDead && plan.hits(7).lineDead);
    EXPECT_FALSE(plan.hits(8).lineDead);
    EXPECT_TRUE(plan.hits(9).echo && plan.hits(1000000).echo);
}

} // namespace
