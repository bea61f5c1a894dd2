/*
 * Resets the store's regions to their factory contents and computes the XOR check bytes.
 * ResetStore does image, version tag, system parameters and control phones in turn, and leaves the
 * two gap bytes alone.
 */
#include "store/ConfigurationStore.h"

#include "store/DefaultImage.h"

#include <algorithm>
#include <cstring>

namespace qrx {

const std::array<std::uint8_t, ConfigurationStore::VersionTagSize> DefaultVersionTag = {
    0x00, 0x00, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x00};

std::uint8_t xorOf(std::span<const std::uint8_t> bytes) {
    std::uint8_t x = 0;
    for (std::uint8_t b : bytes)
        x ^= b;
    return x;
}

std::uint8_t CheckByte(std::span<const std::uint8_t> bytes) {
    // The cast wraps 256 to 0 when the XOR is 0. For example, bytes 0x12 and 0x34 give XOR 0x26
    // and check byte 0xDA.
    return static_cast<std::uint8_t>(256 - xorOf(bytes));
}

void ConfigurationStore::ResetStore() {
    LoadDefaultImage();
    ResetVersionTag();
    ResetSysParBlock();
    ResetControlPhones();
}

void ConfigurationStore::LoadDefaultImage() {
    const auto& image = DefaultImage();
    std::copy(image.begin(), image.end(), bytes.begin() + ImageOffset);
}

void ConfigurationStore::ResetVersionTag() {
    std::copy(DefaultVersionTag.begin(), DefaultVersionTag.end(), bytes.begin() + VersionTagOffset);
}

void ConfigurationStore::ResetSysParBlock() {
    std::fill_n(bytes.begin() + SysParOffset, SysParSize, 0);
}

void ConfigurationStore::ResetControlPhones() {
    std::fill_n(bytes.begin() + ControlPhonesOffset, ControlPhonesHeadSize, 0);
    for (int i = 0; i < ControlPhoneRecordCount; ++i) {
        std::uint8_t* record = controlPhoneRecord(i);
        std::fill_n(record, ControlPhoneRecordSize, 0);
        // Bytes 24..31 of every empty record are 0xFF, and each record is sealed only once it is
        // filled.
        std::fill_n(record + 24, 8, 0xFF);
        SealControlPhoneRecord(i);
    }
}

void ConfigurationStore::SealControlPhoneRecord(int i) {
    std::uint8_t* record = controlPhoneRecord(i);
    // The check byte is zeroed first so that its old value stays out of the XOR over the record.
    record[ControlPhoneCheckByte] = 0;
    record[ControlPhoneCheckByte] = CheckByte({record, ControlPhoneRecordSize});
}

void StripSpaces(std::uint8_t* field) {
    constexpr int Width = 16;
    int i = 0;
    while (i < Width) {
        if (field[i] == 0x20) {
            // Shifting the rest left without advancing i also catches runs of blanks: "1  2"
            // becomes "12" followed by NULs.
            std::memmove(field + i, field + i + 1, Width - i - 1);
            field[Width - 1] = 0;
        } else {
            ++i;
        }
    }
}

} // namespace qrx
