// The root page's live part: indicators by their masks, and the arm-state panel by its code.
#include "window/pages/RootLive.h"
#include "support/WindowFixture.h"
#include "window/pages/RootPage.h"

#include <QProgressBar>

namespace {

class RootLiveTest : public WindowFixture {
protected:
    // Starting the fixture returns the form, and the root page's Live member is what every test
    // drives.
    RootLive* live() { return start().page<RootPage>()->Live; }
    // An indicator's state is the Window colour of its label's palette, so the tests read that
    // colour back.
    QColor background(const QString& name) const {
        return form->findChild<QLabel*>(name)->palette().color(QPalette::Window);
    }
};

TEST_F(RootLiveTest, IndicatorsFollowTheirMasks) {
    RootLive* l = live();
    // 0x05 sets bits 0 and 2. Bit k - 1 drives PanelLed k, so indicators 1 and 3 light.
    l->showInputs(0x05);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(k == 1 || k == 3 ? RootLive::lit() : RootLive::unlit(),
                  background(QStringLiteral("PanelLed%1").arg(k)))
            << k;
    EXPECT_TRUE(ctl<QLabel>("PanelLed15")->isHidden());
    EXPECT_FALSE(ctl<QLabel>("PanelLed14")->isHidden());
    // Outputs 1..7 are bits 0..6, so bit 7 lights none of them.
    l->showOutputs(0x80); // beyond the seven outputs
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(RootLive::unlit(), background(QStringLiteral("PanelOut%1").arg(k))) << k;
    // 0x41 sets bits 0 and 6, which are outputs 1 and 7.
    l->showOutputs(0x41);
    EXPECT_EQ(RootLive::lit(), background(QStringLiteral("PanelOut1")));
    EXPECT_EQ(RootLive::lit(), background(QStringLiteral("PanelOut7")));
}

// The modem temperature reads as on the power page: the value, or a sentence when the modem has none.
TEST_F(RootLiveTest, ModemTemperatureOrWhyThereIsNone) {
    RootLive* l = live();
    qrx::StateRecord s{};
    s.temperature = -10;
    // With bit 0 of valid clear, the label shows the not-available sentence. With it set, the
    // label shows the temperature followed by "° C".
    s.valid = 0x00;
    l->showState(s, QString(), form->Texts.ArmStateTexts);
    EXPECT_EQ(QStringLiteral("Текущее значение температуры не доступно"),
              ctl<QLabel>("LabelModemTemperature")->text());
    s.valid = 0x01;
    l->showState(s, QString(), form->Texts.ArmStateTexts);
    EXPECT_EQ(QStringLiteral("-10° C"), ctl<QLabel>("LabelModemTemperature")->text());
}

TEST_F(RootLiveTest, ArmStatePanelByCodeAndTheBlinkOfAChangingMode) {
    RootLive* l = live();
    const QStringList texts = form->Texts.ArmStateTexts;
    auto* panel = ctl<QLabel>("PanelArmDisarmStatus");
    // The panel's Button colour before any state is shown is the colour expected for codes 0 and
    // 255.
    const QColor face = panel->palette().color(QPalette::Button);
    struct Case {
        int code;
        const char* text;
        QColor colour;
    } cases[] = {{0, "НАБЛЮДЕНИЕ", face},
                 {2, "ОХРАНА", RootLive::armed()},
                 {3, "ЗАЩИТА", RootLive::restricted()},
                 {255, "", face}};
    for (const Case& c : cases) {
        // Each code sets both the text, which comes from the passed list, and the panel colour;
        // code 255 gets an empty text.
        l->showArmState(c.code, texts);
        EXPECT_EQ(QString::fromUtf8(c.text), panel->text()) << c.code;
        EXPECT_EQ(c.colour, l->armStateColour()) << c.code;
    }
    // Code 1 alternates on every display, starting from the colour the panel has.
    QList<QColor> seen;
    for (int i = 0; i < 4; ++i) {
        l->showArmState(1, texts);
        EXPECT_EQ(QStringLiteral("Смена режима"), panel->text());
        seen << l->armStateColour();
    }
    // The four displays give armed, face, armed, face: the first switches away from the face
    // colour the panel had.
    EXPECT_EQ((QList<QColor>{RootLive::armed(), face, RootLive::armed(), face}), seen);
}

TEST_F(RootLiveTest, AFailedReadEmptiesTheDashboard) {
    RootLive* l = live();
    qrx::StateRecord s;
    s.signal = 20;
    s.gsmState = 8;
    s.armState = 2;
    s.inputStates = 0xFF;
    s.outputStates = 0x7F;
    // A full state is shown first, so every part that showLost clears starts out non-empty.
    l->showState(s, QStringLiteral("Зарегистрирован в домашней сети"), form->Texts.ArmStateTexts);
    EXPECT_EQ(20, ctl<QProgressBar>("ProgressBarSignalQuality")->value());
    // After showLost the signal bar is 0, the GSM and arm-state texts are empty, and inputs and
    // outputs are unlit.
    l->showLost();
    EXPECT_EQ(0, ctl<QProgressBar>("ProgressBarSignalQuality")->value());
    EXPECT_TRUE(ctl<QLabel>("LabelGSMState")->text().isEmpty());
    EXPECT_TRUE(ctl<QLabel>("PanelArmDisarmStatus")->text().isEmpty());
    EXPECT_EQ(RootLive::unlit(), background(QStringLiteral("PanelLed1")));
    EXPECT_EQ(RootLive::unlit(), background(QStringLiteral("PanelOut7")));
}

} // namespace
