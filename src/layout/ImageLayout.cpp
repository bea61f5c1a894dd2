#include "layout/ImageLayout.h"

#include <string>

namespace qrx::layout {
namespace {

// Small builders so that each table row reads like the documentation's row.
struct F {
    Field f;
    F(std::string name, std::string control, int offset, int bit, int bits, Enc enc) {
        f.name = std::move(name);
        f.control = std::move(control);
        f.offset = offset;
        f.bit = bit;
        f.bits = bits;
        f.enc = enc;
    }
    F& def(std::int64_t v) {
        f.def = v;
        return *this;
    }
    F& defText(std::vector<std::string> t) {
        f.defText = std::move(t);
        return *this;
    }
    F& defFloat(double v) {
        f.defFloat = v;
        return *this;
    }
    F& recordIndexDefault() {
        f.defIsRecordIndex = true;
        return *this;
    }
    F& hide() {
        f.hidden = true;
        return *this;
    }
    F& trim(Trim t) {
        f.trim = t;
        return *this;
    }
    F& strip() {
        f.stripSpaces = true;
        return *this;
    }
    operator Field() const { return f; }
};

F list(std::string n, std::string c, int off, int bit, int bits) {
    return F(n, c, off, bit, bits, Enc::List);
}
F check(std::string n, std::string c, int off, int bit) {
    return F(n, c, off, bit, 1, Enc::Check);
}
F position(std::string n, std::string c, int off, int bit, int bits) {
    return F(n, c, off, bit, bits, Enc::Position);
}
F zero(std::string n, int off, int bit, int bits) {
    return F(n, "", off, bit, bits, Enc::Zero);
}
F text(std::string n, std::string c, int off, int size) {
    F r(n, c, off, 0, 8 * size, Enc::Text);
    r.f.size = size;
    return r;
}
F number(std::string n, std::string c, int off, int bits, NumberRule rule) {
    F r(n, c, off, 0, bits, Enc::Number);
    r.f.rule = rule;
    return r;
}
F linear(std::string n, std::string c, int off, int sign, int bias) {
    F r(n, c, off, 0, 8, Enc::Linear);
    r.f.sign = sign;
    r.f.bias = bias;
    return r;
}
F triState(std::string n, std::string boxPrefix, int selOffset, int fullOffset) {
    F r(n, boxPrefix, selOffset, 0, 16, Enc::TriState);
    r.f.offset2 = fullOffset;
    return r;
}
F floatField(std::string n, std::string c, int off) {
    F r(n, c, off, 0, 32, Enc::Float);
    r.f.size = 4;
    return r;
}

std::string num(int i) {
    return std::to_string(i);
}

// One relay/output reaction list per OutputIndex, as many pages have them.
void reactionRow(std::vector<Field>& fields, const std::string& name, const std::string& controlPrefix,
                 int offset) {
    for (int o = 0; o < OutputCount; ++o)
        fields.push_back(list(name + num(o + 1), controlPrefix + num(o + 1), offset + o, 0, 8));
}

// An act-on pair: OutputIndex in bits 0-2, ReactionCode in bits 3-7 of one byte.
void actOnPair(std::vector<Field>& fields, const std::string& name, const std::string& outControl,
               const std::string& scnControl, int offset) {
    fields.push_back(list(name + "Out", outControl, offset, 0, 3));
    fields.push_back(list(name + "Scn", scnControl, offset, 3, 5));
}

FieldGroup makeHeader() {
    return {
        "Header",
        0,
        0,
        1,
        {position("FormatNumber", "", 0, 0, 8).def(1), text("FormatVersion", "", 1, 8).defText({"v.01.02"})}};
}

FieldGroup makeGeneral() {
    using T = Trim;
    return {"General",
            0,
            0,
            1,
            {
                list("Call2CallPauseX10S", "ComboBoxCall2CallPauseX10S", 12, 0, 3).def(1),
                check("ACK", "CheckBoxACK", 12, 3).def(1),
                check("ControlOnlyList", "CheckBoxControlOnlyList", 12, 4).def(1),
                check("DTMFControlOnlyList", "CheckBoxDTMFControlOnlyList", 12, 5).def(1),
                list("DialPriority", "ComboBoxDialPriority", 12, 6, 2),
                list("OutdatedMsgTime", "ComboBoxOutdatedMsgTime", 13, 0, 4).def(15),
                list("DATAProtocol", "ComboBoxDATAProtocol", 13, 4, 1).def(1).hide(),
                number("ModBusAddress", "EditModBusAddress", 14, 8, {247, 1, true, 1}).def(1).hide(),
                text("SysPassword", "MaskEditSysPassword", 20, 9).trim(T::Both),
                text("PIN", "MaskEditPIN", 29, 9).trim(T::Both),
                text("DTMFPass", "MaskEditDTMFPass", 38, 5).trim(T::Both).defText({"1234"}),
                text("Password", "MaskEditPassword", 43, 9).trim(T::Both).defText({"pass"}),
                text("SMSCA", "MaskEditSMSCA", 52, 16).trim(T::Both).strip(),
                text("BalansReqCMD", "MaskEditBalansReqCMD", 2820, 9).trim(T::Both),
                text("BalansIdWord", "MaskEditBalansIdWord", 2829, 9).trim(T::Leading),
                number("BalansMinVal", "EditBalansMinVal", 2838, 16, {65535}),
                number("ReqPeriodH", "EditReqPeriodH", 2840, 8, {255}),
            }};
}

FieldGroup makeConnections() {
    FieldGroup g{"Connection", 68, 36, ConnectionCount, {}};
    auto& v = g.fields;
    v.push_back(text("Phone", "MaskEditPhone", 0, 16).trim(Trim::Both).strip());
    v.push_back(list("TransportPriority", "ComboBoxTransportPriority", 16, 0, 2));
    v.push_back(list("GroupNum", "ComboBoxGroupNum", 16, 2, 4).recordIndexDefault());
    v.push_back(list("DialTranspWaitTime", "ComboBoxDialTranspWaitTime", 17, 0, 4).def(9));
    v.push_back(list("IncomungCallAction", "ComboBoxIncomungCallAction", 17, 4, 2));
    v.push_back(list("ICToOUOutN", "ComboBoxICToOUOutN", 18, 0, 3));
    v.push_back(list("ICToOUScnN", "ComboBoxICToOUScnN", 18, 3, 5));
    v.push_back(check("NotACK", "CheckBoxNotACK", 19, 0));
    v.push_back(check("CallEn", "CheckBoxCallEn", 19, 1));
    v.push_back(list("OnLineTime", "ComboBoxOnLineTime", 19, 2, 6));
    v.push_back(list("ConnectionType", "ComboBoxConnectionType", 20, 0, 2).hide());
    v.push_back(triState("MaskDInput", "CheckBoxMaskDInput", 22, 24));
    // Voice (D) and SMS (S) mode masks: ОХРАНА, ОХРАНА 2..4, НАБЛЮДЕНИЕ, НАБЛЮДЕНИЕ 2..4 in bits 0..7.
    const char* modes[] = {"Arm", "Arm2", "Arm3", "Arm4", "Disarm", "Disarm2", "Disarm3", "Disarm4"};
    for (int b = 0; b < 8; ++b) {
        const bool shown = (b == 0 || b == 4);
        F f = check(std::string("MaskD") + modes[b], std::string("CheckBoxMaskD") + modes[b], 26, b);
        v.push_back(shown ? f : f.hide());
    }
    v.push_back(check("MaskCRestrictedArm", "CheckBoxMaskCRestrictedArm", 27, 0));
    v.push_back(check("MaskDPower", "CheckBoxMaskDPower", 27, 1));
    v.push_back(check("MaskDTest", "CheckBoxMaskDTest", 27, 2));
    v.push_back(check("MaskDGPS", "CheckBoxMaskDGPS", 27, 3).hide());
    v.push_back(list("SMSTranspWaitTime", "ComboBoxSMSTranspWaitTime", 28, 0, 4).def(9));
    v.push_back(F("Lang", "ComboBoxLang", 29, 0, 2, Enc::Lang).def(1));
    v.push_back(list("UserId", "ComboBoxUserId", 29, 2, 1).def(1));
    v.push_back(check("DebugMode", "CheckBoxDebugMode", 29, 3));
    v.push_back(check("SMSEn", "CheckBoxSMSEn", 29, 4));
    v.push_back(check("JointUse", "CheckBoxJointUse", 29, 5).hide());
    v.push_back(triState("MaskSInput", "CheckBoxMaskSInput", 30, 32));
    for (int b = 0; b < 8; ++b) {
        const bool shown = (b == 0 || b == 4);
        F f = check(std::string("MaskS") + modes[b], std::string("CheckBoxMaskS") + modes[b], 34, b);
        v.push_back(shown ? f : f.hide());
    }
    v.push_back(check("MaskSRestrictedArm", "CheckBoxMaskSRestrictedArm", 35, 0));
    v.push_back(check("MaskSPower", "CheckBoxMaskSPower", 35, 1));
    v.push_back(check("MaskSTest", "CheckBoxMaskSTest", 35, 2));
    v.push_back(check("MaskSGPS", "CheckBoxMaskSGPS", 35, 3).hide());
    v.push_back(check("MaskSProfile", "CheckBoxMaskSProfile", 35, 4));
    return g;
}

FieldGroup makeClock() {
    FieldGroup g{"Clock", 0, 0, 1, {}};
    auto& v = g.fields;
    v.push_back(linear("TimeZone", "ComboBoxTimeZone", 2672, 1, -12).def(3));
    v.push_back(check("DSTEnable", "CheckBoxDSTEnable", 2673, 0));
    for (int i = 1; i <= 16; ++i) {
        F f = check("InfoIn" + num(i), "CheckBoxInfoIn" + num(i), 2676 + (i - 1) / 8, (i - 1) % 8);
        v.push_back(i <= 8 ? f : f.hide());
    }
    for (int i = 1; i <= 7; ++i)
        v.push_back(check("InfoR" + num(i), "CheckBoxInfoR" + num(i), 2678, i - 1));
    v.push_back(zero("InfoRReserved", 2678, 7, 1));
    return g;
}

FieldGroup makeScheduler() {
    return {"SchedulerEntry",
            2680,
            16,
            SchedulerCount,
            {
                check("TaskEn", "", 0, 0),
                zero("TaskEnReserved", 0, 1, 7),
                F("TaskDays", "", 4, 0, 7, Enc::Mask),
                position("TaskHour", "", 5, 0, 5),
                position("TaskMinute", "", 6, 0, 6),
                check("TaskTest", "", 12, 0),
                check("TaskInfo", "", 12, 1),
                position("TaskAction", "", 12, 2, 6),
                position("TaskParam", "", 13, 0, 8),
                position("TaskReaction", "", 14, 0, 8),
            }};
}

FieldGroup makePower() {
    FieldGroup g{"Power", 0, 0, 1, {}};
    auto& v = g.fields;
    v.push_back(list("PowerSignAverTime", "ComboBoxPowerSignAverTime", 2808, 0, 3).def(1));
    v.push_back(check("ExtPowerFault", "CheckBoxExtPowerFault", 2808, 3).def(1));
    v.push_back(list("RecoveryTime", "ComboBoxRecoveryTime", 2808, 4, 3).def(4));
    v.push_back(check("ExtPowerRec", "CheckBoxExtPowerRec", 2808, 7).def(1));
    v.push_back(check("AsFaultSendGPSPos", "CheckBoxAsFaultSendGPSPos", 2809, 0).hide());
    actOnPair(v, "FltBrdArrive", "ComboBoxFltBrdArriveOut", "ComboBoxFltBrdArriveScn", 2810);
    actOnPair(v, "FltBrdRecovery", "ComboBoxFltBrdRecoveryOut", "ComboBoxFltBrdRecoveryScn", 2811);
    F alarm("DischargeAlarm", "TrackBarDischargeAlarm", 2812, 0, 7, Enc::Inverted);
    alarm.f.barMax = 100;
    v.push_back(alarm.def(20));
    v.push_back(check("DischargeAlarmEventEn", "CheckBoxBatteryDischargeAlarmEventEn", 2812, 7).def(1));
    F warn("DischargeWarn", "TrackBarDischargeWarn", 2813, 0, 7, Enc::Inverted);
    warn.f.barMax = 100;
    v.push_back(warn.def(40));
    v.push_back(check("DischargeWarnEventEn", "CheckBoxBatteryDischargeWarnEventEn", 2813, 7).def(1));
    v.push_back(check("AsDischargeSendGPSPos", "CheckBoxAsDischargeSendGPSPos", 2814, 0).hide());
    actOnPair(v, "DischAlarmBrdArr", "ComboBoxDischAlarmBrdArrOut", "ComboBoxDischAlarmBrdArrScn", 2815);
    actOnPair(v, "DischWarnBrdArr", "ComboBoxDischWarnBrdArrOut", "ComboBoxDischWarnBrdArrScn", 2816);
    v.push_back(list("IndFunction", "ComboBoxIndFunction", 2817, 0, 2));
    v.push_back(check("AlarmBlinking", "CheckBoxAlarmBlinking", 2817, 2).def(1));
    v.push_back(check("DisableLedsAtCoverClose", "CheckBoxDisableLedsAtCoverClose", 2817, 3));
    v.push_back(check("ShowActiveInsToArmOut", "CheckBoxShowActiveInsToArmOut", 2817, 7));
    v.push_back(check("TemperatureEvent", "CheckBoxTemperatureEvent", 2842, 0).def(1));
    v.push_back(F("TemperatLowBorder", "TrackBarTemperatLowBorder", 2843, 0, 8, Enc::Signed).def(-25));
    v.push_back(F("TemperatHiBorder", "TrackBarTemperatHiBorder", 2844, 0, 8, Enc::Signed).def(60));
    v.push_back(linear("LoBorderLevel", "ComboBoxLoBorderLevel", 2845, -1, 89).def(-20));
    actOnPair(v, "LoBorder", "ComboBoxLoBorderOut", "ComboBoxLoBorderScn", 2846);
    v.push_back(linear("HiBorderLevel", "ComboBoxHiBorderLevel", 2847, -1, 89).def(-15));
    actOnPair(v, "HiBorder", "ComboBoxHiBorderOut", "ComboBoxHiBorderScn", 2848);
    v.push_back(check("TamperEnable", "CheckBoxTamperEnable", 2849, 0).def(1));
    v.push_back(check("TamperInversion", "CheckBoxTamperInversion", 2849, 1).hide());
    v.push_back(list("TamperActOutN", "ComboBoxTamperActOutN", 2850, 0, 3));
    v.push_back(list("TamperActScnN", "ComboBoxTamperActScnN", 2850, 3, 5));
    return g;
}

FieldGroup makeInputsCommon() {
    return {"InputsCommon",
            0,
            0,
            1,
            {
                list("PortPwrSensAllOn", "ComboBoxPortPwrSensAllOn", 356, 0, 1).def(1),
                list("LoopPwrResetTime", "ComboBoxLoopPwrResetTime", 356, 1, 3).def(3),
                list("NoScaningTimeAftArm", "ComboBoxNoScaningTimeAftArm", 356, 4, 4),
                list("NoScaningTimeAftReset", "ComboBoxNoScaningTimeAftReset", 357, 0, 3),
            }};
}

FieldGroup makeInputs() {
    FieldGroup g{"Input", 360, 92, InputRecordCount, {}};
    auto& v = g.fields;
    v.push_back(text("SensName", "ComboBoxSensName", 0, 17).defText({"ВХОД%1"}));
    v.push_back(text("SensActSt", "ComboBoxSensActSt", 17, 17).defText({"АКТИВЕН"}));
    v.push_back(text("SensPassSt", "ComboBoxSensPassSt", 34, 17).defText({"НЕАКТИВЕН"}));
    v.push_back(list("AverageTime", "ComboBoxAverageTime", 52, 0, 4).def(2));
    v.push_back(list("SensActLevel", "ComboBoxSensActLevel", 52, 4, 3).def(2));
    v.push_back(check("Zone24H", "CheckBox24HZone", 52, 7));
    v.push_back(position("SensRecoveryTime", "UpDownRecoveryTime", 53, 0, 6));
    v.push_back(list("DelayTime", "ComboBoxDelayTime", 54, 0, 6));
    v.push_back(list("ReleToAlarm", "ComboBoxReleToAlarm", 54, 6, 2).def(1));
    v.push_back(check("RestrArmMode", "", 55, 0)); // edited on the Arm In page
    v.push_back(list("SensType", "ComboBoxSensType", 55, 1, 3).def(1));
    v.push_back(position("LoBarrier", "TrackBarLoBarrier", 58, 0, 16).def(1365));
    v.push_back(position("HiBarrier", "TrackBarHiBarrier", 60, 0, 16).def(2730));
    v.push_back(list("ActiveTriggerNum", "ComboBoxActiveTriggerNum", 62, 0, 2));
    v.push_back(check("NotArmingAsActive", "CheckBoxNotArmingAsActive", 62, 2));
    v.push_back(list("ListenNum", "ComboBoxListenNum", 62, 4, 4));
    v.push_back(list("SensorPwrSource", "ComboBoxSensorPwrSource", 63, 0, 2).def(2));
    v.push_back(list("AlarmTry", "ComboBoxAlarmTry", 63, 2, 2));
    v.push_back(list("ActArmDisMode", "ComboBoxActArmDisMode", 63, 4, 2).hide());
    v.push_back(list("PassArmDisMode", "ComboBoxPassArmDisMode", 63, 6, 2).hide());
    v.push_back(list("AlarmDelayTime", "ComboBoxAlarmDelayTime", 64, 0, 4));
    v.push_back(check("ActiveToGPS", "CheckBoxActiveToGPS", 64, 4).hide());
    v.push_back(floatField("MinVal", "MaskEditMinVal", 68).defFloat(0.0));
    v.push_back(floatField("MaxVal", "MaskEditMaxVal", 72).defFloat(10.0));
    reactionRow(v, "ActRele", "ComboBoxActRele", 76);
    reactionRow(v, "PassRele", "ComboBoxPassRele", 83);
    return g;
}

FieldGroup makeOutputs() {
    FieldGroup g{"Output", 1832, 52, OutputCount, {}};
    auto& v = g.fields;
    v.push_back(text("ReleName", "ComboBoxReleName", 0, 17)
                    .defText({"РЕЛЕ1", "РЕЛЕ2", "ВЫХОД1", "ВЫХОД2", "ВЫХОД3", "ВЫХОД4", "ВЫХОД5"}));
    v.push_back(text("ReleNameAct", "ComboBoxReleNameAct", 17, 17).defText({"ВКЛ"}));
    v.push_back(text("ReleNameDeact", "ComboBoxReleNameDeact", 34, 17).defText({"ВЫКЛ"}));
    v.push_back(list("CommType", "ComboBoxCommType", 51, 0, 5));
    v.push_back(check("ReleEn", "CheckBoxReleEn", 51, 5).def(1));
    v.push_back(check("ReleInversion", "CheckBoxReleInversion", 51, 6));
    v.push_back(check("RemoteControlEn", "CheckBoxRemoteControlEn", 51, 7).def(1));
    return g;
}

FieldGroup makeScenarios() {
    FieldGroup g{"Scenario", 2196, 34, ScenarioCount, {}};
    g.fields.push_back(position("ScnCycles", "", 0, 0, 16));
    for (int j = 1; j <= 16; ++j)
        g.fields.push_back(position("ScnStep" + num(j), "", 2 * j, 0, 16));
    return g;
}

FieldGroup makePerimeters() {
    FieldGroup g{"Perimeter", 3087, 51, 4, {}};
    auto& v = g.fields;
    v.push_back(text("PerimName", "", 0, 17).defText({"ПЕРИМЕТР%1"}));
    v.push_back(position("DelayARM", "UpDownDelayARM", 17, 0, 8));
    v.push_back(list("ArmInMode", "ComboBoxArmInMode", 18, 0, 8));
    reactionRow(v, "ArmToRele", "ComboBoxArmToRele", 19);
    reactionRow(v, "DisarmToRele", "ComboBoxDisarmToRele", 26);
    reactionRow(v, "CDtoRele", "ComboBoxCDtoRele", 33);
    reactionRow(v, "RAtoRele", "ComboBoxRAtoRele", 40);
    v.push_back(list("ArmToProfile", "ComboBoxArmToProfile", 47, 0, 8));
    v.push_back(list("DisarmToProfile", "ComboBoxDisarmToProfile", 48, 0, 8));
    v.push_back(list("CDtoProfile", "ComboBoxCDtoProfile", 49, 0, 8));
    v.push_back(list("RAtoProfile", "ComboBoxRAtoProfile", 50, 0, 8));
    return g;
}

FieldGroup makeKeys() {
    FieldGroup g{"Key", 3292, 32, KeyCount, {}};
    F code("KeyCode", "", 0, 0, 64, Enc::Code);
    code.f.size = 8;
    g.fields = {code,
                text("KeyUserName", "", 8, 17),
                check("KeyArm", "", 25, 0),
                check("KeyDisarm", "", 25, 1),
                zero("KeyFlagsReserved", 25, 2, 6),
                position("KeyProfile", "", 26, 0, 4)};
    return g;
}

FieldGroup makeProfiles() {
    FieldGroup g{"Profile", 4316, 122, ProfileCount, {}};
    auto& v = g.fields;
    v.push_back(text("ProfileName", "ComboBoxProfileName", 0, 17)
                    .defText({"КОМФОРТ", "ЭКОНОМ", "ПРОФИЛЬ3", "ПРОФИЛЬ4", "ПРОФИЛЬ5", "ПРОФИЛЬ6", "ПРОФИЛЬ7",
                              "ПРОФИЛЬ8"}));
    for (int i = 1; i <= 16; ++i) {
        const int entry = 12 + 6 * i;
        v.push_back(check("ProfInEn" + num(i), "", entry, 0));
        v.push_back(position("ProfLoBarrier" + num(i), "", entry + 2, 0, 16).def(1365));
        v.push_back(position("ProfHiBarrier" + num(i), "", entry + 4, 0, 16).def(2730));
    }
    reactionRow(v, "ProfileToR", "ComboBoxProfileToR", 114);
    return g;
}

FieldGroup makePacketData() {
    auto raw = [](std::string n, int off, int size) {
        F r(n, "", off, 0, 8 * size, Enc::Raw);
        r.f.size = size;
        return r;
    };
    // The access point name and its credentials; the server block's defaults are written by the defaults.
    return {"PacketData",
            0,
            0,
            1,
            {text("APN", "", 2852, 33).defText({"internet.apn.ru"}),
             text("APNUser", "", 2885, 17).defText({"usr"}),
             text("APNPassword", "", 2902, 17).defText({"pwd"}), raw("ServerBlock", 2919, 168)}};
}

FieldGroup makeSysPar() {
    return {"SystemParameters",
            0,
            0,
            1,
            {
                number("CALVAL", "EditCALVAL", 5304, 17, {131071}),
                list("CALDIR", "ComboBoxCALDIR", 5306, 1, 1),
                list("BatteryType", "ComboBoxBatteryType", 5308, 0, 1),
                check("FWUpdateEnable", "CheckBoxFWUpdateEnable", 5309, 0),
                check("CRCCheckDisable", "CheckBoxCRCCheckDisable", 5310, 0),
            }};
}

} // namespace

#define QRX_GROUP(fn, maker)                                                                                 \
    const FieldGroup& fn() {                                                                                 \
        static const FieldGroup g = maker();                                                                 \
        return g;                                                                                            \
    }
QRX_GROUP(header, makeHeader)
QRX_GROUP(general, makeGeneral)
QRX_GROUP(connections, makeConnections)
QRX_GROUP(clock, makeClock)
QRX_GROUP(scheduler, makeScheduler)
QRX_GROUP(power, makePower)
QRX_GROUP(inputsCommon, makeInputsCommon)
QRX_GROUP(inputs, makeInputs)
QRX_GROUP(outputs, makeOutputs)
QRX_GROUP(scenarios, makeScenarios)
QRX_GROUP(perimeters, makePerimeters)
QRX_GROUP(keys, makeKeys)
QRX_GROUP(profiles, makeProfiles)
QRX_GROUP(packetData, makePacketData)
QRX_GROUP(sysPar, makeSysPar)
#undef QRX_GROUP

const std::vector<const FieldGroup*>& imageGroups() {
    static const std::vector<const FieldGroup*> groups = {
        &header(), &general(),   &connections(), &inputsCommon(), &inputs(),     &outputs(), &scenarios(),
        &clock(),  &scheduler(), &power(),       &packetData(),   &perimeters(), &keys(),    &profiles()};
    return groups;
}

void encodeScenario(std::uint8_t* record, const ScenarioSteps& s) {
    const Field& cycles = scenarios().at("ScnCycles");
    bool high = s.startHigh;
    for (int j = 0; j < 16; ++j) {
        const int d = j < int(s.durations.size()) ? s.durations[j] : 0;
        const Field& step = scenarios().fields[1 + j];
        if (d == 0) {
            // A cyclic train's terminator carries the level of its last timed step.
            const bool level = s.cyclic ? !high : high;
            writeBits(record, step, level ? 0x8000 : 0);
            break;
        }
        writeBits(record, step, (d & 0x7FFF) | (high ? 0x8000 : 0));
        high = !high;
    }
    writeBits(record, cycles, s.cyclic ? static_cast<std::uint16_t>(s.cycles) : 1);
}

} // namespace qrx::layout
