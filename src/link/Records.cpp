/*
 * Converts the controller's three fixed-size records (identity, state, key read) between raw bytes
 * and structs. Each decode first pads its input to the record size, then reads every field at a
 * fixed offset: texts through `text`, and little-endian numbers through the protocol's
 * `getU16`/`getU32`. Each encode starts from a zero-filled buffer of the record size and writes
 * the same offsets, so bytes no field covers stay zero.
 */
#include "link/Records.h"

#include "store/Text.h"

#include <cstring>

namespace qrx {

namespace {

// A text field is cut at its last byte: at most size - 1 characters, even without a NUL.
QString text(const QByteArray& b, int offset, int size) {
    // At most size - 1 bytes are taken, then cut at the first NUL, so a 9-byte name field yields
    // at most 8 characters and its last byte is never read.
    QByteArray field = b.mid(offset, size - 1);
    const int end = field.indexOf('\0');
    return fromCp1251(end < 0 ? field : field.left(end));
}

void putText(QByteArray& b, int offset, int size, const QString& t) {
    // Writes straight into `b` at `offset`, so `b` must already hold offset + size bytes; every
    // encode allocates the whole record first.
    writeTextField(reinterpret_cast<std::uint8_t*>(b.data()) + offset, size, t);
}

} // namespace

// A record shorter than its size reads as if zero-filled; the tool always passes whole records.
static QByteArray whole(const QByteArray& bytes, int size) {
    // Padding only adds NULs at the end; bytes past `size` in a longer input are kept but never
    // read by any decode.
    return bytes.size() >= size ? bytes : bytes.leftJustified(size, '\0');
}

IdentityRecord IdentityRecord::decode(const QByteArray& bytes) {
    const QByteArray b = whole(bytes, proto::IdentityRecordSize);
    IdentityRecord r;
    r.deviceName = text(b, 0, 9);
    r.modification = text(b, 9, 9);
    r.hardware = proto::getU16(b, 18);
    r.firmware = proto::getU16(b, 20);
    r.bootLoader = proto::getU16(b, 22);
    r.date = text(b, 24, 12);
    r.countryCode = text(b, 36, 4);
    for (int i = 0; i < 4; ++i)
        r.boundId[i] = proto::getU32(b, 40 + 4 * i);
    // The fields fit the record exactly: boundId fills 40..55, imei 56..71 and uniqueId 72..87,
    // ending at byte 88.
    r.imei = text(b, 56, 16);
    for (int i = 0; i < 4; ++i)
        r.uniqueId[i] = proto::getU32(b, 72 + 4 * i);
    return r;
}

QByteArray IdentityRecord::encode() const {
    QByteArray b(proto::IdentityRecordSize, '\0');
    putText(b, 0, 9, deviceName);
    putText(b, 9, 9, modification);
    proto::putU16(b, 18, hardware);
    proto::putU16(b, 20, firmware);
    proto::putU16(b, 22, bootLoader);
    putText(b, 24, 12, date);
    putText(b, 36, 4, countryCode);
    for (int i = 0; i < 4; ++i)
        proto::putU32(b, 40 + 4 * i, boundId[i]);
    putText(b, 56, 16, imei);
    for (int i = 0; i < 4; ++i)
        proto::putU32(b, 72 + 4 * i, uniqueId[i]);
    return b;
}

IdentityRecord NoDeviceIdentity() {
    IdentityRecord r;
    // Each dash text is one short of its field's size (8 for 9 bytes, 11 for 12, 3 for 4, 15 for
    // 16), the most a field can decode to; numeric fields stay zero.
    r.deviceName = QStringLiteral("--------");
    r.modification = QStringLiteral("--------");
    r.date = QStringLiteral("-----------");
    r.countryCode = QStringLiteral("---");
    r.imei = QStringLiteral("---------------");
    return r;
}

StateRecord StateRecord::decode(const QByteArray& bytes) {
    const QByteArray b = whole(bytes, proto::StateRecordSize);
    StateRecord r;
    // The cast keeps bytes above 0x7F from turning negative through a signed char.
    const auto u8 = [&](int i) { return static_cast<std::uint8_t>(b[i]); };
    r.year = u8(0);
    r.month = u8(1);
    r.day = u8(2);
    r.hour = u8(3);
    r.minute = u8(4);
    r.second = u8(5);
    for (int i = 0; i < 8; ++i)
        r.inputs[i] = proto::getU16(b, 6 + 2 * i);
    r.supply = u8(22);
    r.spare23 = u8(23);
    r.battery = u8(24);
    r.signal = u8(25);
    r.armState = u8(26);
    r.valid = u8(27);
    r.inputStates = u8(28);
    r.outputStates = u8(29);
    r.gsmState = u8(30);
    // Read as signed: a byte of 0xF6 gives -10.
    r.temperature = static_cast<std::int8_t>(u8(31));
    const std::uint32_t bits = proto::getU32(b, 32);
    // `memcpy` takes the 32 bits as the float's bit pattern; a numeric conversion would change the
    // value.
    std::memcpy(&r.balance, &bits, 4);
    return r;
}

QByteArray StateRecord::encode() const {
    QByteArray b(proto::StateRecordSize, '\0');
    const std::uint8_t head[6] = {year, month, day, hour, minute, second};
    for (int i = 0; i < 6; ++i)
        b[i] = char(head[i]);
    for (int i = 0; i < 8; ++i)
        proto::putU16(b, 6 + 2 * i, inputs[i]);
    const std::uint8_t tail[10] = {
        supply, spare23,     battery,      signal,   armState,
        valid,  inputStates, outputStates, gsmState, static_cast<std::uint8_t>(temperature)};
    // The ten tail bytes go to offsets 22..31, in the order decode reads them.
    for (int i = 0; i < 10; ++i)
        b[22 + i] = char(tail[i]);
    std::uint32_t bits;
    std::memcpy(&bits, &balance, 4);
    proto::putU32(b, 32, bits);
    return b;
}

QString KeyReadRecord::codeText() const {
    QString s;
    for (std::uint8_t c : code)
        s += QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

KeyReadRecord KeyReadRecord::decode(const QByteArray& bytes) {
    const QByteArray b = whole(bytes, proto::KeyReadRecordSize);
    KeyReadRecord r;
    for (int i = 0; i < 8; ++i)
        r.code[i] = static_cast<std::uint8_t>(b[i]);
    r.flags = static_cast<std::uint8_t>(b[8]);
    for (int i = 0; i < 3; ++i)
        r.spare[i] = static_cast<std::uint8_t>(b[9 + i]);
    return r;
}

QByteArray KeyReadRecord::encode() const {
    QByteArray b(proto::KeyReadRecordSize, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = char(code[i]);
    b[8] = char(flags);
    for (int i = 0; i < 3; ++i)
        b[9 + i] = char(spare[i]);
    return b;
}

} // namespace qrx
