/*
 * Turns port diagnoses into advice in English or Russian. permissionAdvice picks one of three
 * texts for a PortProblem of kind Permission, filling in the device path, its group and, where the
 * group can still be joined, the command from joinGroupCommand. seizerNotice takes from a fixed
 * table the entries whose service names appear in the given list. Both return an empty string when
 * there is nothing to advise.
 */
#include "link/PortAdvice.h"

namespace qrx {

namespace {

// One service that may take USB-serial adapters: the process name matched against the given list,
// the command that stops or removes it, and the advice in each wording, with %1 where that command
// goes.
struct SeizerAdvice {
    const char* service;
    const char* command; // how to stop it
    const char* english;
    const char* russian;
};

// What each service does to an adapter; %1 is the command that stops it.
constexpr SeizerAdvice SeizerAdvices[] = {
    {"ModemManager", "sudo systemctl stop ModemManager",
     "ModemManager is running: it probes every new USB-serial adapter as a modem and may hold the port while "
     "it does. If the controller's port is busy or does not answer, stop it: %1",
     "Запущен ModemManager: он опрашивает каждый новый USB-COM адаптер как модем и может занять порт. Если "
     "порт контроллера занят или не отвечает, остановите его: %1"},
    {"brltty", "sudo apt remove brltty",
     "brltty is running: it claims some USB-serial adapters as Braille displays, and their port disappears. "
     "If no Braille display is used here, remove it: %1",
     "Запущен brltty: он захватывает некоторые USB-COM адаптеры как дисплеи Брайля, и их порт исчезает. Если "
     "дисплей Брайля здесь не нужен, удалите его: %1"},
};

} // namespace

// For group "dialout" this gives "sudo usermod -aG dialout $USER"; $USER is left for the shell to
// expand.
QString joinGroupCommand(const QString& group) {
    return QStringLiteral("sudo usermod -aG %1 $USER").arg(group);
}

QString permissionAdvice(const PortProblem& p, Wording wording) {
    if (p.kind != PortProblem::Permission) return {};
    const bool english = wording == Wording::English;
    // An empty group means diagnosePortOpen found no group that may both read and write the
    // device, so only the owner may use it.
    if (p.group.isEmpty())
        return english ? QStringLiteral("%1: this user may not open the device, and joining its group would "
                                        "not help: only its owner may read and write it.")
                             .arg(p.path)
                       : QStringLiteral("У пользователя нет прав на доступ к порту %1, и группа порта их не "
                                        "дает: читать и писать в него может только владелец.")
                             .arg(p.path);
    // The user is already listed in the group but this login began before that, so the advice is
    // to log in again rather than to join.
    if (p.groupFromNextLogin)
        return english ? QStringLiteral("%1: this user may not open the device yet. It belongs to group %2, "
                                        "which this user joined after logging in; a group counts from the "
                                        "next login: log out and in again (or restart the computer).")
                             .arg(p.path, p.group)
                       : QStringLiteral("У пользователя пока нет прав на доступ к порту %1. Порт принадлежит "
                                        "группе %2, в которую пользователь добавлен уже после входа в "
                                        "систему; группа действует только с нового входа: выйдите из системы "
                                        "и войдите заново (или перезагрузите компьютер).")
                             .arg(p.path, p.group);
    // Otherwise the user must join the group: the English text quotes the command inline, and the
    // Russian one puts it on a line of its own.
    return english
               ? QStringLiteral("%1: this user may not open the device, which belongs to group %2. Join the "
                                "group with `%3`, then log out and in again: a new group counts from the "
                                "next login.")
                     .arg(p.path, p.group, joinGroupCommand(p.group))
               : QStringLiteral("У пользователя нет прав на доступ к порту %1. Порт принадлежит группе %2: "
                                "добавьте пользователя в эту группу командой\n%3\nи войдите в систему "
                                "заново (новая группа действует только с нового входа).")
                     .arg(p.path, p.group, joinGroupCommand(p.group));
}

QString seizerNotice(const QStringList& services, Wording wording) {
    QStringList lines;
    // The order follows the table, not `services`, and names that are not in the table are
    // ignored.
    for (const SeizerAdvice& a : SeizerAdvices)
        if (services.contains(QLatin1String(a.service)))
            lines << QString::fromUtf8(wording == Wording::English ? a.english : a.russian)
                         .arg(QLatin1String(a.command));
    // One paragraph per running service, separated by newlines.
    return lines.join(QLatin1Char('\n'));
}

} // namespace qrx
