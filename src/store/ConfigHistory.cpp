/*
 * Keeps two bounded stacks of whole snapshots. undo and redo share step, which takes the newest
 * snapshot off one stack and puts the caller's current one on the other.
 */
#include "store/ConfigHistory.h"

namespace qrx {

namespace {
void pushBounded(std::deque<ConfigSnapshot>& steps, ConfigSnapshot s, int depth) {
    steps.push_back(std::move(s));
    // The oldest steps leave from the front: with depth 20, the 21st push drops the first, and a
    // depth of 0 or less keeps none.
    while (int(steps.size()) > depth)
        steps.pop_front();
}
} // namespace

void ConfigHistory::recordReplacement(ConfigSnapshot before) {
    pushBounded(back_, std::move(before), depth_);
    forward_.clear();
}

std::optional<ConfigSnapshot> ConfigHistory::undo(ConfigSnapshot current) {
    return step(back_, forward_, std::move(current), depth_);
}

std::optional<ConfigSnapshot> ConfigHistory::redo(ConfigSnapshot current) {
    return step(forward_, back_, std::move(current), depth_);
}

std::optional<ConfigSnapshot> ConfigHistory::step(std::deque<ConfigSnapshot>& from,
                                                  std::deque<ConfigSnapshot>& to, ConfigSnapshot current,
                                                  int depth) {
    // With no step that way, `current` is not kept.
    if (from.empty()) return std::nullopt;
    ConfigSnapshot restored = std::move(from.back());
    from.pop_back();
    pushBounded(to, std::move(current), depth);
    return restored;
}

} // namespace qrx
