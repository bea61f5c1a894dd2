/*
 * Reads the window's language file. The bytes are cut at the first NUL and split into lines
 * decoded from Windows-1251. The result is accepted only with exactly LineCount lines and the
 * exact header as the first line. readLanguageFile adds file-type and size checks before parsing.
 */
#include "files/LanguageFile.h"

#include "store/Text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace qrx::language {

bool isSeparatorLine(int line) {
    // These must stay in ascending order for binary_search to find them.
    static constexpr std::array<int, 18> separators = {2,   19,  64,  112, 137, 192, 233, 263, 276,
                                                       286, 295, 345, 356, 363, 377, 380, 383, 396};
    return std::binary_search(separators.begin(), separators.end(), line);
}

QStringList splitLines(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul >= 0 ? bytes.left(nul) : bytes;
    QStringList lines;
    qsizetype start = 0;
    // For example, "a\r\nb\rc\n" gives "a", "b", "c"; "a\n\n" gives "a" and one empty line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines << fromCp1251(text.mid(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line with no break after it is still kept.
    if (start < text.size()) lines << fromCp1251(text.mid(start));
    return lines;
}

std::optional<QStringList> parseLanguageFile(const QByteArray& bytes) {
    QStringList lines = splitLines(bytes);
    if (lines.size() != LineCount || lines.first() != QString::fromUtf8(Header)) return std::nullopt;
    return lines;
}

std::optional<QStringList> readLanguageFile(const QString& path) {
    const QFileInfo info(path);
    // The size is checked before opening, so an oversized file is never read.
    if (!info.isFile() || info.size() > MaxFileSize) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Read one byte past the limit: a file that grew since it was looked at is still refused.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) return std::nullopt;
    return parseLanguageFile(bytes);
}

} // namespace qrx::language
