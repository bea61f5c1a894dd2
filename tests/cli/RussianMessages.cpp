// qrxctl speaks the language of the locale's messages. The tests of this program assert its Russian texts,
// so every qrxctl they start runs under a Russian message locale; numbers, dates and the rest keep the
// locale they had. Tests of English say so (--lang en, or an environment of their own).
#include <QtGlobal>

namespace {

const bool RussianMessages = [] {
    // LC_ALL would override LC_MESSAGES: its value moves to the other categories.
    if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
        for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                                     "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT"})
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_MESSAGES", "ru_RU.UTF-8");
    return true;
}();

} // namespace
