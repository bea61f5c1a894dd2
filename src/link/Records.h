#pragma once

#include "link/Protocol.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The three records the controller reports itself with. Multi-byte numbers are little-endian; texts are
// Windows-1251, cut at the last byte of their field.
namespace qrx {

struct IdentityRecord {
    QString deviceName;                                       // 0, 9 bytes
    QString modification;                                     // 9, 9 bytes
    std::uint16_t hardware = 0, firmware = 0, bootLoader = 0; // 18, 20, 22: high byte major, low byte minor
    QString date;                                             // 24, 12 bytes
    QString countryCode;                                      // 36, 4 bytes
    std::array<std::uint32_t, 4> boundId{};                   // 40
    QString imei;                                             // 56, 16 bytes
    std::array<std::uint32_t, 4> uniqueId{};                  // 72

    static IdentityRecord decode(const QByteArray& bytes); // 88 bytes
    QByteArray encode() const;
};

// What the window shows when no controller answers.
IdentityRecord NoDeviceIdentity();

struct StateRecord {
    std::uint8_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::array<std::uint16_t, 8> inputs{}; // raw 12-bit measurements of inputs 1..8
    std::uint8_t supply = 0;               // 0.1 V units
    std::uint8_t spare23 = 0;
    std::uint8_t battery = 0; // 0..100 %, 254 test running, else no battery
    std::uint8_t signal = 0;  // bits 0..4 signal quality, bits 5 and 6 supply flags
    std::uint8_t armState = 0;
    std::uint8_t valid = 0; // bit 0 modem temperature valid, bit 1 balance valid
    std::uint8_t inputStates = 0;
    std::uint8_t outputStates = 0;
    std::uint8_t gsmState = 0;
    std::int8_t temperature = 0;
    float balance = 0.0f;

    static StateRecord decode(const QByteArray& bytes); // 36 bytes
    QByteArray encode() const;
};

struct KeyReadRecord {
    std::array<std::uint8_t, 8> code{};
    std::uint8_t flags = 0; // a key is on the reader when bits 0 and 1 are both set
    std::array<std::uint8_t, 3> spare{};

    bool keyPresent() const { return (flags & 0x03) == 0x03; }
    // Sixteen upper-case hexadecimal digits, byte 0 first.
    QString codeText() const;
    static KeyReadRecord decode(const QByteArray& bytes); // 12 bytes
    QByteArray encode() const;
};

} // namespace qrx
