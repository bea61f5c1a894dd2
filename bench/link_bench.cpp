// How close the tool comes to the line's limit: `qrxctl info`, a full image read and a full image write with
// its read-back against a simulated controller paced like a 19200-baud cable. The limit is the bytes that
// must cross the line at 1920 bytes a second plus the waits the protocol prescribes (the 103 ms read of the
// discarded first byte, once per exchange routine). Prints figures; never fails.
#include "link/TReadData.h"
#include "support/Paths.h"
#include "support/SimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include "LineFigures.h"
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

// Runs a block operation on the whole image `runs` times; the times in milliseconds.
std::vector<double> timeBlock(const QString& port, qrx::OperationKind kind, int runs) {
    std::vector<double> times;
    std::vector<std::uint8_t> image(5292);
    for (int i = 0; i < 5292; ++i)
        image[i] = std::uint8_t(i * 7);
    for (int i = 0; i < runs; ++i) {
        qrx::RecordingSink sink;
        qrx::TReadData w(&sink, &sink, port, 0, 5292, image.data(), qrx::AreaImage, kind);
        QElapsedTimer t;
        t.start();
        const int r = w.execute();
        times.push_back(t.nsecsElapsed() / 1e6);
        if (r != 0) std::printf("image operation %d failed: %s\n", int(kind), qPrintable(sink.caption()));
    }
    return times;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200")});
    if (!sim.started()) {
        std::printf("qrx-sim did not start: %s\n", qPrintable(sim.output()));
        return 0;
    }
    const QString port = sim.portPath();

    // qrxctl info: mode switch, identity request and its 88-byte reply.
    const double infoLimit = lineMs(7 + 5 + 88 + 5) + DiscardedByteMs;
    std::vector<double> info;
    for (int i = 0; i < 10; ++i) {
        QProcess ctl;
        QElapsedTimer t;
        t.start();
        ctl.start(qrxctlPath(),
                  {QStringLiteral("--port"), port, QStringLiteral("--quiet"), QStringLiteral("info")});
        ctl.waitForFinished(10000);
        info.push_back(t.nsecsElapsed() / 1e6);
        if (ctl.exitCode() != 0) std::printf("qrxctl info exited with %d\n", ctl.exitCode());
    }
    report("qrxctl info", info, infoLimit);

    // Image read: 21 requests of 13 bytes, replies of the chunk plus 11 bytes.
    const int chunks = 21, image = 5292;
    const int readBytes = chunks * 13 + image + chunks * 11;
    const double readLimit = lineMs(7 + readBytes) + DiscardedByteMs;
    report("image read (OpReadArea, 1)", timeBlock(port, qrx::OpReadArea, 3), readLimit);

    // Image write: 21 frames of the chunk plus 11 bytes, acknowledgements of 13; then the read-back.
    const int writeBytes = image + chunks * 11 + chunks * 13;
    const double writeLimit = lineMs(7 + writeBytes + readBytes) + 2 * DiscardedByteMs;
    report("image write + read-back (1)", timeBlock(port, qrx::OpWriteArea, 3), writeLimit);
    return 0;
}
