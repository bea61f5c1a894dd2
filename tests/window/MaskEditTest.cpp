#include "window/TMaskEdit.h"

#include "support/Typing.h"

#include <gtest/gtest.h>

// What a person typing into an edit with the controller tool's mask ends up with.
TEST(MaskEdit, TypingIsFilteredByTheMask) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"aaaaaaaa;1; ", "pass1234", "pass1234"},
        {"aaaaaaaa;1; ", "ab cd", "ab cd"},   // a blank stands in an optional position, inside the text too
        {"aaaaaaaa;1; ", "ab-cd_1", "abcd1"}, // what the mask cannot take is not typed
        {"aaaaaaaa;1; ", "abcdefghij", "abcdefgh"},
        {"aaaaaaaa;1; ", "п日本ä1", "п1"}, // only what Windows-1251 holds: the image stores it so
        {"9999;1; ", "12x4", "124"},
        {"#99999999999999;1; ", "+7 916", "+7 916"},
        {"#99999999999999;1; ", "7+1", "71"}, // a sign in the first position only
        {"!99:99;1;-", "0705", "07:05"},      // the separator is put in place
        {"!99:99;1;-", "07:05", "07:05"},
        {"!99/99/99 99:99:99;1;-", "010224120000", "01.02.24 12:00:00"},
        {">aaa", "aB1", "AB1"},
        {"<LL", "QW", "qw"},
        {"cc", "-_", "-_"},
    };
    for (const Case& c : cases) {
        TMaskEdit edit;
        edit.setEditMask(QString::fromLatin1(c.mask));
        typeText(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(QString::fromUtf8(c.shown), edit.text()) << c.mask << " typed " << c.typed;
    }
}

// A text the program sets (from a file, from a controller) is shown as it is: no mask drops or squeezes its
// characters, so storing it back changes nothing.
TEST(MaskEdit, LoadedTextsAreShownAsTheyAre) {
    const std::pair<const char*, const char*> cases[] = {
        {"aaaaaaaa;1; ", "ab-cd_1"}, {"aaaaaaaa;1; ", "p@ss.w!"},
        {"aaaaaaaa;1; ", "ab cd"},   {"99999999;1; ", "12ab"},
        {"9999;1; ", "12*#"},        {"#99999999999999;1; ", "+7(916)12"},
        {"!99:99;1;-", "7:5"},       {"#99999999999999;1; ", "*100#"},
    };
    for (auto [mask, text] : cases) {
        TMaskEdit edit;
        edit.setEditMask(QString::fromLatin1(mask));
        edit.setText(QString::fromLatin1(text));
        EXPECT_EQ(QString::fromLatin1(text), edit.text()) << mask;
        EXPECT_EQ(QString::fromLatin1(text), edit.maskedText()) << mask;
    }
}

TEST(MaskEdit, TheTextIsReadBackAsTheMaskSays) {
    // '!' trims leading blanks where no literal holds the fields in place; a date keeps every field at its
    // offset, as the clock command reads them there.
    TMaskEdit code;
    code.setEditMask(QStringLiteral("!>aaaaaaaaaaaaaaaa;1; "));
    code.setText(QStringLiteral("  0123"));
    EXPECT_EQ(QStringLiteral("0123"), code.maskedText());
    TMaskEdit date;
    date.setEditMask(QStringLiteral("!99/99/99 99:99:99;1;-"));
    date.setText(QStringLiteral(" 1.01.15 10:00:00"));
    EXPECT_EQ(QStringLiteral(" 1.01.15 10:00:00"), date.maskedText());
    TMaskEdit time;
    time.setEditMask(QStringLiteral("!99:99;1;-"));
    EXPECT_EQ(QStringLiteral("--:--"), time.placeholderText()) << "an empty time shows its separator";

    TMaskEdit withoutLiterals;
    withoutLiterals.setEditMask(QStringLiteral("99/99;0; "));
    typeText(&withoutLiterals, QStringLiteral("1231"));
    EXPECT_EQ(QStringLiteral("12.31"), withoutLiterals.text());
    EXPECT_EQ(QStringLiteral("1231"), withoutLiterals.maskedText()) << "';0' leaves the literals out";

    TMaskEdit required;
    required.setEditMask(QStringLiteral("00;1; "));
    typeText(&required, QStringLiteral("1"));
    EXPECT_FALSE(required.hasAcceptableInput()) << "a required digit is missing";
    typeText(&required, QStringLiteral("2"));
    EXPECT_TRUE(required.hasAcceptableInput());
}

// As mask editors do: a full text is typed over, the separators are stepped over, and deleting in a date
// leaves a blank so the other fields keep their places.
TEST(MaskEdit, TypingReplacesTheCharacterUnderTheCursor) {
    struct Case {
        const char* mask;
        const char* start;
        int cursor;
        const char* typed; // or "<BS>" for Backspace, "<DEL>" for Delete
        const char* shown;
    };
    const Case cases[] = {
        {"!99/99/99 99:99:99;1;-", "01.02.24 12:00:00", 0, "15", "15.02.24 12:00:00"},
        {"!99/99/99 99:99:99;1;-", "01.02.24 12:00:00", 2, "3", "01.32.24 12:00:00"},  // over the '.'
        {"!99/99/99 99:99:99;1;-", "01.02.24 12:00:00", 2, ".3", "01.32.24 12:00:00"}, // the '.' typed
        {"!99/99/99 99:99:99;1;-", "01.02.24 12:00:00", 8, "23", "01.02.24 23:00:00"},
        {"!99/99/99 99:99:99;1;-", "01.02.24 12:00:00", 0, "x", "01.02.24 12:00:00"}, // refused
        {"!99/99/99 99:99:99;1;-", "01.02.24 12:00:00", 1, "<BS>", " 1.02.24 12:00:00"},
        {"!99/99/99 99:99:99;1;-", "01.02.24 12:00:00", 3, "<BS>", "0 .02.24 12:00:00"},
        {"!99/99/99 99:99:99;1;-", "01.02.24 12:00:00", 2, "<DEL>", "01. 2.24 12:00:00"},
        {"aaaaaaaa;1; ", "pass1234", 4, "wo", "passwo34"},
        {"aaaaaaaa;1; ", "pass", 4, "12", "pass12"},
    };
    for (const Case& c : cases) {
        TMaskEdit edit;
        edit.setEditMask(QString::fromLatin1(c.mask));
        edit.setText(QString::fromLatin1(c.start));
        edit.setCursorPosition(c.cursor);
        const QString typed = QString::fromLatin1(c.typed);
        if (typed == QLatin1String("<BS>"))
            pressKey(&edit, Qt::Key_Backspace);
        else if (typed == QLatin1String("<DEL>"))
            pressKey(&edit, Qt::Key_Delete);
        else
            typeText(&edit, typed);
        EXPECT_EQ(QString::fromLatin1(c.shown), edit.text())
            << c.start << " at " << c.cursor << " " << c.typed;
    }
}
