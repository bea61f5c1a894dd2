// "Язык / Language": the window's language is the language file in the start folder, read once at start. The
// menu writes the shipped English file there as lng.txt, or takes it away for Russian; the choice applies at
// the next start.
#include "files/LanguageFile.h"
#include "files/SafeWrite.h"
#include "window/TForm1.h"
#include "window/WindowLanguage.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>

using windowlanguage::Language;

namespace {

QString languageFilePath() {
    return QFileInfo(QString::fromLatin1(qrx::language::FileName)).absoluteFilePath();
}

// A language file someone made stays beside ours under a free name, so that nothing of it is lost.
bool setUserFileAside(const QString& path) {
    QString aside = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".bak%1").arg(n);
    return QFile::rename(path, aside);
}

} // namespace

void TForm1::createLanguageMenu(QMenuBar* bar) {
    // Named in both languages, so that whoever cannot read the window's language still finds it.
    QMenu* menu = bar->addMenu(QStringLiteral("&Язык / Language"));
    menu->setObjectName(QStringLiteral("NLanguage"));
    auto* group = new QActionGroup(menu);
    auto entry = [&](const QString& text, const char* name) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };
    // Each language in its own words; a language file of the user's own is a third choice while it is there.
    LanguageRussian1 = entry(QStringLiteral("Русский"), "NLanguageRussian");
    LanguageEnglish1 = entry(QStringLiteral("English"), "NLanguageEnglish");
    LanguageOwnFile1 = entry(QString::fromLatin1(qrx::language::FileName), "NLanguageOwnFile");
    LanguageOwnFile1->setEnabled(false);
    LanguageOwnFile1->setVisible(false);
    connect(LanguageRussian1, &QAction::triggered, this, [this] { chooseLanguage(Language::Russian); });
    connect(LanguageEnglish1, &QAction::triggered, this, [this] { chooseLanguage(Language::English); });
}

void TForm1::showLanguageChoice() {
    const bool ownFile = LanguageFileApplied && !LanguageFileIsEnglish;
    LanguageOwnFile1->setVisible(ownFile);
    (ownFile               ? LanguageOwnFile1
     : LanguageFileApplied ? LanguageEnglish1
                           : LanguageRussian1)
        ->setChecked(true);
}

void TForm1::chooseLanguage(Language language) {
    const QString caption = QStringLiteral("Язык / Language");
    const QString path = languageFilePath();
    const QByteArray english = windowlanguage::englishLanguageFile();
    QByteArray present;
    const bool exists = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
    if (exists) qrx::readExistingFile(path, qrx::language::MaxFileSize, present);
    const bool oursThere = exists && present == english;
    bool done = true;
    if (language == Language::English && !oursThere) {
        if (exists && !setUserFileAside(path))
            done = false;
        else
            done =
                qrx::writeFileAtomically(path, english, qrx::LinkPolicy::Replace, qrx::NewFileAccess::Usual);
    } else if (language == Language::Russian && exists) {
        done = oursThere ? QFile::remove(path) : setUserFileAside(path);
    }
    if (!done) {
        warning(caption,
                windowlanguage::translated(
                    QStringLiteral("Невозможно сохранить файл %1").arg(QDir::toNativeSeparators(path))));
        showLanguageChoice();
        return;
    }
    // Chosen again what runs now (the file may just have come back): nothing to wait for.
    const bool runsAsChosen =
        language == Language::English ? LanguageFileApplied && LanguageFileIsEnglish : !LanguageFileApplied;
    if (runsAsChosen) return;
    warning(caption, windowlanguage::translated(
                         QStringLiteral("Язык будет изменен при следующем запуске программы.")));
}
