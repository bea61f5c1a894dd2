#pragma once

#include "store/ConfigurationStore.h"

#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

namespace qrx {

// The working configuration as the window shows it: the image with the shown page stored, the name of the
// file it came from (status panel 0) and whether the user has edited it since.
struct ConfigSnapshot {
    std::array<std::uint8_t, ConfigurationStore::ImageSize> image{};
    QString name;
    bool edited = false;
};

// The steps back and forth over whole-configuration replacements (factory defaults, a file, a controller's
// image). The caller keeps each configuration before it is replaced; undo hands back the one before the
// last replacement and keeps the present one for redo. The oldest steps go once `depth` are kept.
class ConfigHistory {
public:
    explicit ConfigHistory(int depth = 20) : depth_(depth) {}

    // `before` was just replaced: it is the next step back, and the steps forward are gone.
    void recordReplacement(ConfigSnapshot before);
    bool canUndo() const { return !back_.empty(); }
    bool canRedo() const { return !forward_.empty(); }
    // The configuration to restore, or nothing when there is no step that way; `current` becomes the step
    // in the other direction.
    std::optional<ConfigSnapshot> undo(ConfigSnapshot current);
    std::optional<ConfigSnapshot> redo(ConfigSnapshot current);

private:
    static std::optional<ConfigSnapshot>
    step(std::deque<ConfigSnapshot>& from, std::deque<ConfigSnapshot>& to, ConfigSnapshot current, int depth);

    int depth_;
    std::deque<ConfigSnapshot> back_;    // newest last
    std::deque<ConfigSnapshot> forward_; // newest last
};

} // namespace qrx
