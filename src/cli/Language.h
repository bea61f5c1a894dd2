#pragma once

#include "Arguments.h"

#include <QString>
#include <QStringList>

// qrxctl's language: Russian, as the configurator's built-in texts, under a Russian locale; English
// otherwise. "--lang ru|en" (before "--") chooses it whatever the locale says.
enum class Language { Russian, English };

// The locale's language: the first of LC_ALL, LC_MESSAGES and LANG that is set decides; "ru..." is Russian.
Language localeLanguage();

// Takes "--lang X" / "--lang=X" out of `args` (before "--"). Returns the language, or the complaint about a
// value other than ru or en.
struct LanguageChoice {
    Language language;
    Complaint complaint;
};
LanguageChoice takeLanguage(QStringList& args);

// Installs the English translation of the built-in texts (the one embedded in qrxctl) for English; Russian
// needs none. Returns false when the translation cannot be loaded.
bool useLanguage(Language language);

// The controller's operation messages and GSM states in the current language. English takes them from the
// shipped English language file, as the window does with it, and the few that file has no line for from the
// translation.
QStringList operationMessages();
QStringList gsmStateTexts();
