#pragma once

// A setting shown on a page other than the root, changed in an image: the field's lowest bit flipped.
#include "layout/Catalogue.h"

#include <cstdint>
#include <stdexcept>

inline const qrx::layout::CatalogueEntry& changeFieldOnAPage(std::uint8_t* image) {
    for (const qrx::layout::CatalogueEntry& e : qrx::layout::catalogue()) {
        if (e.node <= 0) continue;
        const qrx::layout::CoveredByte bit = qrx::layout::coveredBytes(e).front();
        image[bit.offset] ^= bit.mask & -bit.mask;
        return e;
    }
    throw std::logic_error("no field on a page");
}
