#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qrx::language {

// The window's language file: "lng.txt" in the current folder, Windows-1251 text of exactly 413 lines.
inline constexpr int LineCount = 413;
inline constexpr char FileName[] = "lng.txt";
inline constexpr char Header[] = "// QRX Language file - do not change this line!";
// Far beyond any translation (413 lines of a few dozen characters); a larger file is no language file and is
// not read into memory.
inline constexpr qint64 MaxFileSize = 1 << 20;

// The first lines (0-based) of the GSM states (12 lines) and of the operation messages (16 lines, the first
// 16 of the status texts the link shows).
inline constexpr int GsmStateLine = 384;
inline constexpr int OperationMessageLine = 397;
inline constexpr int OperationMessageLines = 16;

// Lines between the groups of texts; whatever they hold is never used.
bool isSeparatorLine(int line);

// The text split into lines at CR, LF or CR LF; it ends at the first NUL byte, and a break after the last
// line adds no line.
QStringList splitLines(const QByteArray& bytes);

// The lines of a valid language file, or nothing: any other number of lines or a header that differs in any
// character. Takes any bytes.
std::optional<QStringList> parseLanguageFile(const QByteArray& bytes);

// The file at `path` read and checked as above; nothing when it is missing, is no regular file, cannot be
// read or is larger than MaxFileSize.
std::optional<QStringList> readLanguageFile(const QString& path);

} // namespace qrx::language
