#include "files/TarGz.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace qrx {

namespace {

constexpr qsizetype BlockSize = 512;

// Where the ustar header keeps its fields: offset and width.
struct Field {
    int offset, width;
};
constexpr Field Name{0, 100}, Mode{100, 8}, Uid{108, 8}, Gid{116, 8}, Size{124, 12}, Mtime{136, 12},
    Checksum{148, 8}, TypeFlag{156, 1}, Magic{257, 6}, Version{263, 2}, Prefix{345, 155};

// `value` as zero-padded octal digits ending in NUL, as tar expects; the caller makes sure it fits.
void putOctal(char* header, Field f, quint64 value) {
    for (int i = f.width - 2; i >= 0; --i, value >>= 3)
        header[f.offset + i] = char('0' + (value & 7));
    header[f.offset + f.width - 1] = '\0';
}

void putText(char* header, Field f, const QByteArray& text) {
    std::memcpy(header + f.offset, text.constData(), size_t(std::min<qsizetype>(text.size(), f.width)));
}

// Splits a name into the header's prefix and name fields at a '/', or nothing when no split fits.
std::optional<std::pair<QByteArray, QByteArray>> splitName(const QByteArray& path) {
    if (path.isEmpty()) return std::nullopt;
    if (path.size() <= Name.width) return std::pair{QByteArray(), path};
    for (qsizetype slash = path.lastIndexOf('/'); slash > 0; slash = path.lastIndexOf('/', slash - 1)) {
        if (path.size() - slash - 1 > Name.width) break; // a shorter prefix leaves an even longer name
        if (slash <= Prefix.width && slash + 1 < path.size())
            return std::pair{path.left(slash), path.mid(slash + 1)};
    }
    return std::nullopt;
}

QByteArray header(const QByteArray& prefix, const QByteArray& name, qint64 size, qint64 mtime) {
    QByteArray block(BlockSize, '\0');
    char* h = block.data();
    putText(h, Name, name);
    putText(h, Prefix, prefix);
    putOctal(h, Mode, 0600);
    putOctal(h, Uid, 0);
    putOctal(h, Gid, 0);
    putOctal(h, Size, quint64(size));                        // makeTarGz refuses larger files
    putOctal(h, Mtime, quint64(std::max<qint64>(mtime, 0))); // eleven digits last until 2242
    h[TypeFlag.offset] = '0';                                // a regular file
    putText(h, Magic, QByteArrayLiteral("ustar\0"));         // with its NUL
    putText(h, Version, "00");
    // The sum of the header's bytes with the checksum field counted as blanks: six digits, NUL, blank.
    std::memset(h + Checksum.offset, ' ', Checksum.width);
    unsigned sum = 0;
    for (char c : block)
        sum += static_cast<unsigned char>(c);
    putOctal(h, {Checksum.offset, Checksum.width - 1}, sum);
    return block;
}

// gzip's own format (zlib's windowBits 15 + 16), which tar -z and gunzip read.
std::optional<QByteArray> gzip(const QByteArray& data) {
    if (data.size() > qsizetype(UINT_MAX)) return std::nullopt;
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int status = deflate(&z, Z_FINISH); // the bound leaves room for all of it in one call
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

} // namespace

TarGzResult makeTarGz(std::span<const ArchiveMember> members, qint64 mtime) {
    constexpr qint64 LargestSize = (qint64(1) << 33) - 1; // eleven octal digits
    QByteArray tar;
    for (const ArchiveMember& m : members) {
        const auto parts = splitName(m.name.toUtf8());
        if (!parts) return {{}, QStringLiteral("the name %1 does not fit a tar archive").arg(m.name)};
        if (m.bytes.size() > LargestSize)
            return {{}, QStringLiteral("%1 is too large for a tar archive").arg(m.name)};
        tar += header(parts->first, parts->second, m.bytes.size(), mtime);
        tar += m.bytes;
        tar += QByteArray((BlockSize - m.bytes.size() % BlockSize) % BlockSize, '\0');
    }
    tar += QByteArray(2 * BlockSize, '\0'); // the end of the archive
    std::optional<QByteArray> compressed = gzip(tar);
    if (!compressed) return {{}, QStringLiteral("the archive could not be compressed")};
    return {*std::move(compressed), {}};
}

} // namespace qrx
