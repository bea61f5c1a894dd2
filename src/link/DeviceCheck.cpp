/*
 * Gates work with a controller on its identity and supports the login that follows. CheckDevice
 * reads the identity record through a TReadData worker and shows it. It then rejects an unknown
 * device name and, after that, an unsupported firmware identifier. passwordBytes builds the login
 * payload from the stored image, and PresentPassword sends it through the same kind of worker.
 */
#include "link/DeviceCheck.h"

#include "link/TReadData.h"
#include "store/Translated.h"

#include <algorithm>

namespace qrx {

DeviceCheckResult CheckDevice(const LinkContext& link, StatusSink& label, const IdentitySink& display,
                              IdentityRecord* identity, LinkFailure* failure) {
    // A zero-filled buffer of exactly the record's size, which the worker fills.
    QByteArray bytes(proto::IdentityRecordSize, '\0');
    TReadData worker(&label, link.port, proto::IdentityRecordSize,
                     reinterpret_cast<std::uint8_t*>(bytes.data()), OpReadIdentity);
    attach(worker, link);
    // A non-zero result is a failed read. The display is then given NoDeviceIdentity, so an
    // earlier identity does not stay shown.
    if (worker.execute() != 0) {
        if (failure) *failure = worker.failure();
        if (display) display(NoDeviceIdentity());
        return DeviceCheckResult::NoAnswer;
    }
    const IdentityRecord record = IdentityRecord::decode(bytes);
    if (identity) *identity = record;
    // The identity is shown before the checks, so an unsupported controller still appears in the
    // window.
    if (display) display(record);
    const IdentityTexts texts = identityTexts(record);
    // The name is checked first, so a foreign device reports its name and never a version.
    if (!DeviceSupported(texts)) {
        label.setCaption(translated("Устройство %1 не поддерживается").arg(texts.deviceName));
        return DeviceCheckResult::UnsupportedDevice;
    }
    if (!VersionSupported(texts, link.supportedVersions)) {
        label.setCaption(translated("Версия %1 не поддерживается").arg(texts.versionId()));
        return DeviceCheckResult::UnsupportedVersion;
    }
    return DeviceCheckResult::Passed;
}

std::array<std::uint8_t, 9> passwordBytes(const ConfigurationStore& store) {
    static_assert(ConfigurationStore::PasswordSize == 9);
    // Zero-initialised. The copy stops at the first zero byte or after eight bytes, so the ninth
    // byte always stays 0. Example: "1234" gives 31 32 33 34 and five zeros.
    std::array<std::uint8_t, 9> p{};
    const std::uint8_t* field = store.data() + ConfigurationStore::PasswordOffset;
    for (int i = 0; i < 8 && field[i] != 0; ++i)
        p[i] = field[i];
    return p;
}

int PresentPassword(const LinkContext& link, StatusSink& label, const std::array<std::uint8_t, 9>& password) {
    // A mutable copy, because the worker is handed a writable buffer and the caller's array is
    // const.
    std::array<std::uint8_t, 9> payload = password;
    TReadData worker(&label, link.port, int(payload.size()), payload.data(), OpLogin);
    attach(worker, link);
    return worker.execute();
}

} // namespace qrx
