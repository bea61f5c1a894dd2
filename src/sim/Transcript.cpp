#include "sim/Transcript.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qrx::sim {

bool Transcript::open(const QString& path, QString* error) {
    file_.setFileName(path);
    if (file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return true;
    if (error) *error = QStringLiteral("cannot open log %1: %2").arg(path, file_.errorString());
    return false;
}

void Transcript::request(const QByteArray& frame, qint64 number) {
    write("rx", "frame", frame, static_cast<std::uint8_t>(frame[1]), {}, number);
}

void Transcript::modeSwitch(const QByteArray& bytes) {
    write("rx", "mode", bytes);
}

void Transcript::skipped(const QByteArray& bytes) {
    write("rx", "skip", bytes);
}

void Transcript::reply(const QByteArray& bytes, const QStringList& faults) {
    write("tx", "frame", bytes, bytes.size() > 1 ? static_cast<std::uint8_t>(bytes[1]) : -1, faults);
}

void Transcript::dropped(const QByteArray& bytes) {
    write("tx", "drop", bytes);
}

void Transcript::vanished() {
    write("rx", "vanish", {});
}

void Transcript::write(const char* dir, const char* event, const QByteArray& bytes, int command,
                       const QStringList& faults, qint64 number) {
    if (!file_.isOpen()) return;
    QJsonObject o;
    o.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("dir"), QLatin1String(dir));
    o.insert(QStringLiteral("event"), QLatin1String(event));
    if (command >= 0) o.insert(QStringLiteral("cmd"), command);
    if (number > 0) o.insert(QStringLiteral("request"), number);
    o.insert(QStringLiteral("len"), int(bytes.size()));
    o.insert(QStringLiteral("hex"), QString::fromLatin1(bytes.toHex()));
    if (!faults.isEmpty()) o.insert(QStringLiteral("faults"), QJsonArray::fromStringList(faults));
    file_.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    file_.flush();
}

} // namespace qrx::sim
