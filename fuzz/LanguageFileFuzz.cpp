// The language-file reader, on any bytes: a file it accepts has exactly its line count and the header line,
// and no line it hands out holds a line break or a NUL; the splitter never makes more lines than the text
// has breaks plus one.
#include "FuzzSupport.h"
#include "files/LanguageFile.h"

using namespace qrx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = language::splitLines(bytes);
    fuzz::require(lines.size() <= bytes.count('\r') + bytes.count('\n') + 1, "no more lines than breaks");
    for (const QString& line : lines)
        fuzz::require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')) &&
                          !line.contains(QChar(0)),
                      "a line holds no break and no NUL");

    const std::optional<QStringList> parsed = language::parseLanguageFile(bytes);
    if (!parsed) return 0;
    fuzz::require(parsed->size() == language::LineCount, "an accepted file has every line");
    fuzz::require(parsed->first() == QString::fromUtf8(language::Header), "an accepted file has the header");
    fuzz::require(*parsed == lines, "the accepted lines are the split lines");
    return 0;
}
