/*
 * Checks that a history of depth 20, fed 25 replacements, keeps only the newest 20 steps. Each
 * undone snapshot comes back with its image byte, name and edited flag intact. Redo then replays
 * the steps in order until none is left.
 */
#include "store/ConfigHistory.h"

#include <gtest/gtest.h>

using namespace qrx;

namespace {
// Image byte, name and edited flag all come from n, so a returned snapshot shows which step it
// was; n = 7 gives byte 7, name "7", edited true.
ConfigSnapshot snapshot(int n) {
    ConfigSnapshot s;
    s.image[0] = std::uint8_t(n);
    s.name = QString::number(n);
    s.edited = n % 2;
    return s;
}
} // namespace

// Beyond its depth the oldest steps go, in both directions; what comes back is whole.
TEST(ConfigHistory, KeepsTheNewestStepsUpToItsDepth) {
    ConfigHistory history(20);
    for (int i = 0; i < 25; ++i)
        history.recordReplacement(snapshot(i));
    int current = 25;
    // The first undo passes state 25; twenty undos return 24 down to 5, because steps 0 to 4 fell
    // beyond the depth.
    for (int i = 24; i >= 5; --i) {
        const std::optional<ConfigSnapshot> back = history.undo(snapshot(current));
        ASSERT_TRUE(back) << i;
        EXPECT_EQ(i, back->image[0]);
        EXPECT_EQ(QString::number(i), back->name);
        EXPECT_EQ(bool(i % 2), back->edited);
        current = i;
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo(snapshot(current)));
    for (int i = 6; i <= 25; ++i)
        EXPECT_EQ(i, history.redo(snapshot(i - 1))->image[0]);
    EXPECT_FALSE(history.canRedo());
}
