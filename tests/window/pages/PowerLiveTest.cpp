// The power page's live values: the battery, the main supply and the modem temperature as polling shows them.
#include "link/Records.h"
#include "support/WindowFixture.h"
#include "window/pages/PowerPage.h"

#include <QLocale>
#include <QProgressBar>

namespace {

class PowerLiveTest : public WindowFixture {
protected:
    PowerPage* page() { return start().page<PowerPage>(); }
    QString text(const char* name) const { return ctl<QLabel>(name)->text(); }
    int bar(const char* name) const { return ctl<QProgressBar>(name)->value(); }
};

TEST_F(PowerLiveTest, ValuesBeyondABarsRangeStopAtItsEnd) {
    PowerPage* p = page();
    qrx::StateRecord s;
    s.battery = 87;
    s.supply = 200; // 20 V: beyond the bar's 16.5 V
    s.valid = 0x01;
    s.temperature = -50; // below the bar's -40
    p->showLive(s);
    EXPECT_EQ(QStringLiteral("87%"), text("Label17"));
    EXPECT_EQ(87, bar("ProgressBarBatCharge"));
    EXPECT_EQ(QStringLiteral("20") + QLocale::system().decimalPoint() + QStringLiteral("0 В"),
              text("LabelMainPower"));
    EXPECT_EQ(165, bar("ProgressBarMainPower"));
    EXPECT_EQ(QStringLiteral("-50° C"), text("LabelTempCurVal"));
    EXPECT_EQ(-40, bar("ProgressBarModemTemperature"));
    EXPECT_FALSE(ctl<QProgressBar>("ProgressBarModemTemperature")->isHidden());

    s.valid = 0;
    p->showLive(s);
    EXPECT_TRUE(ctl<QProgressBar>("ProgressBarModemTemperature")->isHidden());
    EXPECT_EQ(QStringLiteral("Текущее значение температуры не доступно"), text("LabelTemperature"));
    EXPECT_TRUE(text("LabelTempCurVal").isEmpty());

    // A failed read: no battery charge and no supply; the temperature stays as it was.
    p->showLiveLost();
    EXPECT_EQ(QStringLiteral("0%"), text("Label17"));
    EXPECT_EQ(QStringLiteral("\nАккумулятор подключен"), text("LabelBatMsg"));
    EXPECT_EQ(0, bar("ProgressBarMainPower"));
}

} // namespace
