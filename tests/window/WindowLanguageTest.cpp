// The window's two languages: Russian as built, and English from the shipped language file with the
// project's translation for what the file does not cover.
#include "support/ShownTexts.h"
#include "support/WindowFixture.h"

#include "window/DifferencesDialog.h"
#include "window/ReportDialog.h"
#include "window/TAboutBox.h"
#include "window/TFormCOMPortConfig.h"
#include "window/TFormCalibration.h"
#include "window/TFormClearConfig.h"

#include <QFile>
#include <QStackedWidget>

namespace {

const QString RussianTextsFixture = QStringLiteral(QRX_SOURCE_DIR "/tests/window/fixtures/russian-texts.txt");

} // namespace

class WindowLanguage : public WindowFixture {
protected:
    // Every text of the window, of each page in turn (every tree node visited) and of the project's dialogs.
    QStringList everyText() {
        QStringList texts{QStringLiteral("== window")};
        texts += shown::lines(shown::collect(form.get()));
        for (int node = 0; node < 41; ++node) {
            form->selectNode(node);
            texts << QStringLiteral("== node %1").arg(node);
            texts += shown::lines(shown::collect(form->PageArea->currentWidget()));
        }
        form->selectNode(0);
        auto dialog = [&texts](const char* name, const QWidget& d) {
            texts << QStringLiteral("== %1").arg(QLatin1String(name));
            texts += shown::lines(shown::collect(&d));
        };
        dialog("about", TAboutBox(form.get(), form->windowTitle(), form->SupportedVersions));
        dialog("port", TFormCOMPortConfig(*form));
        dialog("calibration", TFormCalibration(form.get()));
        dialog("factory reset", TFormClearConfig(form.get()));
        dialog("report", ReportDialog(form.get(), QStringLiteral("default")));
        std::array<std::uint8_t, qrx::ConfigurationStore::ImageSize> controller{};
        std::copy_n(form->Store.data(), controller.size(), controller.begin());
        controller[100] ^= 0x5a; // somewhere in the connections
        controller[2000] ^= 0x01;
        dialog("differences", DifferencesDialog(form.get(), form->Store.data(), controller.data()));
        return texts;
    }
};

// A Russian run shows byte for byte what it showed before the English mode came: the fixture was taken
// from the window as it was then (QRX_WRITE_TEXTS=FILE writes the collection anew).
TEST_F(WindowLanguage, ARussianRunShowsTheTextsItAlwaysShowed) {
    start();
    const QStringList texts = everyText();
    if (const QString out = qEnvironmentVariable("QRX_WRITE_TEXTS"); !out.isEmpty()) {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(texts.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    QFile fixture(RussianTextsFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QStringList expected =
        QString::fromUtf8(fixture.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 0; i < std::max(texts.size(), expected.size()); ++i)
        ASSERT_EQ(expected.value(i), texts.value(i)) << "line " << i + 1;
}
