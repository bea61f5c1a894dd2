// qrxctl's two languages: Russian (the built-in texts) and English (every text it prints has an English
// form, through the translation embedded in qrxctl).
#include "Language.h"
#include "TextCommands.h"

#include "files/SafeWrite.h"
#include "layout/ShownValue.h"
#include "layout/TreeNodes.h"
#include "link/IdentityTexts.h"

#include "layout/Catalogue.h"
#include "layout/ImageLayout.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t')))
            return false;
    return true;
}

// The English translation installed for one test, Russian again after it.
class InEnglish : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(useLanguage(Language::English)); }
    void TearDown() override { useLanguage(Language::Russian); }
};

// Every literal handed to translated("...") in the sources, adjacent literals joined.
QStringList translatedLiterals() {
    static const QRegularExpression call(QStringLiteral(R"re(translated\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList texts;
    QDirIterator files(QStringLiteral(QRX_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : call.globalMatch(source)) {
            QString text;
            for (const QRegularExpressionMatch& l : literal.globalMatch(m.captured(1)))
                text += l.captured(1);
            text.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\\""), QStringLiteral("\""));
            texts << text;
        }
    }
    return texts;
}

} // namespace

TEST_F(InEnglish, EveryBuiltInTextQrxctlPrintsHasAnEnglishForm) {
    QStringList russian;
    for (const qrx::layout::CatalogueEntry& e : qrx::layout::catalogue()) {
        for (const std::string& c : e.field->caption)
            russian << QString::fromStdString(c);
        if (!e.field->detail.empty()) russian << QString::fromStdString(e.field->detail);
        if (!e.field->unit.empty()) russian << QString::fromStdString(e.field->unit);
        if (e.field->items) russian << e.field->items();
        EXPECT_TRUE(isAscii(e.caption())) << e.name().toStdString() << ": " << e.caption().toStdString();
        EXPECT_TRUE(isAscii(e.page())) << e.name().toStdString() << ": " << e.page().toStdString();
    }
    for (int node = 0; node < qrx::layout::NodeCount; ++node)
        russian << qrx::layout::nodeText(node);
    russian << QStringLiteral("без страницы") << QStringLiteral("не отображается");
    const qrx::TextLists lists = qrx::TextLists::defaults();
    russian << lists.CycleWord << lists.HighWord << lists.LowWord << lists.ArmStateTexts;
    for (const qrx::IdentityRow& row : qrx::identityRows())
        russian << row.caption;
    russian << translatedLiterals();
    russian << qrx::SecretSet << qrx::SecretNotSet << qrx::SecretDiffers;
    for (const char* label : {UnnamedAll, NotZero, UnnamedChanged, ExactBytesLine})
        russian << QString::fromUtf8(label);
    for (const qrx::FileProblem p : {qrx::FileProblem::Missing, qrx::FileProblem::MissingFolder,
                                     qrx::FileProblem::NotAllowed, qrx::FileProblem::Folder,
                                     qrx::FileProblem::NotAFile, qrx::FileProblem::TooLarge,
                                     qrx::FileProblem::NameTaken, qrx::FileProblem::Failed})
        EXPECT_TRUE(isAscii(qrx::fileProblemText(p))) << qrx::fileProblemText(p).toStdString();
    QStringList missing;
    for (const QString& text : russian)
        if (!isAscii(qrx::translated(text)) && !missing.contains(text)) missing << text;
    EXPECT_TRUE(missing.isEmpty()) << "no English for:\n" << missing.join(QLatin1Char('\n')).toStdString();
    for (const QString& text : operationMessages() + gsmStateTexts())
        EXPECT_TRUE(isAscii(text)) << text.toStdString();
}
