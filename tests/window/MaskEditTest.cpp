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
        typeText(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(QString::fromLatin1(c.shown), edit.text()) << c.mask << " typed " << c.typed;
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
    TMaskEdit leading;
    leading.setEditMask(QStringLiteral("!99:99;1;-"));
    leading.setText(QStringLiteral("  7:05"));
    EXPECT_EQ(QStringLiteral("7:05"), leading.maskedText()) << "'!' trims leading blanks";
    EXPECT_EQ(QStringLiteral("--:--"), leading.placeholderText()) << "an empty time shows its separator";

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
