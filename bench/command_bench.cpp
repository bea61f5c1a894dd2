// How close qrxctl's configuration commands come to the line's limit, process start included: `qrxctl
// program` (identity, password, image write with its read-back, restart) and `qrxctl read` (identity,
// password, image read) against a simulated controller paced like a 19200-baud cable. The limit is every byte
// that must cross the line at 1920 bytes a second plus the 103 ms read of the discarded first byte that
// begins each exchange routine. Prints figures; never fails.
#include "files/ConfigFile.h"
#include "support/SimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "LineFigures.h"
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

constexpr int ModeSwitch = 7; // "BINARY\r", once per operation
constexpr int FrameBytes = 5; // start, command, length, check byte
constexpr int ShortReply = 6; // status frame of a short write
constexpr int Chunks = 21, Image = 5292;

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The simulated controller answers again at once after a restart, so runs follow each other.
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--restart-ms"),
                    QStringLiteral("0")});
    if (!sim.started()) {
        std::printf("qrx-sim did not start: %s\n", qPrintable(sim.output()));
        return 0;
    }
    const QString port = sim.portPath();
    const QString file = dir.filePath(QStringLiteral("bench.cnt"));
    qrx::ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    qrx::SaveConfigFile(store, file);

    const double identity = lineMs(ModeSwitch + FrameBytes + 88 + FrameBytes) + DiscardedByteMs;
    const double login = lineMs(ModeSwitch + FrameBytes + 9 + ShortReply) + DiscardedByteMs;
    const int readBytes = Chunks * 13 + Image + Chunks * 11;  // requests of 13, replies of chunk + 11
    const int writeBytes = Image + Chunks * 11 + Chunks * 13; // frames of chunk + 11, acknowledgements of 13
    const double read = lineMs(ModeSwitch + readBytes) + DiscardedByteMs;
    const double writeVerify = lineMs(ModeSwitch + writeBytes + readBytes) + 2 * DiscardedByteMs;
    const double restart = lineMs(ModeSwitch + FrameBytes + 1 + ShortReply) + DiscardedByteMs;

    const QStringList common = {QStringLiteral("--port"), port, QStringLiteral("--quiet")};
    report("qrxctl program (write+verify+restart)",
           timeCtl(common +
                       QStringList{QStringLiteral("program"), file, QStringLiteral("--password"), QString()},
                   3),
           identity + login + writeVerify + restart);
    report("qrxctl read",
           timeCtl(common + QStringList{QStringLiteral("read"), dir.filePath(QStringLiteral("r.cnt"))}, 3),
           identity + login + read);
    return 0;
}
