/*
 * The language-file reader is tested here: parseLanguageFile gives lines only for exactly
 * LineCount lines whose first line is exactly Header, and readLanguageFile reads a path with the
 * same rules. Line breaks may be CR LF, LF or CR, and text is decoded from Windows-1251 untouched.
 * isSeparatorLine marks 18 fixed line numbers.
 */
#include "files/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qrx::language;

namespace {

// A file of `count` lines: the header, then "text N" for line N, joined by `eol`.
QByteArray fileOf(int count, const QByteArray& eol = "\r\n", bool finalBreak = true) {
    // fileOf(3) gives the header, "\r\n", "text 1", "\r\n", "text 2", "\r\n"; with finalBreak
    // false the last "\r\n" is left out.
    QByteArray b;
    for (int i = 0; i < count; ++i) {
        b += i == 0 ? QByteArray(Header) : "text " + QByteArray::number(i);
        if (i + 1 < count || finalBreak) b += eol;
    }
    return b;
}

} // namespace

// A break after the last line ends it without starting another, but one more break adds an empty
// 414th line. The header is compared case-sensitively and untrimmed, a NUL in any line rejects the
// file, and 413 bare breaks fail because the first line is not the header.
TEST(LanguageFileTest, OnlyA413LineFileWithItsExactHeaderIsTaken) {
    const struct {
        const char* what;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"CR LF", fileOf(413), true},
        {"LF", fileOf(413, "\n"), true},
        {"CR", fileOf(413, "\r"), true},
        {"no break after the last line", fileOf(413, "\r\n", false), true},
        {"412 lines", fileOf(412), false},
        {"414 lines", fileOf(414), false},
        {"an empty line at the end makes 414", fileOf(413) + "\r\n", false},
        {"header with a trailing space", QByteArray(fileOf(413)).replace("line!", "line! "), false},
        {"header in other case", QByteArray(fileOf(413)).replace("QRX", "qrx"), false},
        {"text ends at a NUL", QByteArray(fileOf(413)).replace("text 200", QByteArray("text\0 200", 9)),
         false},
        {"empty", QByteArray(), false},
        {"only line breaks", QByteArray(413, '\n'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, parseLanguageFile(c.bytes).has_value()) << c.what;
}

TEST(LanguageFileTest, LinesAreTakenAsTheyStandInWindows1251) {
    // Each replacement swaps a line for one of the same line count, so the file stays at 413 lines
    // and only the content is tested.
    QByteArray b = fileOf(413);
    b.replace("text 5\r\n", "\r\n");                           // an empty line
    b.replace("text 6\r\n", "  spaced  \r\n");                 // kept untrimmed
    b.replace("text 7\r\n", "\xc2\xf5\xee\xe4 \\n\r\n");       // "Вход \n", not unescaped
    b.replace("text 8\r\n", QByteArray(100000, 'x') + "\r\n"); // a long line
    b.replace("text 9\r\n", "\x98\x81\xff\r\n");               // bytes with no letter
    const auto lines = parseLanguageFile(b);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(QString(), lines->at(5));
    EXPECT_EQ(QStringLiteral("  spaced  "), lines->at(6));
    EXPECT_EQ(QStringLiteral("Вход \\n"), lines->at(7));
    // A line of 100000 characters is accepted, because only the file's total size is limited.
    EXPECT_EQ(100000, lines->at(8).size());
    EXPECT_EQ(3, lines->at(9).size());
    // Lines are indexed from 0 with the header at 0, so "text 412" is the last.
    EXPECT_EQ(QStringLiteral("text 412"), lines->at(412));
}

TEST(LanguageFileTest, SeparatorsAreTheEighteenFixedLines) {
    int count = 0;
    for (int line = 0; line < LineCount; ++line)
        count += isSeparatorLine(line);
    // Counts every line index from 0 to LineCount - 1, so no separator lies outside the file.
    EXPECT_EQ(18, count);
    EXPECT_TRUE(isSeparatorLine(2));
    EXPECT_TRUE(isSeparatorLine(396));
    EXPECT_FALSE(isSeparatorLine(1));
}

TEST(LanguageFileTest, HostileBytesNeverCrash) {
    // Every byte value, line breaks in runs and at the ends: the reader answers, valid or not.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    for (const QByteArray& b : {all, all.repeated(413), QByteArray(413, '\r') + "\n", fileOf(413).left(4000),
                                QByteArray(Header) + QByteArray(2000, '\r')})
        (void)parseLanguageFile(b);
    SUCCEED();
}

TEST(LanguageFileTest, ReadingTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(FileName));
    EXPECT_FALSE(readLanguageFile(path).has_value()) << "missing";
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(FileName)));
    // A missing file and a directory in its place both give no value.
    EXPECT_FALSE(readLanguageFile(path).has_value()) << "a directory in its place";
    ASSERT_TRUE(QDir(dir.path()).rmdir(QString::fromLatin1(FileName)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fileOf(413));
    f.close();
    const auto lines = readLanguageFile(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(LineCount, lines->size());
    // A file far larger than any translation is not read.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 412 lines plus one line of MaxFileSize bytes make 413 lines, so the header and line count
    // are still right, and the refusal comes from the size alone.
    f.write(fileOf(412) + QByteArray(MaxFileSize, 'x') + "\r\n");
    f.close();
    EXPECT_FALSE(readLanguageFile(path).has_value());
}
