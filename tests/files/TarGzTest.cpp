// The support archive is a .tar.gz that the system's own tar and gunzip read back byte for byte.
#include "files/TarGz.h"
#include "files/Diagnostics.h"
#include "files/SafeWrite.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

using namespace qrx;

namespace {

// exitCode stays -1 when the program times out, never starts or does not exit normally, so such
// runs fail any check against 0.
struct Finished {
    int exitCode = -1;
    QByteArray out, err;
};

// Waits at most 30 seconds; on timeout the result keeps -1 and empty outputs.
Finished run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    Finished r;
    if (!p.waitForFinished(30000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Bytes that neither compress away nor hide a misplaced block: every 512-byte block differs from the others.
QByteArray varied(qsizetype size) {
    // Left uninitialized because the loop overwrites every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char& c : bytes) {
        // Three shift-and-xor steps advance the generator once per byte, and only the low eight
        // bits are kept.
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        c = char(x);
    }
    return bytes;
}

} // namespace

// The members cover the edge cases of ustar headers: an empty file, a size that ends partway
// through a block, exactly one block, a name filling the whole 100-byte name field, and a
// 217-character path that must be split. That path becomes a 126-character prefix of the f-folder
// plus "/inner", which fits the 155-byte prefix field, and a 90-character name.
TEST(TarGz, SystemTarReadsBackEveryMemberWithItsBytesSizeAndMode) {
    const QString longFolder = QString(120, QLatin1Char('f'));
    const std::vector<ArchiveMember> members{
        {QStringLiteral("empty.txt"), {}},
        {QStringLiteral("large.bin"), varied(8 * 1024 + 700)}, // past 8 KiB and not a whole block
        {QStringLiteral("block.bin"), varied(512)},            // exactly one block: no padding after it
        {QString(100, QLatin1Char('n')), QByteArrayLiteral("a name of exactly 100 bytes\n")},
        {longFolder + QStringLiteral("/inner/") + QString(90, QLatin1Char('x')),
         QByteArrayLiteral("prefix\n")},
    };
    // A fixed modification time makes the listed time below predictable.
    const TarGzResult archive = makeTarGz(members, 1700000000);
    ASSERT_TRUE(archive.error.isEmpty()) << archive.error.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.tar.gz"));
    writeAll(path, archive.bytes);
    // gunzip -t checks the whole gzip stream, including its checksum.
    const Finished test = run(QStringLiteral("gunzip"), {QStringLiteral("-t"), path});
    EXPECT_EQ(0, test.exitCode) << test.err.toStdString();

    // The uncompressed archive is whole blocks ending in two zero blocks.
    const Finished raw = run(QStringLiteral("gunzip"), {QStringLiteral("-c"), path});
    // A tar stream is made of 512-byte blocks and ends with two zero blocks.
    EXPECT_EQ(0, raw.out.size() % 512);
    EXPECT_EQ(QByteArray(1024, '\0'), raw.out.right(1024));

    // Listed in order, each a regular file of its size that its owner alone may read; tar says nothing else.
    const Finished list =
        run(QStringLiteral("tar"), {QStringLiteral("--utc"), QStringLiteral("-tzvf"), path});
    ASSERT_EQ(0, list.exitCode) << list.err.toStdString();
    // An empty error stream shows tar raised no warnings about the headers.
    EXPECT_EQ("", list.err.toStdString());
    const QList<QByteArray> lines = list.out.trimmed().split('\n');
    ASSERT_EQ(qsizetype(members.size()), lines.size()) << list.out.toStdString();
    for (size_t i = 0; i < members.size(); ++i) {
        // simplified() collapses runs of spaces, giving six columns: mode, owner, size, date, time
        // and name; no member name holds a blank, so the name stays one column.
        const QList<QByteArray> cols = lines[i].simplified().split(' ');
        ASSERT_EQ(6, cols.size()) << lines[i].toStdString();
        EXPECT_EQ("-rw-------", cols[0]) << lines[i].toStdString();
        EXPECT_EQ(QByteArray::number(members[i].bytes.size()), cols[2]) << lines[i].toStdString();
        EXPECT_EQ("2023-11-14 22:13", cols[3] + ' ' + cols[4]);
        EXPECT_EQ(members[i].name.toUtf8(), cols[5]);
    }

    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const Finished extract =
        run(QStringLiteral("tar"), {QStringLiteral("-xzf"), path, QStringLiteral("-C"), out});
    ASSERT_EQ(0, extract.exitCode) << extract.err.toStdString();
    for (const ArchiveMember& m : members)
        EXPECT_EQ(m.bytes, readAll(QDir(out).filePath(m.name))) << m.name.toStdString();
}

// The refused names are 101 characters with no slash to split at, a short folder followed by a
// 101-character last part, a 156-character folder too long for the 155-byte prefix field, and an
// empty name.
TEST(TarGz, ANameThatFitsNoHeaderIsRefusedNotCut) {
    const QString tooLong[] = {
        QString(101, QLatin1Char('n')), // no folder to move aside
        QString(10, QLatin1Char('d')) + QLatin1Char('/') +
            QString(101, QLatin1Char('n')),                       // its last part too long
        QString(156, QLatin1Char('d')) + QStringLiteral("/name"), // its folder too long
        QString(),
    };
    for (const QString& name : tooLong) {
        // Refusal means empty bytes together with a message, never an archive holding a shortened
        // name.
        const TarGzResult archive = makeTarGz(std::vector<ArchiveMember>{{name, "x"}}, 0);
        EXPECT_TRUE(archive.bytes.isEmpty()) << name.size();
        EXPECT_FALSE(archive.error.isEmpty()) << name.size();
    }
}

// The folder passed in holds one settings file, and the archive must carry it unchanged after
// three generated members, in that order, with mode 0600.
TEST(DiagnosticArchive, HoldsTheSettingsFilesFoundAndSaysWhyItCannotBeWritten) {
    QTemporaryDir dir;
    const QByteArray settings = "[Port]\nName=ttyUSB0\n";
    writeAll(dir.filePath(QStringLiteral("QRXConfig.cfg")), settings);
    const DiagnosticInput in{QStringLiteral("qrxctl"), QStringLiteral("checks\n"), dir.path(), std::nullopt};

    const QString path = dir.filePath(QStringLiteral("support.tar.gz"));
    EXPECT_TRUE(writeDiagnosticArchive(path, in).ok());
    struct stat st {};
    // QFile::encodeName gives the path in the file system's encoding for the POSIX stat call.
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    const Finished list = run(QStringLiteral("tar"), {QStringLiteral("-tzf"), path});
    EXPECT_EQ("versions.txt\nchecks.txt\nline.jsonl\nQRXConfig.cfg\n", list.out.toStdString());
    const Finished member =
        run(QStringLiteral("tar"), {QStringLiteral("-xzOf"), path, QStringLiteral("QRXConfig.cfg")});
    EXPECT_EQ(settings, member.out);

    // The target's folder does not exist, so the write fails and reports the MissingFolder text.
    const StepResult refused = writeDiagnosticArchive(dir.filePath(QStringLiteral("none/x.tar.gz")), in);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(fileProblemEnglish(FileProblem::MissingFolder), refused.error);
}
