#pragma once

#include <array>
#include <cstdint>

namespace qrx {

// The controller's factory configuration image, produced once from the field tables' defaults. The store
// only needs it as bytes; it is made in layout/DefaultImage.cpp, beside the tables that know the fields.
const std::array<std::uint8_t, 5292>& DefaultImage();

} // namespace qrx
