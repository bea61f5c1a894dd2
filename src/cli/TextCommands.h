#pragma once

#include "Verbs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// qrxctl's commands that write configurations from text: load (a dump back into a file), set and get (fields
// by name), render (one file per row of a table of sites).

// The labels of dump's last lines: bytes that no field names (all of them, or those that differ from the
// factory file) and bytes that the shown values do not give back. dump writes them in its language; `load`
// reads them in Russian or in that language.
inline const char UnnamedAll[] = "Байты без имени: ";
inline const char NotZero[] = "; не нулевые: ";
inline const char UnnamedChanged[] = "Байты без имени, отличные от заводских: ";
inline const char ExactBytesLine[] = "Точные байты: ";

// A value that was not accepted: where it stood ("line 12", "row 3", "NAME=VALUE 2"), the field, the value
// and what the field accepts.
struct ValueError {
    QString where, field, value, accepts;
    QString text() const;
};

// Stores "NAME=VALUE" assignments into `image`, as set and program --set do; the errors name each one by
// `what` and its number from 1.
std::vector<ValueError> applyAssignments(const QStringList& assignments, const QString& what,
                                         std::uint8_t* image);

// Prints the errors (one line each on standard error; with `json` one object on standard output with
// "errors": [{where, field, value, accepts}]) and returns exit code 2.
int reportValueErrors(const std::vector<ValueError>& errors, bool json);

// load, set, get and render.
int runLoad(const Invocation& invocation);
int runSet(const Invocation& invocation);
int runGet(const Invocation& invocation);
int runRender(const Invocation& invocation);
