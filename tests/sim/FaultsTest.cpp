/*
 * Checks how fault texts are read into Fault values and how a FaultPlan decides which faults hit a
 * given request. parseFault takes a text and the number of requests already seen, and returns a
 * StepOutcome that holds either a Fault or an error text. FaultPlan collects parsed faults through
 * add. hits(n) then combines every fault that covers request n into one answer: flags, a late
 * delay and names for faultNames.
 */
#include "sim/Faults.h"

#include <gtest/gtest.h>

using namespace qrx;
using namespace qrx::sim;

namespace {

// Each text is read together with a count of requests already seen. A missing first defaults to 1
// and a missing count to 1. The first request is shifted by the count seen, so garbage:1 read
// after 10 requests hits request 11.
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
        {"vanish:4", 0, FaultKind::Vanish, 0, 4, 1},
        {"extra:2:0", 0, FaultKind::Extra, 0, 2, 0},
    };
    for (const Case& k : cases) {
        const StepOutcome<Fault> f = parseFault(QString::fromLatin1(k.text), k.seen);
        // ASSERT stops the test at the first text that fails to parse, printing that text and the
        // parser's error.
        ASSERT_TRUE(f.ok()) << k.text << ": " << f.error.toStdString();
        EXPECT_EQ(k.kind, f.value.kind) << k.text;
        EXPECT_EQ(k.status, f.value.status) << k.text;
        EXPECT_EQ(k.first, f.value.first) << k.text;
        EXPECT_EQ(k.count, f.value.count) << k.text;
    }
    // Each of these must fail with a non-empty error. They cover an unknown kind, a status that is
    // empty or too large, a first of 0, a negative or non-numeric field, too many fields, an empty
    // text, and late delays that are empty, negative, too large or not a number.
    for (const char* bad : {"loud", "status=300", "status=", "short:0", "short:1:-1", "short:x", "echo:1:1:1",
                            "", "late=", "late=-1", "late=60001", "late=soon"}) {
        const StepOutcome<Fault> f = parseFault(QString::fromLatin1(bad), 0);
        EXPECT_FALSE(f.ok()) << bad;
        EXPECT_FALSE(f.error.isEmpty()) << bad;
    }
}

// late=MS sets lateMs from the text and a bare late uses DefaultLateMs. Where two late faults
// overlap, the plan keeps the larger delay.
TEST(Faults, LateTakesItsDelay) {
    const StepOutcome<Fault> given = parseFault(QStringLiteral("late=250:5:2"), 0);
    ASSERT_TRUE(given.ok());
    EXPECT_EQ(FaultKind::Late, given.value.kind);
    EXPECT_EQ(250, given.value.lateMs);
    EXPECT_EQ(5, given.value.first);
    EXPECT_EQ(2, given.value.count);
    EXPECT_EQ(DefaultLateMs, parseFault(QStringLiteral("late"), 0).value.lateMs);

    FaultPlan plan;
    plan.add(given.value);
    plan.add(parseFault(QStringLiteral("late=40:6"), 0).value);
    // Request 4 comes before both late faults, so it gets no delay.
    EXPECT_EQ(0, plan.hits(4).lateMs);
    EXPECT_EQ(250, plan.hits(5).lateMs);
    EXPECT_EQ(250, plan.hits(6).lateMs) << "the longer delay wins";
    // faultNames reports the combined late fault once, with the delay that won.
    EXPECT_EQ(QStringList{QStringLiteral("late=250")}, faultNames(plan.hits(6)));
}

// first and count cover requests first to first+count-1, and count 0 keeps a fault on for every
// later request. A hangup leaves the line dead for the rest of its count, while vanish fires only
// at its first request, even with count 0.
TEST(Faults, HitTheirRequestsOnly) {
    FaultPlan plan;
    plan.add(parseFault(QStringLiteral("badsum:2:2"), 0).value);
    plan.add(parseFault(QStringLiteral("hangup:5:3"), 0).value);
    plan.add(parseFault(QStringLiteral("echo:9:0"), 0).value);
    plan.add(parseFault(QStringLiteral("vanish:10:0"), 0).value);
    // badsum:2:2 covers requests 2 and 3, so requests 1 and 4 stay clean.
    const bool badSum[] = {false, true, true, false};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(badSum[r - 1], plan.hits(r).badSum) << r;
    // The cable comes out during request 5 and stays out for the two after it.
    EXPECT_TRUE(plan.hits(5).hangup);
    // The hangup request itself is not yet lineDead. Requests 6 and 7 finish the count of 3, and
    // request 8 is free again.
    EXPECT_FALSE(plan.hits(5).lineDead);
    EXPECT_TRUE(plan.hits(6).lineDead && plan.hits(7).lineDead);
    EXPECT_FALSE(plan.hits(8).lineDead);
    // echo:9:0 has no end, so it is still on a million requests later.
    EXPECT_TRUE(plan.hits(9).echo && plan.hits(1000000).echo);
    // A device can vanish only once.
    EXPECT_TRUE(plan.hits(10).vanish);
    EXPECT_FALSE(plan.hits(11).vanish);
}

} // namespace
