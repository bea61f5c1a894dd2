#pragma once

#include <array>
#include <cstdint>

namespace qrx {

// The controller's factory configuration image, produced once from the layout tables' defaults.
const std::array<std::uint8_t, 5292>& DefaultImage();

} // namespace qrx
