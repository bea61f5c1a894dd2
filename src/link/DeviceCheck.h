#pragma once

#include "link/IdentityTexts.h"
#include "link/LinkContext.h"
#include "link/StatusSink.h"
#include "link/TReadData.h"
#include "store/ConfigurationStore.h"

#include <QStringList>

#include <array>
#include <functional>

namespace qrx {

// Shows an identity (the window's identity labels and status panel 2; nothing for scripts).
using IdentitySink = std::function<void(const IdentityRecord&)>;

enum class DeviceCheckResult { Passed, NoAnswer, UnsupportedDevice, UnsupportedVersion };

// Reads the controller's identity and refuses to go on unless it is a QRX417 with a supported firmware.
// The identity (or NoDeviceIdentity when none answered) goes to `display`; the refusal texts go to `label`,
// keeping the colour of the text before them. On NoAnswer, `failure` says why the read failed.
DeviceCheckResult CheckDevice(const LinkContext& link, StatusSink& label, const IdentitySink& display,
                              IdentityRecord* identity = nullptr, LinkFailure* failure = nullptr);

// The nine bytes a login sends: the administrative password, at most eight characters, zero-filled.
std::array<std::uint8_t, 9> passwordBytes(const ConfigurationStore& store);

// Presents a password; 0 when the controller accepted it. The label shows the worker's text.
int PresentPassword(const LinkContext& link, StatusSink& label, const std::array<std::uint8_t, 9>& password);

} // namespace qrx
