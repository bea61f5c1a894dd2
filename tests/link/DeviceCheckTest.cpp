/*
 * Runs the device check and the password presentation against a simulated controller started as
 * its own process with command-line options. Each check records the status caption and colour
 * through RecordingSink and returns a result the test compares with the expected one. The first
 * test also captures the identity record handed to the callback. The second test derives the nine
 * password bytes from a configuration store and presents them to a simulator that expects one
 * password.
 */
#include "link/DeviceCheck.h"
#include "store/Texts.h"
#include "support/SimProcess.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace qrx;

namespace {
// Uses the default operation messages and default supported versions, so whether a version is
// accepted is judged against the built-in list.
LinkContext linkTo(const QString& port) {
    return {port, DefaultOperationMessages(), DefaultSupportedVersions()};
}
} // namespace

TEST(DeviceCheck, RefusesOtherModelsAndVersionsAndShowsWhatAnswered) {
    struct Case {
        QStringList options;
        DeviceCheckResult result;
        QString text;
        StatusSink::Colour colour;
    };
    // With no options the simulator answers with a supported model and version. The refusal
    // captions show the modification letter and version that actually answered, as in H.01.03 and
    // h.01.02.
    const Case cases[] = {
        {{}, DeviceCheckResult::Passed, QStringLiteral("Версия устройства считана"), StatusSink::Blue},
        {{QStringLiteral("--fw"), QStringLiteral("01.04")},
         DeviceCheckResult::Passed,
         QStringLiteral("Версия устройства считана"),
         StatusSink::Blue},
        {{QStringLiteral("--name"), QStringLiteral("QRX209")},
         DeviceCheckResult::UnsupportedDevice,
         QStringLiteral("Устройство QRX209 не поддерживается"),
         StatusSink::Blue},
        {{QStringLiteral("--fw"), QStringLiteral("01.03")},
         DeviceCheckResult::UnsupportedVersion,
         QStringLiteral("Версия H.01.03 не поддерживается"),
         StatusSink::Blue},
        {{QStringLiteral("--mod"), QStringLiteral("h")},
         DeviceCheckResult::UnsupportedVersion,
         QStringLiteral("Версия h.01.02 не поддерживается"),
         StatusSink::Blue},
        {{QStringLiteral("--fault"), QStringLiteral("silent:1:0")},
         DeviceCheckResult::NoAnswer,
         QStringLiteral("Нет ответа от устройства"),
         StatusSink::Red},
    };
    for (const Case& c : cases) {
        SimProcess sim(c.options);
        ASSERT_TRUE(sim.started());
        RecordingSink sink;
        IdentityRecord shown;
        const auto result =
            CheckDevice(linkTo(sim.portPath()), sink, [&](const IdentityRecord& r) { shown = r; });
        EXPECT_EQ(c.result, result) << c.text.toStdString();
        EXPECT_EQ(c.text, sink.caption());
        EXPECT_EQ(c.colour, sink.colour()) << c.text.toStdString();
        // On NoAnswer the callback still receives a record, with the dash placeholder as its name.
        // Any other result shows the name the device reported.
        if (result == DeviceCheckResult::NoAnswer)
            EXPECT_EQ(QStringLiteral("--------"), shown.deviceName);
        else
            EXPECT_FALSE(shown.deviceName.startsWith(QLatin1Char('-')));
    }
}

TEST(DeviceCheck, PresentsTheStoredPasswordAtMostEightCharacters) {
    auto store = std::make_unique<ConfigurationStore>();
    store->ResetStore();
    // A freshly reset store gives nine zero bytes.
    EXPECT_EQ((std::array<std::uint8_t, 9>{}), passwordBytes(*store))
        << "an empty password is nine zero bytes";
    // The password sits at offset 20 of the store. Nine characters with no terminator check that
    // at most eight are taken and the ninth byte comes out zero.
    std::memcpy(store->data() + 20, "abcdefghi", 9); // nine characters, no terminating zero
    const auto bytes = passwordBytes(*store);
    EXPECT_EQ(0, std::memcmp(bytes.data(), "abcdefgh\0", 9));

    SimProcess sim({QStringLiteral("--password"), QStringLiteral("abcdefgh")});
    ASSERT_TRUE(sim.started());
    RecordingSink sink;
    // Presenting empty bytes to a simulator that expects a password returns 1 with the
    // password-refusal caption.
    EXPECT_EQ(1, PresentPassword(linkTo(sim.portPath()), sink, {}));
    EXPECT_EQ(QStringLiteral("Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд "
                             "управляющих команд не могут быть выполнены"),
              sink.caption());
    EXPECT_EQ(0, PresentPassword(linkTo(sim.portPath()), sink, bytes));
    EXPECT_EQ(QStringLiteral("Данные переданы"), sink.caption());
}
