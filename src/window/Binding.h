#pragma once

#include "layout/Field.h"
#include "store/ConfigurationStore.h"

#include <QString>

#include <optional>

class QWidget;

// The generic half of every page: moves a field between the image and the control named in its table row.
// Fields without a control name are bound by their page's own code; Zero fields are cleared on every store.
namespace qrx {

void loadField(const Field& f, const std::uint8_t* record, QWidget* root);
void storeField(const Field& f, std::uint8_t* record, QWidget* root);

// All fields of record `r` of the group, in table order.
void loadFields(const FieldGroup& g, int r, const ConfigurationStore& store, QWidget* root);
void storeFields(const FieldGroup& g, int r, ConfigurationStore& store, QWidget* root);

// A decimal integer, or nothing when the text is not one.
std::optional<std::int64_t> parseDecimal(const QString& text);
// Applies a numeric edit's rule to a parsed value.
std::uint64_t applyNumberRule(std::optional<std::int64_t> v, const Field& f);

// Reads a decimal floating-point text; a decimal comma counts as a point, a text that is not a number gives
// 0.
double parseFloatText(const QString& text);
// The number at the start of a text, a comma counting as the point; reading stops at the first character that
// belongs to no number, and a text without one gives 0 ("12,5 V" is 12.5). Calibration reads the typed value
// and the scale this way.
double leadingNumber(const QString& text);
// General number format with `digits` significant digits and the system decimal separator.
QString formatGeneral(double v, int digits);

} // namespace qrx
