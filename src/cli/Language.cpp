/*
 * Keeps the language the command line chose in a file-scope variable: useLanguage sets it, and
 * operationMessages and gsmStateTexts read it. takeLanguage picks the language from the arguments
 * and falls back to localeLanguage. In English, texts come from lines of the embedded language
 * file at fixed offsets; any text past what the file holds goes through the installed translation.
 */
#include "Language.h"

#include "files/LanguageFile.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

namespace {

// Stays Russian until useLanguage is called, so English texts need useLanguage before
// operationMessages or gsmStateTexts.
Language current = Language::Russian;

// The English language file that ships with the configurator, embedded in qrxctl.
const char EnglishLanguageFile[] = ":/qrxctl/lng_en.txt";
const char EnglishTranslation[] = ":/qrxctl/qrxctl_en.qm";

QStringList englishLines() {
    QFile file(QString::fromLatin1(EnglishLanguageFile));
    // A file that cannot be read or parsed yields no lines, so every text then goes through the
    // translation.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return qrx::language::parseLanguageFile(file.readAll()).value_or(QStringList());
}

// `defaults` with the English file's lines from `first` on for as many as it has (at most `count`); the
// others through the translation.
QStringList inCurrentLanguage(QStringList defaults, int first, int count) {
    if (current == Language::Russian) return defaults;
    const QStringList lines = englishLines();
    for (int i = 0; i < defaults.size(); ++i)
        defaults[i] = i < count && first + i < lines.size() ? lines[first + i] : qrx::translated(defaults[i]);
    return defaults;
}

} // namespace

Language localeLanguage() {
    // The order is the precedence; a variable that is set but empty is skipped, so the next one
    // decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value.startsWith(QLatin1String("ru")) ? Language::Russian : Language::English;
    }
    return Language::English;
}

LanguageChoice takeLanguage(QStringList& args) {
    LanguageChoice choice{localeLanguage(), {}};
    // The scan stops at "--", so a "--lang" after it is left for the command.
    for (qsizetype i = 0; i < args.size() && args[i] != QLatin1String("--"); ++i) {
        QString value;
        if (args[i] == QLatin1String("--lang")) {
            value = i + 1 < args.size() ? args[i + 1] : QString();
            // A trailing "--lang" with no value removes just itself, and its empty value becomes
            // the complaint.
            args.remove(i, std::min<qsizetype>(2, args.size() - i));
        } else if (args[i].startsWith(QLatin1String("--lang="))) {
            value = args[i].mid(7);
            args.remove(i);
        } else {
            continue;
        }
        if (value == QLatin1String("ru"))
            choice.language = Language::Russian;
        else if (value == QLatin1String("en"))
            choice.language = Language::English;
        else
            choice.complaint = QStringLiteral("--lang takes ru or en");
        // Only the first "--lang" counts; any later one stays in args.
        break;
    }
    return choice;
}

bool useLanguage(Language language) {
    // Static, because the application keeps only a pointer to an installed translator, so it must
    // outlive every later lookup.
    static QTranslator translator;
    current = language;
    if (language == Language::Russian) {
        QCoreApplication::removeTranslator(&translator);
        return true;
    }
    // current is already English here, so even when this returns false the language file's lines
    // are still used.
    return translator.load(QString::fromLatin1(EnglishTranslation)) &&
           QCoreApplication::installTranslator(&translator);
}

QStringList operationMessages() {
    return inCurrentLanguage(qrx::DefaultOperationMessages(), qrx::language::OperationMessageLine,
                             qrx::language::OperationMessageLines);
}

QStringList gsmStateTexts() {
    const QStringList defaults = qrx::DefaultGsmStateTexts();
    // count is the whole default list, so every GSM state the file has a line for comes from it.
    return inCurrentLanguage(defaults, qrx::language::GsmStateLine, int(defaults.size()));
}
