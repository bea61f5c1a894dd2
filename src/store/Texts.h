#pragma once

#include <QString>
#include <QStringList>

namespace qrx {

// The localizable texts the window keeps for status messages and name lists; the language file may replace
// them at start.
struct TextLists {
    QStringList ArmStateTexts;
    QStringList OutputNames;
    QStringList ReactionNames;
    QStringList ActionNames;
    QStringList IndicationModes;
    QStringList PermissionWords;
    QStringList EventGroupCaptions;
    QStringList GsmStateTexts;
    QStringList OperationMessages;

    QString SignalShapeCaption;
    QString ScenarioNumberCaption;
    QString CycleWord;
    QString HighWord;
    QString LowWord;
    QString PortDialogCaption;
    QString PortBusyMessage;
    QString VersionsCaption;
    QString AboutCaption;
    QString MemoryFullMessage;
    QString KeyCodePrefix;
    QString KeyExistsSuffix;
    QString ModeOnOutputCaption;

    static TextLists defaults();
};

// Indices into OperationMessages.
enum OperationMessage {
    MsgCannotOpen = 0,
    MsgIdentification = 1,
    MsgWriting = 2,
    MsgPortError = 3,
    MsgReading = 4,
    MsgProgrammed = 5,
    MsgVerifyMismatch = 6,
    MsgRead = 7,
    MsgCompareEqual = 8,
    MsgCompareDifferent = 9,
    MsgIdentityRead = 10,
    MsgSent = 11,
    MsgRestarting = 12,
    MsgBadReply = 13,
    MsgNoReply = 14,
    MsgTransferError1 = 15,
    MsgTransferError2 = 16,
    MsgTransferError3 = 17,
    MsgFlashError = 18,
    MsgPasswordRequired = 19,
};

QStringList DefaultOperationMessages();
QStringList DefaultGsmStateTexts();
// The port dialog's caption and its warning, before the language file replaces them.
QString DefaultPortDialogCaption();
QString DefaultPortBusyMessage();

// prefix + first, prefix + (first + 1), ... prefix + last: "Выход 1" ... "Выход 5".
QStringList numbered(const QString& prefix, int first, int last);

// The device firmware identifiers the tool accepts, in this order.
QStringList DefaultSupportedVersions();

inline constexpr char SupportedDeviceName[] = "QRX417";
inline constexpr char WindowCaption[] = "Конфигуратор GSM контроллера QRX417";
inline constexpr char InstanceTitle[] = "QRX Mirantel";

} // namespace qrx
