/*
 * Decides whether a configuration may go to a controller whose hardware lacks CSD, and words the
 * refusal. The hardware check and the search for the first Pathorix connection are independent,
 * and a caller combines them before building the warning from the two texts.
 */
#include "layout/CsdCheck.h"

#include "layout/ImageLayout.h"
#include "store/Translated.h"

namespace qrx {

namespace {
constexpr std::uint64_t PathorixType = 1;
}

bool hardwareLacksCsd(const QString& hardwareVersion) {
    // This is an exact text comparison, so any other spelling of these versions does not match.
    return hardwareVersion == QLatin1String("12.02") || hardwareVersion == QLatin1String("13.02");
}

int firstPathorixConnection(std::span<const std::uint8_t, ConfigurationStore::ImageSize> image) {
    const FieldGroup& g = layout::connections();
    const Field& type = g.at("ConnectionType");
    for (int r = 0; r < g.count; ++r)
        if (readBits(image.data() + g.recordBase(r), type) == PathorixType) return r + 1;
    return 0;
}

// The warning is the unsupported sentence, a newline, and the instruction that names the
// connection.
QString csdWarningText(const QString& hardwareVersion, int connection) {
    return csdUnsupportedText(hardwareVersion) + QLatin1Char('\n') +
           translated("На вкладке \"Соединение %1\", установите параметр \"Тип соединения\" в состояние "
                      "отличное от \"Pathorix\".")
               .arg(connection);
}

QString csdUnsupportedText(const QString& hardwareVersion) {
    return translated("Контроллер аппаратной версии %1 не поддерживает функцию передачи данных CSD.")
        .arg(hardwareVersion);
}

} // namespace qrx
