// The window's two languages: Russian as built, and English from the shipped language file with the
// project's translation for what the file does not cover.
#include "support/Paths.h"
#include "support/ShownTexts.h"
#include "support/Waiting.h"
#include "support/WindowFixture.h"

#include "commands/LiveDisplay.h"
#include "window/DifferencesDialog.h"
#include "window/LineLogWindow.h"
#include "window/ReportDialog.h"
#include "window/TAboutBox.h"
#include "window/TFormCOMPortConfig.h"
#include "window/TFormCalibration.h"
#include "window/TFormClearConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

namespace {

const QString RussianTextsFixture = sourcePath(QStringLiteral("tests/window/fixtures/russian-texts.txt"));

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
            texts += shown::lines(shown::collectEverySheet(form->PageArea->currentWidget()));
        }
        form->selectNode(0);
        // Each dialog as it shows itself.
        auto dialog = [&texts](const char* name, QWidget&& d) {
            d.show();
            texts << QStringLiteral("== %1").arg(QLatin1String(name));
            texts += shown::lines(shown::collect(&d));
        };
        dialog("about", TAboutBox(form.get(), form->windowTitle(), form->SupportedVersions));
        dialog("port", TFormCOMPortConfig(*form, form.get()));
        dialog("calibration", TFormCalibration(form.get()));
        dialog("factory reset", TFormClearConfig(form.get()));
        dialog("report", ReportDialog(form.get(), QStringLiteral("default")));
        std::array<std::uint8_t, qrx::ConfigurationStore::ImageSize> controller{};
        std::copy_n(form->Store.data(), controller.size(), controller.begin());
        controller[100] ^= 0x5a; // somewhere in the connections
        controller[2000] ^= 0x01;
        dialog("differences", DifferencesDialog(form.get(), form->Store.data(), controller.data()));
        // The line log without its rows, which are the frames earlier tests left.
        form->LineLog1Execute();
        texts << QStringLiteral("== line log");
        for (const shown::Text& t : shown::collect(form->lineLogWindow()))
            if (t.kind != QLatin1String("cell")) texts << t.line();
        form->lineLogWindow()->hide();
        return texts;
    }
};

// A Russian run shows byte for byte what it showed before the English mode came: the fixture was taken
// from the window as it was then (QRX_WRITE_TEXTS=FILE writes the collection anew).
TEST_F(WindowLanguage, ARussianRunShowsTheTextsItAlwaysShowed) {
    start();
    QStringList texts = everyText();
    // The one addition: the language menu, named in both languages.
    texts.removeIf([](const QString& line) { return line.startsWith(QLatin1String("NLanguage")); });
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

namespace {

// Texts an English window shows in Russian on purpose: the language menu's name and the name of Russian in
// its own words. What edit fields and the list of profile names show is the configuration's own text (the
// factory image's SMS texts and profile names are Russian), never the window's. The rows of the list of
// differences name and show fields as qrxctl's dump and diff do, in English from the same translation.
const QStringList DeliberatelyRussian = {
    QStringLiteral("&Язык / Language"),
    QStringLiteral("Русский"),
};
bool isConfigurationText(const QString& shownLine) {
    const QString where = shownLine.section(QLatin1Char('\t'), 0, 0);
    const QString kind = shownLine.section(QLatin1Char('\t'), 1, 1);
    const QString text = shownLine.section(QLatin1Char('\t'), 2);
    const bool storedText =
        text.size() > 1 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
    return kind == QLatin1String("edit") || where == QLatin1String("ComboBoxProfileName") ||
           (where == QLatin1String("TreeDifferences") && storedText);
}

bool hasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\u0400-\u04ff]"));
    return text.contains(cyrillic);
}

} // namespace

class EnglishWindow : public WindowLanguage {
protected:
    void SetUp() override {
        WindowLanguage::SetUp();
        ASSERT_TRUE(
            QFile::copy(sourcePath(QStringLiteral("lng/en/lng.txt")), path(QStringLiteral("lng.txt"))));
    }
};

// Every text of every page, menu and dialog of the English window is English: the language file's lines
// where it has them, the translation (translations/qrxconf_en.ts) for the rest. A Russian text without a
// translation fails here (QRX_MISSING_TEXTS=FILE lists them, one a line, for the translation).
TEST_F(EnglishWindow, ShowsNoRussianTextButTheDeliberateOnes) {
    start();
    QStringList missing;
    for (const QString& line : everyText()) {
        const QString text = line.section(QLatin1Char('\t'), 2);
        if (!hasCyrillic(text) || DeliberatelyRussian.contains(text) || isConfigurationText(line)) continue;
        ADD_FAILURE() << qPrintable(line);
        if (!missing.contains(text)) missing << text;
    }
    if (const QString out = qEnvironmentVariable("QRX_MISSING_TEXTS"); !out.isEmpty()) {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(missing.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
}

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray shippedEnglish() {
    return fileBytes(sourcePath(QStringLiteral("lng/en/lng.txt")));
}

} // namespace

// "Язык / Language" writes the shipped English file as lng.txt in the start folder, or takes it away for
// Russian, and says that the choice applies at the next start; a start in that folder speaks it.
TEST_F(WindowLanguage, TheLanguageMenuWritesTheLanguageFileForTheNextStart) {
    start();
    EXPECT_TRUE(form->LanguageRussian1->isChecked());
    form->LanguageEnglish1->trigger();
    EXPECT_EQ(shippedEnglish(), fileBytes(path(QStringLiteral("lng.txt"))));
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Язык будет изменен при следующем запуске программы."), warnings[0].text);

    ASSERT_TRUE(form->close());
    form.reset();
    warnings.clear();
    start();
    EXPECT_TRUE(form->LanguageEnglish1->isChecked());
    EXPECT_EQ(QStringLiteral("Inputs"), form->nodeText(13));   // the file's line
    EXPECT_EQ(QStringLiteral("Profiles"), form->nodeText(31)); // the translation's
    form->LanguageRussian1->trigger();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("lng.txt"))));
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("The language changes the next time the program starts."), warnings[0].text);
    // Back to the language that runs: the file is there again and nothing waits for a restart.
    form->LanguageEnglish1->trigger();
    EXPECT_EQ(shippedEnglish(), fileBytes(path(QStringLiteral("lng.txt"))));
    EXPECT_EQ(1u, warnings.size());
}

// A language file of the user's own keeps working as before: its lines are shown as they stand, even a line
// left in Russian, and the rest is English. Choosing a language keeps it beside, under a free name.
TEST_F(WindowLanguage, AUsersOwnLanguageFileIsShownAsItStandsAndKeptAside) {
    QStringList lines = QString::fromLatin1(shippedEnglish()).split(QStringLiteral("\r\n"));
    if (lines.size() < 413) lines = QString::fromLatin1(shippedEnglish()).split(QLatin1Char('\n'));
    lines[1] = QStringLiteral("Mein Konfigurator");
    lines[66] = QStringLiteral("Устройство:"); // Label48 as built
    const QByteArray own = qrx::toCp1251(lines.join(QLatin1Char('\n')));
    QFile file(path(QStringLiteral("lng.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(own);
    file.close();
    QFile older(path(QStringLiteral("lng.txt.bak")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();

    start();
    EXPECT_EQ(QStringLiteral("Mein Konfigurator QRX417"), form->windowTitle());
    EXPECT_EQ(QStringLiteral("Устройство:"), ctl<QLabel>("Label48")->text());
    EXPECT_EQ(QStringLiteral("Unique identifier:"), ctl<QLabel>("Label57")->text());
    EXPECT_TRUE(form->LanguageOwnFile1->isVisible());
    EXPECT_TRUE(form->LanguageOwnFile1->isChecked());

    form->LanguageRussian1->trigger();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("lng.txt"))));
    EXPECT_EQ(QByteArray("older"), fileBytes(path(QStringLiteral("lng.txt.bak"))));
    EXPECT_EQ(own, fileBytes(path(QStringLiteral("lng.txt.bak2"))));
    EXPECT_EQ(1u, warnings.size());
}

// Qt's own texts (message box buttons, file dialogs) follow the window: Russian from the system's Qt
// translation, English as Qt has them.
TEST_F(WindowLanguage, QtsOwnTextsFollowTheWindowsLanguage) {
    const auto cancelText = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    };
    start();
    EXPECT_EQ(QStringLiteral("Отмена"), cancelText());
    form.reset();
    ASSERT_TRUE(QFile::copy(sourcePath(QStringLiteral("lng/en/lng.txt")), path(QStringLiteral("lng.txt"))));
    start();
    EXPECT_EQ(QStringLiteral("Cancel"), cancelText());
}

// What the window says at run time in English: a question before a file is replaced, a command's status.
TEST_F(EnglishWindow, SaysInEnglishWhatItSaysAtRunTime) {
    start();
    saveAnswer = path(QStringLiteral("kept.cnt"));
    form->FileSave1Execute();
    replaceAnswer = QMessageBox::No;
    form->FileSave1Execute();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("The file exists. Replace it?"), warnings[0].text);
    EXPECT_EQ(QStringLiteral("Saving the configuration"), warnings[0].caption);
    form->FileSaveCurrent1Execute(); // into a folder in its place: refused
    QDir().mkdir(path(QStringLiteral("folder.cnt")));
    saveAnswer = path(QStringLiteral("folder.cnt"));
    replaceAnswer = QMessageBox::Yes;
    form->FileSave1Execute();
    ASSERT_EQ(3u, warnings.size());
    EXPECT_EQ(QStringLiteral("Cannot save the file"), warnings[2].text);
}

// Pages are built when first shown and translated before their first load: entering every page of an
// English window changes nothing the user could have edited.
TEST_F(EnglishWindow, EnteringEveryPageLeavesTheConfigurationUnedited) {
    start();
    for (int node = 0; node < 41; ++node) {
        form->selectNode(node);
        EXPECT_FALSE(form->configurationEdited()) << "node " << node;
    }
    form->selectNode(0);
    EXPECT_FALSE(form->configurationEdited());
}

// Live texts written over a line of the language file come in English: the temperature's caption says, in
// the file's words, that no value is there when the controller reports none.
TEST_F(EnglishWindow, TranslatesWhatPollingShows) {
    start();
    form->PortName = path(QStringLiteral("no-port"));
    form->StartPolling();
    auto* live = form->findChild<qrx::LiveDisplay*>(QStringLiteral("LiveView"));
    ASSERT_NE(nullptr, live);
    form->selectNode(11); // power, temperature, indication, tamper
    auto* caption = ctl<QLabel>("LabelTemperature");
    caption->setText(QStringLiteral("24 C")); // as a reading left it
    QMetaObject::invokeMethod(
        live, [live] { live->showPower(qrx::StateRecord{}); }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] {
        return caption->text() == QStringLiteral("Current temperature not available");
    })) << caption->text().toStdString();
    form->StopPolling();
}
