/*
 * Builds the factory configuration image once. It starts from all zeros, writes each group's field
 * defaults record by record, and then encodes the factory pulse trains over the scenario records.
 * Because the scenarios are written last, they override whatever the defaults put into those
 * records.
 */
#include "store/DefaultImage.h"

#include "layout/ImageLayout.h"
#include "store/Text.h"

#include <QString>

#include <algorithm>

namespace qrx {
namespace {

using Image = std::array<std::uint8_t, 5292>;

// Only the first kind of default that applies is written, checked in this order: text, float, byte
// patches, record index, then a nonzero number. A zero default is skipped because the image
// already starts at zero.
void applyDefaults(Image& image, const FieldGroup& group) {
    for (int r = 0; r < group.count; ++r) {
        std::uint8_t* record = image.data() + group.recordBase(r);
        for (const Field& f : group.fields) {
            if (!f.defText.empty()) {
                // When there are several default texts, each record has its own; otherwise they
                // share one. "%1" becomes the record number counted from 1.
                const std::string& t = f.defText.size() > 1 ? f.defText[r] : f.defText[0];
                writeTextField(
                    record + f.offset, f.size,
                    QString::fromStdString(t).replace(QStringLiteral("%1"), QString::number(r + 1)));
            } else if (f.enc == Enc::Float) {
                writeFloat(record, f, static_cast<float>(f.defFloat));
            } else if (!f.defBytes.empty()) {
                // Each patch gives a position within the field and the bytes to copy there.
                for (const auto& [at, bytes] : f.defBytes)
                    std::copy(bytes.begin(), bytes.end(), record + f.offset + at);
            } else if (f.defIsRecordIndex) {
                writeBits(record, f, static_cast<std::uint64_t>(r));
            } else if (f.def != 0) {
                writeBits(record, f, static_cast<std::uint64_t>(f.def));
            }
        }
    }
}

// Factory pulse trains (durations in 100 ms, each step toggling the level).
void defaultScenarios(Image& image) {
    struct Row {
        int cycles;
        bool startHigh;
        std::vector<int> steps;
    };
    const Row rows[layout::ScenarioCount] = {
        {0, true, {1, 1}},    {0, true, {2, 2, 2, 2}}, {0, true, {5, 5, 10, 10}},
        {1, true, {2, 2, 2}}, {1, false, {1, 1, 2}},   {0, true, {2, 3}},
        {1, true, {5}},       {1, true, {1}},          {1, true, {1}},
        {1, true, {1}},       {1, true, {1}},          {1, true, {1}},
        {1, true, {1}},       {1, true, {1}},
    };
    const FieldGroup& g = layout::scenarios();
    for (int s = 0; s < layout::ScenarioCount; ++s) {
        std::uint8_t* record = image.data() + g.recordBase(s);
        // The first flag is true whenever cycles is not 1.
        layout::encodeScenario(record,
                               {rows[s].cycles != 1, rows[s].cycles, rows[s].startHigh, rows[s].steps});
        // This has to follow encodeScenario, because encoding would otherwise overwrite it; it
        // applies to the eighth scenario onward.
        if (s >= 7) writeBits(record, g.at("ScnStep3"), 0x8000); // left behind the terminator at the factory
    }
}

Image build() {
    Image image{};
    for (const FieldGroup* group : layout::imageGroups())
        applyDefaults(image, *group);
    defaultScenarios(image);
    return image;
}

} // namespace

const std::array<std::uint8_t, 5292>& DefaultImage() {
    // Built on the first call, with every later call returning the same image.
    static const Image image = build();
    return image;
}

} // namespace qrx
