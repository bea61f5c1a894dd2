// Writes the fuzz targets' seed corpora from the project's own files: a default.cnt and settings files as the
// tool writes them, and the requests and replies of a conversation with qrx-sim's controller.
// Usage: fuzz-seeds FOLDER (one folder per target inside).
#include "files/ConfigFile.h"
#include "files/SettingsFile.h"
#include "link/Protocol.h"
#include "sim/Controller.h"
#include "sim/SimOptions.h"
#include "store/ConfigurationStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace qrx;

namespace {

QDir root;

void put(const char* target, const QString& name, const QByteArray& bytes) {
    root.mkpath(QString::fromLatin1(target));
    QFile f(root.filePath(QString::fromLatin1(target) + QLatin1Char('/') + name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz-seeds: cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The replies target's input: the request's command, block address and count, short payload length, then
// the reply.
QByteArray replyInput(std::uint8_t command, std::uint32_t address, int count, int n,
                      const QByteArray& reply) {
    QByteArray b(8, '\0');
    b[0] = char(command);
    proto::putU32(b, 1, address);
    proto::putU16(b, 5, std::uint16_t(count));
    b[7] = char(n);
    return b + reply;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds FOLDER\n");
        return 2;
    }
    root = QDir(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;

    // default.cnt as the tool writes it, and one with a few words after it.
    auto store = std::make_unique<ConfigurationStore>();
    store->ResetStore();
    const QString cnt = work.filePath(QStringLiteral("default.cnt"));
    if (SaveConfigFile(*store, cnt) != SaveResult::Saved) return 1;
    put("config_file", QStringLiteral("default.cnt"), fileBytes(cnt));
    put("config_file", QStringLiteral("trailing.cnt"), fileBytes(cnt) + "trailing");

    // Settings files with a short and a long port name (the long name's file follows the 24 bytes).
    const QString cfg = work.filePath(QString::fromLatin1(SettingsFileName));
    for (const char* port : {"ttyUSB0", "ttyUSB10", "/dev/pts/12"}) {
        if (SaveSettings(cfg, QString::fromLatin1(port)) != SaveResult::Saved) return 1;
        put("settings_file", QString::fromLatin1(port).replace(QLatin1Char('/'), QLatin1Char('_')),
            fileBytes(cfg) + fileBytes(longPortPath(cfg)));
    }

    // A conversation with qrx-sim's controller, as it starts without options.
    sim::SimOptions options;
    QString message;
    if (sim::parseOptions({QStringLiteral("qrx-sim")}, &options, &message) != sim::ParseOutcome::Run)
        return 1;
    sim::Controller controller(options.controller, 0);
    QByteArray line = QByteArray(proto::ModeSwitch);
    int serial = 0;
    const auto talk = [&](std::uint8_t command, const QByteArray& payload, std::uint32_t address, int count,
                          int n) {
        const QByteArray request = proto::frame(command, payload);
        line += request;
        const std::optional<QByteArray> reply = controller.answer({command, payload}, 1000);
        if (!reply) return;
        const QString name =
            QStringLiteral("%1-%2").arg(serial++, 2, 10, QLatin1Char('0')).arg(command, 2, 16);
        put("replies", name, replyInput(command, address, count, n, *reply));
        if (n > 0 && reply->size() == n + proto::FrameOverhead)
            put("records", name, reply->mid(proto::ShortPayloadOffset, n));
    };
    talk(proto::ReadIdentity, {}, 0, 0, proto::IdentityRecordSize);
    talk(proto::ReadState, {}, 0, 0, proto::StateRecordSize);
    talk(proto::ReadKey, {}, 0, 0, proto::KeyReadRecordSize);
    talk(proto::Login, QByteArray(proto::LoginPayloadSize, '\0'), 0, 0, 0);
    talk(proto::SetClock, QByteArray("\x1a\x0c\x0d\x02\x1e\x00", proto::ClockPayloadSize), 0, 0, 0);
    const QByteArray block(16, '\x5a');
    talk(proto::WriteImage, proto::blockWritePayload(0x100, block.constData(), int(block.size())), 0x100, 16,
         0);
    talk(proto::ReadImage, proto::blockReadPayload(0x100, 16), 0x100, 16, 0);
    talk(proto::ReadImage, proto::blockReadPayload(0, proto::MaxChunk), 0, proto::MaxChunk, 0);
    // The scanner's input: how the line arrives (in pieces of 7 bytes), then the whole line with a stray
    // byte and a cut frame at the end.
    put("frame_scanner", QStringLiteral("conversation"), QByteArray(1, char(6)) + line);
    put("frame_scanner", QStringLiteral("stray"),
        QByteArray(1, char(255)) + "\x05\xff" + line +
            proto::frame(proto::Login, QByteArray(9, 'p')).left(8));

    // Every shipped language file, whole for the reader and without its header for the window (which puts
    // the header back in front of whatever it is given).
    for (const QString& language :
         QDir(QStringLiteral(QRX_LANGUAGE_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray file = fileBytes(QStringLiteral(QRX_LANGUAGE_DIR "/%1/lng.txt").arg(language));
        if (file.isEmpty()) continue;
        put("language_file", language, file);
        put("language_file", language + QStringLiteral("-lf"), QByteArray(file).replace("\r\n", "\n"));
        put("language_apply", language, file.mid(file.indexOf('\n') + 1));
    }
    return 0;
}
