#pragma once

#include <QString>
#include <QUrl>

// Where users reach the maker: the web page and the support mailbox. Every link of the window is built here.
namespace support {

inline constexpr char WebAddress[] = "https://www.example.com/";
inline constexpr char MailAddress[] = "support@example.com";

// The identity labels of the root page, as Button21 puts them into the mail's subject.
struct DeviceIdentity {
    QString deviceName, modification, hardVer, softVer, date, countryCode, bootloader, serial, imei;
};

// The text the device-name label holds while no controller has been identified.
inline constexpr char NoDeviceName[] = "--------";

QUrl webPage();
// A new message to support with that subject. The subject is percent-encoded: a line break, "&" or "#" in a
// label's text must not cut the subject short or end the address.
QUrl mailTo(const QString& subject);
// The subject of Button21's message: the identified controller, or a note that none was identified.
QString deviceSubject(const DeviceIdentity& id);

} // namespace support
