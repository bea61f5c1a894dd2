#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace qrx {

// The tool's copy of everything it can write into the controller: one block whose regions mirror the
// controller's memory areas, so that files and transfers always move whole regions as raw bytes.
struct ConfigurationStore {
    static constexpr int Size = 23360;

    static constexpr int ImageOffset = 0;
    static constexpr int ImageSize = 5292;
    static constexpr int VersionTagOffset = 5292;
    static constexpr int VersionTagSize = 10;
    static constexpr int GapOffset = 5302;
    static constexpr int GapSize = 2;
    static constexpr int SysParOffset = 5304;
    static constexpr int SysParSize = 24;
    static constexpr int ControlPhonesOffset = 5328;
    static constexpr int ControlPhonesSize = 18032;
    static constexpr int ControlPhonesHeadSize = 32;
    static constexpr int ControlPhoneRecordSize = 36;
    static constexpr int ControlPhoneRecordCount = 500;
    static constexpr int ControlPhoneCheckByte = 32;
    // The administrative password within the image (NUL-terminated, at most 8 characters): files never
    // carry it, logs mask it, the login presents it. The field table's SysPassword names the same bytes.
    static constexpr int PasswordOffset = 20;
    static constexpr int PasswordSize = 9;

    std::array<std::uint8_t, Size> bytes{};

    std::uint8_t* data() { return bytes.data(); }
    const std::uint8_t* data() const { return bytes.data(); }
    std::span<std::uint8_t, ImageSize> image() {
        return std::span<std::uint8_t, ImageSize>(bytes.data(), ImageSize);
    }
    std::span<const std::uint8_t, ImageSize> image() const {
        return std::span<const std::uint8_t, ImageSize>(bytes.data(), ImageSize);
    }
    std::uint8_t* versionTag() { return bytes.data() + VersionTagOffset; }
    std::uint8_t* sysParBlock() { return bytes.data() + SysParOffset; }
    const std::uint8_t* sysParBlock() const { return bytes.data() + SysParOffset; }
    std::uint8_t* controlPhoneRecord(int i) {
        return bytes.data() + ControlPhonesOffset + ControlPhonesHeadSize + ControlPhoneRecordSize * i;
    }

    void ResetStore();
    void LoadDefaultImage();
    void ResetVersionTag();
    void ResetSysParBlock();
    void ResetControlPhones();
    void SealControlPhoneRecord(int i);
};

// (256 - XOR of the bytes) mod 256: the check byte of control-phone records, configuration files and frames.
std::uint8_t CheckByte(std::span<const std::uint8_t> bytes);
std::uint8_t xorOf(std::span<const std::uint8_t> bytes);

// Removes every blank from a 16-byte NUL-terminated phone-number field in place; touches nothing outside it.
void StripSpaces(std::uint8_t* field16);

// The tag the controller always receives: two zero bytes, seven 0x40 bytes, one zero byte.
extern const std::array<std::uint8_t, ConfigurationStore::VersionTagSize> DefaultVersionTag;

} // namespace qrx
