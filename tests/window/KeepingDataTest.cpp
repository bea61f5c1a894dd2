// Nothing typed or stored is lost: texts come back as they were stored, what is typed reaches the files,
// and a working file the tool cannot use or cannot write is kept and reported.
#include "support/FileBytes.h"
#include "support/Typing.h"
#include "support/WindowFixture.h"

#include "files/ConfigFile.h"
#include "files/SettingsFile.h"
#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "store/Text.h"
#include "window/TStringGrid.h"
#include "window/pages/ClockPage.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <sys/stat.h>

using namespace qrx;

namespace {

std::unique_ptr<ConfigurationStore> loaded(const QString& path) {
    auto s = std::make_unique<ConfigurationStore>();
    s->ResetStore();
    EXPECT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*s, path)) << path.toStdString();
    return s;
}

// A valid configuration file whose image byte 1500 is `marker`.
QByteArray configWithMarker(std::uint8_t marker) {
    auto s = std::make_unique<ConfigurationStore>();
    s->ResetStore();
    s->bytes[1500] = marker;
    return configFileBytes(s->image());
}

struct StoredText {
    int node;
    const FieldGroup& (*group)();
    int record;
    const char* field;
    const char* text;
};

} // namespace

class KeepingData : public WindowFixture {
protected:
    QByteArray field(const FieldGroup& g, int record, const char* name) {
        const Field& f = g.at(name);
        return QByteArray(reinterpret_cast<const char*>(form->Store.data() + g.recordBase(record) + f.offset),
                          f.size);
    }
    QByteArray expectedField(const FieldGroup& g, const char* name, const QString& text) {
        QByteArray b(g.at(name).size, '\0');
        writeTextField(reinterpret_cast<std::uint8_t*>(b.data()), b.size(), text);
        return b;
    }
};

// Read from a file or a controller, these texts could not have been typed under their masks; a look at their
// page must not change them.
TEST_F(KeepingData, StoredTextsComeBackUnchangedThroughAPageVisit) {
    const StoredText cases[] = {
        {1, layout::general, 0, "Password", "ab-cd_1"},    {1, layout::general, 0, "Password", "p@ss.w!"},
        {1, layout::general, 0, "Password", "ab cd"},      {1, layout::general, 0, "PIN", "12ab"},
        {1, layout::general, 0, "DTMFPass", "12*#"},       {1, layout::general, 0, "SMSCA", "+7(916)12"},
        {2, layout::connections, 0, "Phone", "8-916-123"}, {7, layout::connections, 5, "Phone", "*100#"},
    };
    start();
    for (const StoredText& c : cases) {
        const FieldGroup& g = c.group();
        const Field& f = g.at(c.field);
        writeTextField(form->Store.data() + g.recordBase(c.record) + f.offset, f.size,
                       QString::fromUtf8(c.text));
        const QByteArray before = field(g, c.record, c.field);
        form->selectNode(c.node);
        EXPECT_EQ(QString::fromUtf8(c.text), ctl<QLineEdit>(f.control.c_str())->text()) << c.field;
        form->selectNode(0);
        EXPECT_EQ(before, field(g, c.record, c.field)) << c.field << " '" << c.text << "'";
    }
}

TEST_F(KeepingData, TypedBlanksInsideATextAreKept) {
    start();
    form->show();
    form->selectNode(1);
    auto* password = ctl<QLineEdit>("MaskEditPassword");
    password->clear();
    typeText(password, QStringLiteral(" ab cd "));
    form->selectNode(0);
    EXPECT_EQ(expectedField(layout::general(), "Password", QStringLiteral("ab cd")),
              field(layout::general(), 0, "Password"))
        << "only the ends are trimmed";

    form->selectNode(2);
    auto* phone = ctl<QLineEdit>("MaskEditPhone");
    phone->clear();
    typeText(phone, QStringLiteral("8 916 123"));
    form->selectNode(0);
    EXPECT_EQ(expectedField(layout::connections(), "Phone", QStringLiteral("8916123")),
              field(layout::connections(), 0, "Phone"))
        << "a phone number closes up";
}

// A time typed into a scheduler cell lives in the cell's editor until Enter; saving and closing take it from
// there.
TEST_F(KeepingData, ATimeTypedIntoAnOpenSchedulerCellReachesTheFileAndDefaultCnt) {
    start();
    form->show();
    form->selectNode(10);
    TStringGrid* grid = form->page<ClockPage>()->SchedulerGrid;
    auto typeTime = [&](int row, const QString& digits) {
        const QModelIndex cell = grid->model()->index(row - 1, 2);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        ASSERT_NE(nullptr, editor);
        editor->selectAll();
        typeText(editor, digits);
        ASSERT_EQ(QStringLiteral("00:00"), grid->cell(2, row)) << "the cell still holds the old time";
    };
    const FieldGroup& tasks = layout::scheduler();
    auto time = [&](const ConfigurationStore& s, int row) {
        const std::uint8_t* e = s.data() + tasks.recordBase(row - 1);
        return std::pair{int(readBits(e, tasks.at("TaskHour"))), int(readBits(e, tasks.at("TaskMinute")))};
    };

    typeTime(3, QStringLiteral("2222"));
    saveAnswer = path(QStringLiteral("site.cnt"));
    form->FileSave1Execute();
    EXPECT_EQ((std::pair{22, 22}), time(*loaded(saveAnswer), 3));

    typeTime(4, QStringLiteral("2323"));
    ASSERT_TRUE(form->close());
    EXPECT_EQ((std::pair{23, 23}), time(*loaded(path(QStringLiteral("default.cnt"))), 4));
    EXPECT_EQ((std::pair{22, 22}), time(*loaded(path(QStringLiteral("default.cnt"))), 3));
}

// A refused working file is the installer's configuration all the same: it is renamed aside before the close
// writes over it, a link among them renamed itself, and the root page says where it went.
TEST_F(KeepingData, RefusedWorkingFilesAreRenamedAsideAndNamedOnTheRootPage) {
    QByteArray refused = configWithMarker(0x3C);
    refused[35 + 700] = char(refused[35 + 700] ^ 0x01); // one changed byte
    writeAll(path(QStringLiteral("default.cnt")), refused);
    writeAll(path(QStringLiteral("default.cnt.rejected")), "an older one");
    writeAll(path(QStringLiteral("archive.txt")), "a file from an archive");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("archive.txt")), path(QStringLiteral("QRXConfig.cfg"))));

    TForm1& f = start();
    EXPECT_TRUE(warnings.empty()) << "no box at start";
    EXPECT_EQ(0, std::memcmp(f.Store.data(), DefaultImage().data(), ConfigurationStore::ImageSize));
    EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0));
    const QString notes = ctl<QLabel>("LabelStartNotes")->text();
    EXPECT_TRUE(notes.contains(QStringLiteral("default.cnt.rejected"))) << notes.toStdString();
    EXPECT_TRUE(notes.contains(QStringLiteral("QRXConfig.cfg.rejected"))) << notes.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("default.cnt"))));
    EXPECT_EQ(refused, readAll(path(QStringLiteral("default.cnt.rejected"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("QRXConfig.cfg.rejected"))).isSymLink());

    ASSERT_TRUE(f.close());
    EXPECT_EQ(refused, readAll(path(QStringLiteral("default.cnt.rejected"))));
    EXPECT_EQ(QByteArray("a file from an archive"), readAll(path(QStringLiteral("archive.txt"))));
    loaded(path(QStringLiteral("default.cnt")));
    // New working files are the owner's alone: they hold the SIM PIN and the SMS password.
    for (const char* name : {"default.cnt", "QRXConfig.cfg"}) {
        struct stat st;
        ASSERT_EQ(0, ::stat(QFile::encodeName(path(QString::fromLatin1(name))).constData(), &st));
        EXPECT_EQ(0600u, st.st_mode & 0777) << name;
    }
}

// When it cannot be renamed, a refused file is not written over at all, and the close says the edits would
// be lost.
TEST_F(KeepingData, ARefusedFileThatCannotBeRenamedIsNeverWrittenOver) {
    writeAll(path(QStringLiteral("default.cnt")), "refused");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("default.cnt.rejected/kept"))));
    TForm1& f = start();
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(
        ctl<QLabel>("LabelStartNotes")->text().contains(QStringLiteral("не может быть переименован")));

    replaceAnswer = QMessageBox::No;
    EXPECT_FALSE(f.close()) << "the user stays to save elsewhere";
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Сохранение конфигурации"), warnings[0].caption);
    EXPECT_TRUE(warnings[0].text.contains(QStringLiteral("default.cnt"))) << warnings[0].text.toStdString();
    EXPECT_EQ(QByteArray("refused"), readAll(path(QStringLiteral("default.cnt"))));
    replaceAnswer = QMessageBox::Yes;
    EXPECT_TRUE(f.close());
    EXPECT_EQ(QByteArray("refused"), readAll(path(QStringLiteral("default.cnt"))));
}

TEST_F(KeepingData, AWorkingFileThatCannotBeWrittenIsReportedAtClose) {
    TForm1& f = start();
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("default.cnt")))); // a folder in the file's place
    replaceAnswer = QMessageBox::No;
    EXPECT_FALSE(f.close());
    ASSERT_EQ(1u, warnings.size());
    EXPECT_TRUE(warnings[0].text.startsWith(QStringLiteral("Невозможно сохранить файл")));
    replaceAnswer = QMessageBox::Yes;
    EXPECT_TRUE(f.close());
}

// Working files that are links to other files (an unpacked archive, say) are read through the link but never
// written through it.
TEST_F(KeepingData, WorkingFilesThatAreLinksAreReplacedNotFollowed) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("shared"))));
    const QString sharedConfig = path(QStringLiteral("shared/site.cnt"));
    const QString sharedSettings = path(QStringLiteral("shared/settings.cfg"));
    writeAll(sharedConfig, configWithMarker(0x11));
    ASSERT_EQ(SaveResult::Saved, SaveSettings(sharedSettings, QStringLiteral("ttyS1")));
    const QByteArray settingsBefore = readAll(sharedSettings);
    const QString sharedOption = path(QStringLiteral("shared/notes.txt"));
    writeAll(sharedOption, "a user's notes");
    ASSERT_TRUE(QFile::link(sharedConfig, path(QStringLiteral("default.cnt"))));
    ASSERT_TRUE(QFile::link(sharedSettings, path(QStringLiteral("QRXConfig.cfg"))));
    ASSERT_TRUE(QFile::link(sharedOption, path(QStringLiteral("QRXConfig.backup"))));

    TForm1& f = start();
    EXPECT_EQ(0x11, f.Store.bytes[1500]);
    EXPECT_EQ(QStringLiteral("ttyS1"), f.PortName);
    f.Store.bytes[1500] = 0x22;
    f.setPortName(QStringLiteral("ttyS2"));
    ASSERT_TRUE(f.close());

    EXPECT_FALSE(QFileInfo(path(QStringLiteral("default.cnt"))).isSymLink());
    EXPECT_EQ(0x22, loaded(path(QStringLiteral("default.cnt")))->bytes[1500]);
    EXPECT_EQ(0x11, loaded(sharedConfig)->bytes[1500]);
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("QRXConfig.cfg"))).isSymLink());
    EXPECT_EQ(settingsBefore, readAll(sharedSettings));
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("QRXConfig.backup"))).isSymLink());
    EXPECT_EQ(QByteArray("a user's notes"), readAll(sharedOption));
}
