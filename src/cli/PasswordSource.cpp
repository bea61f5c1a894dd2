#include "PasswordSource.h"

#include "store/Text.h"
#include "store/Translated.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int MaxPasswordCharacters = 8;
// A password file holds one short line; a bigger file is not one (a key file, a configuration given by
// mistake), and its first line should not go to a controller.
constexpr qint64 MaxPasswordFileBytes = 256;

// The terminal as it was before the prompt turned echo off; the signal handler puts it back.
termios terminalBefore;
constexpr std::array<int, 4> PromptSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Ctrl-C at the prompt: nothing has been sent yet, so the command ends here, with the terminal echoing
// again.
extern "C" void restoreTerminalAndStop(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &terminalBefore);
    const char newline = '\n';
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, &newline, 1);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Standard input up to its first line break or its end, at most `limit` bytes (without the line break).
QByteArray readLineOfInput(qsizetype limit) {
    QByteArray line;
    char c = 0;
    while (line.size() < limit) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        line += c;
    }
    return line;
}

QByteArray promptWithoutEcho() {
    if (::tcgetattr(STDIN_FILENO, &terminalBefore) != 0) return readLineOfInput(MaxPasswordFileBytes);
    std::array<struct sigaction, PromptSignals.size()> before{};
    struct sigaction stop {};
    stop.sa_handler = restoreTerminalAndStop;
    sigemptyset(&stop.sa_mask);
    for (size_t i = 0; i < PromptSignals.size(); ++i)
        ::sigaction(PromptSignals[i], &stop, &before[i]);
    // Echo goes off before the prompt shows, so that nothing typed after it is ever echoed.
    termios quiet = terminalBefore;
    quiet.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fputs("Password: ", stderr);
    std::fflush(stderr);
    const QByteArray line = readLineOfInput(MaxPasswordFileBytes);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalBefore);
    std::fputc('\n', stderr); // the Enter typed was not echoed
    for (size_t i = 0; i < PromptSignals.size(); ++i)
        ::sigaction(PromptSignals[i], &before[i], nullptr);
    return line;
}

QString firstLine(QByteArray bytes) {
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0) bytes.truncate(end);
    if (bytes.endsWith('\r')) bytes.chop(1);
    return QString::fromLocal8Bit(bytes);
}

Failure passwordFileFailure(const QString& path, const char* cause, const QString& why) {
    Failure f;
    f.reason = Reason::FileUnreadable;
    f.message = qrx::translated("Невозможно открыть файл");
    f.detail = path + QStringLiteral(": ") + why;
    f.extra.insert(QStringLiteral("file"), path);
    f.extra.insert(QStringLiteral("cause"), QLatin1String(cause));
    return f;
}

// The first line of a password file; a failure when the file cannot be read or is too big to be one.
std::optional<Failure> readPasswordFile(const QString& path, QString& password) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return passwordFileFailure(path, "cannot-open", QStringLiteral("the password file cannot be read"));
    const QByteArray bytes = file.read(MaxPasswordFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return passwordFileFailure(path, "cannot-open", QStringLiteral("the password file cannot be read"));
    if (bytes.size() > MaxPasswordFileBytes)
        return passwordFileFailure(path, "too-large",
                                   QStringLiteral("larger than %1 bytes, which is no password file; it "
                                                  "should hold the password as its first line")
                                       .arg(MaxPasswordFileBytes));
    password = firstLine(bytes);
    return std::nullopt;
}

// What is wrong with a password the controller would not receive as it was given.
Complaint passwordComplaint(const QString& password) {
    // The codec writes characters it cannot hold as substitutes, so only a round trip tells.
    if (!qrx::holdsInCp1251(password))
        return QStringLiteral("the password holds characters that Windows-1251 cannot: the controller would "
                              "receive others");
    if (password.size() > MaxPasswordCharacters)
        return QStringLiteral("the password takes at most 8 characters");
    return std::nullopt;
}

} // namespace

QStringList passwordOptions() {
    return {QStringLiteral("--password"), QStringLiteral("--password-file")};
}

QString passwordOptionsHelp() {
    return QStringLiteral(
        "  --password-file FILE\n"
        "                  the configuration password presented to the controller, as the first line of\n"
        "                  FILE (keep it readable by you alone): at most 8 characters of Windows-1251\n"
        "  --password -    the same, asked for without echo when standard input is a terminal, else read\n"
        "                  as one line of standard input\n"
        "  --password PW   the password itself, which any user of this computer can read (ps,\n"
        "                  /proc/PID/cmdline): prefer the forms above or QRX_PASSWORD\n"
        "  QRX_PASSWORD    the environment variable that gives the password when no option does\n");
}

bool passwordOptionGiven(const Arguments& a) {
    return a.has("--password") || a.has("--password-file");
}

std::optional<Failure> choosePassword(const Arguments& a, const QString& usage, PasswordChoice& choice) {
    QString value, path;
    const bool option = a.take("--password", value), fromFile = a.take("--password-file", path);
    if (option && fromFile)
        return usageFailure(
            QStringLiteral("give the password either with --password or with --password-file"), usage);
    // A password that is read must not be empty: an empty file or line is a mistake far more often than
    // the empty login, which a protected controller takes as the start of clearing its own password.
    QString source;
    if (fromFile) {
        if (auto failure = readPasswordFile(path, choice.text)) return failure;
        source = path;
    } else if (option && value == QLatin1String("-")) {
        choice.text =
            firstLine(::isatty(STDIN_FILENO) ? promptWithoutEcho() : readLineOfInput(MaxPasswordFileBytes));
        source = QStringLiteral("standard input");
    } else if (option) {
        choice.text = value;
    } else if (qEnvironmentVariableIsSet("QRX_PASSWORD")) {
        choice.text = qEnvironmentVariable("QRX_PASSWORD");
    } else {
        return std::nullopt;
    }
    choice.given = true;
    if (!source.isEmpty() && choice.text.isEmpty())
        return usageFailure(QStringLiteral("the password read from %1 is empty; for a controller without a "
                                           "password give --password ''")
                                .arg(source),
                            usage);
    if (const Complaint complaint = passwordComplaint(choice.text)) return usageFailure(*complaint, usage);
    return std::nullopt;
}
