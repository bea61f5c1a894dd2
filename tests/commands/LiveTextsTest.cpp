// How the controller's live state reads, value by value.
#include "commands/LiveTexts.h"
#include "store/Texts.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace qrx;

namespace {

TEST(LiveTexts, GsmStatesPastTheListReadAsTheUnknownState) {
    const QStringList texts = DefaultGsmStateTexts();
    EXPECT_EQ(QStringLiteral("Инициализация модема"), live::gsmStateText(texts, 0));
    EXPECT_EQ(QStringLiteral("Зарегистрирован в роуменге"), live::gsmStateText(texts, 10));
    for (std::uint8_t code : {11, 12, 200, 255})
        EXPECT_EQ(QStringLiteral("Неизвестное состояние GSM модуля"), live::gsmStateText(texts, code))
            << code;
}

// Raw supply is in tenths of a volt: 123 reads "12.3 В" and 5 reads "0.5 В", while 4 (0.4 V) falls
// below half a volt and reads as "0.0 В" with a value of 0.
TEST(LiveTexts, SupplyBelowHalfAVoltCountsAsNone) {
    // The expectations are built with the system locale's decimal point, so the test holds
    // whichever point the machine uses.
    const QString point = QLocale::system().decimalPoint();
    EXPECT_EQ(QStringLiteral("0") + point + QStringLiteral("0 В"), live::supplyText(4));
    EXPECT_EQ(0, live::supplyValue(4));
    EXPECT_EQ(QStringLiteral("0") + point + QStringLiteral("5 В"), live::supplyText(5));
    EXPECT_EQ(QStringLiteral("12") + point + QStringLiteral("3 В"), live::supplyText(123));
    EXPECT_EQ(123, live::supplyValue(123));
}

// Raw 0 to 100 is a percentage shown as both text and bar. Raw 254 means a battery test is
// running. Every other byte checked here reads as no battery, at 0%.
TEST(LiveTexts, BatteryByte) {
    struct Case {
        std::uint8_t raw;
        const char* percent;
        int bar;
        const char* message;
    } cases[] = {{0, "0%", 0, "\nАккумулятор подключен"},
                 {100, "100%", 100, "\nАккумулятор подключен"},
                 {101, "0%", 0, "\nАккумулятор не подключен"},
                 {253, "0%", 0, "\nАккумулятор не подключен"},
                 {254, "0%", 0, "Тестирование АКБ,\nподождите (не более 1 мин.)"},
                 {255, "0%", 0, "\nАккумулятор не подключен"}};
    // Each field is checked separately and tagged with the raw byte, cast to int so a std::uint8_t
    // prints as a number rather than a character.
    for (const Case& c : cases) {
        const live::BatteryView v = live::batteryView(c.raw);
        EXPECT_EQ(QString::fromUtf8(c.percent), v.percent) << int(c.raw);
        EXPECT_EQ(c.bar, v.bar) << int(c.raw);
        EXPECT_EQ(QString::fromUtf8(c.message), v.message) << int(c.raw);
    }
}

// 0xF6 taken as a signed byte is 246 - 256 = -10, so the view must keep the sign. Bit 0x01 of
// valid gates the temperature: with only 0x02 set, the value is empty and the caption says it is
// unavailable.
TEST(LiveTexts, TemperatureIsSignedAndShownOnlyWhileValid) {
    StateRecord s;
    s.temperature = std::int8_t(0xF6);
    s.valid = 0x01;
    const live::TemperatureView t = live::temperatureView(s);
    EXPECT_TRUE(t.valid);
    EXPECT_EQ(-10, t.celsius);
    EXPECT_EQ(QStringLiteral("-10° C"), t.value);
    EXPECT_EQ(QStringLiteral("Текущее значение"), t.caption);
    s.valid = 0x02;
    EXPECT_FALSE(live::temperatureView(s).valid);
    EXPECT_TRUE(live::temperatureView(s).value.isEmpty());
    EXPECT_EQ(QStringLiteral("Текущее значение температуры не доступно"), live::temperatureView(s).caption);
}

// A default StateRecord leaves the balance hidden; setting bit 0x02 of valid makes it show.
TEST(LiveTexts, BalanceWithThousandsSeparatorsAndTwoDecimals) {
    StateRecord s;
    s.balance = 1234.5f;
    EXPECT_TRUE(live::balanceText(s).isEmpty());
    s.valid = 0x02;
    QLocale locale = QLocale::system();
    // Resetting to Qt's default number options keeps group separators, so the expected text has
    // thousands separated as the test name asks.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    EXPECT_EQ(QStringLiteral("Баланс лицевого счета: ") + locale.toString(1234.5, 'f', 2),
              live::balanceText(s));
    // Two decimals turn 1234.5 into a text ending in the decimal point followed by "50".
    EXPECT_TRUE(live::balanceText(s).endsWith(locale.decimalPoint() + QStringLiteral("50")));
}

// The order is day.month.year, with every field padded to two digits: year 9 becomes "09" and hour
// 0 becomes "00". The PC's year 2015 shows only as "15".
TEST(LiveTexts, ClockTextsAreTwoDigitsEach) {
    StateRecord s;
    s.year = 9;
    s.month = 12;
    s.day = 3;
    s.hour = 0;
    s.minute = 5;
    s.second = 59;
    EXPECT_EQ(QStringLiteral("03.12.09 00:05:59"), live::controllerTimeText(s));
    EXPECT_EQ(QStringLiteral("31.01.15 10:00:07"),
              live::pcTimeText(QDateTime(QDate(2015, 1, 31), QTime(10, 0, 7))));
}

// The arm byte maps to a text index and a colour. Byte 0 takes text 1 and byte 2 takes text 0,
// byte 1 blinks, byte 3 is yellow, and an unknown byte such as 255 gets text index -1.
TEST(LiveTexts, ArmStatesAndWhenInputsAreMeasured) {
    EXPECT_EQ(1, live::armView(0).textIndex);
    EXPECT_EQ(live::ArmView::Blink, live::armView(1).colour);
    EXPECT_EQ(0, live::armView(2).textIndex);
    EXPECT_EQ(live::ArmView::Yellow, live::armView(3).colour);
    EXPECT_EQ(-1, live::armView(255).textIndex);

    StateRecord s;
    s.signal = 0x40; // battery connected, no mains
    s.battery = 0;
    // On battery alone, a battery byte of 0 means the inputs were not measured; any nonzero level
    // such as 50 counts as measured.
    EXPECT_FALSE(live::inputsMeasured(s));
    s.battery = 50;
    EXPECT_TRUE(live::inputsMeasured(s));
    s.signal = 0x20 | 0x1F; // mains present
    s.battery = 0;
    // With mains present, the inputs count as measured even when the battery byte is 0.
    EXPECT_TRUE(live::inputsMeasured(s));
    // The low five bits (0x1F) read back as signal quality 31, so the mains bit 0x20 set alongside
    // them does not leak into the quality.
    EXPECT_EQ(31, live::signalQuality(s));
}

} // namespace
