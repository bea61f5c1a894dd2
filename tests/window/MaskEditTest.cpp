#include "window/TMaskEdit.h"

#include <gtest/gtest.h>

TEST(MaskEdit, TranslatesTheControllerToolNotation) {
    struct Case {
        const char* mask;
        const char* qt;
    };
    const Case cases[] = {
        {"aaaaaaaa;1; ", "nnnnnnnn; "},
        {"99999999;1; ", "00000000; "},
        {"#99999999999999;1; ", "#00000000000000; "},
        {"!99/99/99 99:99:99;1;-", "00.00.00 00:00:00;-"},
        {"!>aaaaaaaaaaaaaaaa;1; ", ">nnnnnnnnnnnnnnnn; "},
        {"!99:99;1;-", "00:00;-"},
        {"9;0; ", "0; "},
        {"AALLCC00", "NNAAXX99; "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.qt), qtInputMask(QString::fromLatin1(c.mask))) << c.mask;
}

TEST(MaskEdit, PasswordsAndNumbersAreTypedAndReadBack) {
    TMaskEdit password;
    password.setEditMask(QStringLiteral("aaaaaaaa;1; "));
    password.setText(QStringLiteral("pass1234"));
    EXPECT_EQ(QStringLiteral("pass1234"), password.maskedText());
    password.setText(QStringLiteral("ab"));
    EXPECT_EQ(QStringLiteral("ab"), password.maskedText());

    TMaskEdit digits;
    digits.setEditMask(QStringLiteral("9999;1; "));
    digits.setText(QStringLiteral("12x4"));
    EXPECT_EQ(QStringLiteral("124"), digits.maskedText()) << "letters are refused by a digit mask";

    TMaskEdit time;
    time.setEditMask(QStringLiteral("!99:99;1;-"));
    time.setText(QStringLiteral("0705"));
    EXPECT_EQ(QStringLiteral("07:05"), time.maskedText());
}
