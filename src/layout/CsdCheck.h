#pragma once

#include "store/ConfigurationStore.h"

#include <QString>

#include <cstdint>
#include <span>

// Controllers of hardware 12.02 and 13.02 cannot carry CSD data calls, so a configuration that sends a
// connection as "Pathorix" must not be programmed into them.
namespace qrx {

// True for the hardware version texts (as the identity display shows them) that lack CSD.
bool hardwareLacksCsd(const QString& hardwareVersion);

// The first connection, 1..8, whose ConnectionType is 1 ("Pathorix"); 0 when there is none.
int firstPathorixConnection(std::span<const std::uint8_t, ConfigurationStore::ImageSize> image);

// The warning shown when programming is refused for that connection.
QString csdWarningText(const QString& hardwareVersion, int connection);
// Its first sentence: "Контроллер аппаратной версии ... не поддерживает функцию передачи данных CSD."
QString csdUnsupportedText(const QString& hardwareVersion);

} // namespace qrx
