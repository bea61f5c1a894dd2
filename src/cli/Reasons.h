#pragma once

// Why a qrxctl command did not end as asked: the "reason" of its JSON object, with the exit code that goes
// with it. Scripts test these keys, so a key once given stays as it is. A failure names its reason by the
// enum, so no reason can be printed that this table lacks; the help (and the man page written from it)
// lists the table.

#include <cstddef>

enum ExitCode {
    ExitOk = 0,
    ExitDevice = 1,
    ExitUsage = 2,
    ExitFile = 3,
    ExitRefused = 4,
    ExitDifferent = 5,
    ExitInterrupted = 130, // SIGINT, SIGTERM or SIGHUP stopped the command (128 + SIGINT, as shells say)
};

enum class Reason {
    Usage,
    InvalidValues,
    PasswordMissing,
    PortBusy,
    PortOpen,
    PortError,
    NoAnswer,
    BadReply,
    TransferError,
    FlashError,
    PasswordRequired,
    VerifyMismatch,
    CompareDifferent,
    AreaId,
    LinkLost,
    CheckFailed,
    Failed,
    RefusedModel,
    RefusedVersion,
    CsdUnsupported,
    FileUnreadable,
    FileUnwritable,
    BackupUnwritable,
    Different,
    NoConfiguration,
    Interrupted,
};

struct ReasonEntry {
    Reason reason;
    int exitCode;
    const char* key;
    const char* description; // one line of the help, in English
};

// In the order of the enum.
inline constexpr ReasonEntry Reasons[] = {
    {Reason::Usage, ExitUsage, "usage", "the command line is wrong"},
    {Reason::InvalidValues, ExitUsage, "invalid-values", "values not accepted (\"errors\" lists them)"},
    {Reason::PasswordMissing, ExitUsage, "password-missing",
     "the command presents a password; none was given"},
    {Reason::PortBusy, ExitDevice, "port-busy", "the configurator's window uses the port"},
    {Reason::PortOpen, ExitDevice, "port-open",
     "the port would not open (\"cause\": missing, permission, busy, other)"},
    {Reason::PortError, ExitDevice, "port-error", "the port failed during the exchange"},
    {Reason::NoAnswer, ExitDevice, "no-answer", "no controller answered"},
    {Reason::BadReply, ExitDevice, "bad-reply", "the controller's reply was damaged"},
    {Reason::TransferError, ExitDevice, "transfer-error", "the controller reported a transfer error"},
    {Reason::FlashError, ExitDevice, "flash-error", "the controller could not use its flash memory"},
    {Reason::PasswordRequired, ExitDevice, "password-required",
     "the controller refused the command without its password"},
    {Reason::VerifyMismatch, ExitDevice, "verify-mismatch",
     "what was read back differs from what was written"},
    {Reason::CompareDifferent, ExitDevice, "compare-different",
     "a memory area differs from the one compared"},
    {Reason::AreaId, ExitDevice, "area-id", "the controller named a flash memory area that does not exist"},
    {Reason::LinkLost, ExitDevice, "link-lost", "the link was lost while factory-reset waited"},
    {Reason::CheckFailed, ExitDevice, "check-failed", "a step of doctor failed (\"failedStep\" says which)"},
    {Reason::Failed, ExitDevice, "failed", "the operation failed otherwise"},
    {Reason::RefusedModel, ExitRefused, "refused-model", "the controller is not a QRX417"},
    {Reason::RefusedVersion, ExitRefused, "refused-version", "the controller's firmware is not supported"},
    {Reason::CsdUnsupported, ExitRefused, "csd-unsupported",
     "the controller's hardware cannot take a CSD connection"},
    {Reason::FileUnreadable, ExitFile, "file-unreadable", "a file could not be read (\"cause\" says why)"},
    {Reason::FileUnwritable, ExitFile, "file-unwritable",
     "a file could not be written (\"cause\" when known)"},
    {Reason::BackupUnwritable, ExitFile, "backup-unwritable",
     "program --backup could not write the backup; nothing was programmed"},
    {Reason::Different, ExitDifferent, "different",
     "the files (diff) or the file and the controller (compare) differ"},
    {Reason::NoConfiguration, ExitDifferent, "no-configuration",
     "the controller holds no valid configuration (read)"},
    {Reason::Interrupted, ExitInterrupted, "interrupted",
     "a signal stopped the command (\"controller\": unchanged, partly-written)"},
};

constexpr std::size_t ReasonCount = sizeof(Reasons) / sizeof(Reasons[0]);

constexpr bool reasonsInEnumOrder() {
    for (std::size_t i = 0; i < ReasonCount; ++i)
        if (Reasons[i].reason != Reason(i)) return false;
    return ReasonCount == std::size_t(Reason::Interrupted) + 1;
}
static_assert(reasonsInEnumOrder(), "one row per reason, in the order of the enum");

constexpr const ReasonEntry& reasonEntry(Reason reason) {
    return Reasons[std::size_t(reason)];
}
