// Several controllers programmed at once: `qrxctl program FILE --port A --port B --port C --port D` against
// four simulated controllers paced like 19200-baud cables, beside the same program on one port. Each port has
// its own thread and line, so four should take hardly longer than one: the line, not the tool, is the limit.
// Prints figures; never fails.
#include "files/ConfigFile.h"
#include "support/SimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "LineFigures.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace bench;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int Controllers = 4, Runs = 3;
    std::vector<std::unique_ptr<SimProcess>> sims;
    QStringList ports;
    for (int i = 0; i < Controllers; ++i) {
        // Answering again at once after a restart, so that runs follow each other.
        sims.push_back(
            std::make_unique<SimProcess>(QStringList{QStringLiteral("--baud"), QStringLiteral("19200"),
                                                     QStringLiteral("--restart-ms"), QStringLiteral("0")}));
        if (!sims.back()->started()) {
            std::printf("qrx-sim did not start: %s\n", qPrintable(sims.back()->output()));
            return 0;
        }
        ports << QStringLiteral("--port") << sims.back()->portPath();
    }
    const QString file = dir.filePath(QStringLiteral("bench.cnt"));
    qrx::ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    qrx::SaveConfigFile(store, file);

    const QStringList program = {QStringLiteral("--quiet"), QStringLiteral("program"), file,
                                 QStringLiteral("--password"), QString()};
    const double one = median(timeCtl(ports.mid(0, 2) + program, Runs));
    const double all = median(timeCtl(ports + program, Runs));
    std::printf("program on 1 controller:  %8.0f ms (median of %d)\n", one, Runs);
    std::printf("program on %d controllers: %8.0f ms (median of %d)\n", Controllers, all, Runs);
    std::printf("ratio %d:1 = %.2f (target at most 1.2)\n", Controllers, all / one);
    return 0;
}
