#include "link/Protocol.h"

#include "store/ConfigurationStore.h"

namespace qrx::proto {

namespace {
const Area Areas[] = {
    {1, WriteImage, ReadImage, ConfigurationStore::ImageOffset, ConfigurationStore::ImageSize},
    {2, WriteArea2, ReadArea2, -1, 0},
    {3, WriteArea3, ReadArea3, -1, 0},
    {4, WriteVersionTag, ReadVersionTag, ConfigurationStore::VersionTagOffset,
     ConfigurationStore::VersionTagSize},
    {5, WriteSysPar, ReadSysPar, ConfigurationStore::SysParOffset, ConfigurationStore::SysParSize},
    {6, WriteControlPhones, ReadControlPhones, ConfigurationStore::ControlPhonesOffset,
     ConfigurationStore::ControlPhonesSize},
    {7, WriteArea7, ReadArea7, -1, 0},
};
} // namespace

const Area* area(int id) {
    return id >= 1 && id <= 7 ? &Areas[id - 1] : nullptr;
}

const Area* areaOfCommand(std::uint8_t command) {
    for (const Area& a : Areas)
        if (a.write == command || a.read == command) return &a;
    return nullptr;
}

std::uint8_t FrameChecksum(const std::uint8_t* bytes, int n) {
    // The same rule as the configuration's check bytes.
    return CheckByte({bytes, std::size_t(n)});
}

QByteArray frame(std::uint8_t command, const QByteArray& payload) {
    QByteArray f(4, '\0');
    f[0] = char(StartByte);
    f[1] = char(command);
    putU16(f, 2, static_cast<std::uint16_t>(payload.size()));
    f += payload;
    f += char(FrameChecksum(reinterpret_cast<const std::uint8_t*>(f.constData()) + 1, int(f.size()) - 1));
    return f;
}

bool checksumOk(const QByteArray& f) {
    if (f.size() < 2) return false;
    const auto* b = reinterpret_cast<const std::uint8_t*>(f.constData());
    return FrameChecksum(b + 1, int(f.size()) - 2) == b[f.size() - 1];
}

QByteArray blockWritePayload(std::uint32_t address, const char* data, int n) {
    QByteArray p(BlockHeaderSize, '\0');
    putU32(p, 0, address);
    putU16(p, 4, static_cast<std::uint16_t>(n));
    p.append(data, n);
    return p;
}

QByteArray blockReadPayload(std::uint32_t address, int n) {
    QByteArray p(BlockHeaderSize + 2, '\0'); // a zero byte and a reserved byte follow the count
    putU32(p, 0, address);
    putU16(p, 4, static_cast<std::uint16_t>(n));
    return p;
}

void putU16(QByteArray& b, int offset, std::uint16_t v) {
    b[offset] = char(v & 0xFF);
    b[offset + 1] = char(v >> 8);
}

void putU32(QByteArray& b, int offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

std::uint16_t getU16(const QByteArray& b, int offset) {
    return static_cast<std::uint16_t>(std::uint8_t(b[offset]) | (std::uint8_t(b[offset + 1]) << 8));
}

std::uint32_t getU32(const QByteArray& b, int offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[offset + i]);
    return v;
}

} // namespace qrx::proto
