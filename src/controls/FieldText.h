#pragma once

#include "data/FieldDef.h"

#include <QLocale>
#include <QString>
#include <QVariant>

namespace corvadel::controls {

// The text a field is edited as: what the user sees in a text field and may
// type over. Money is shown and read in the platform's currency conventions.
QString editText(const data::FieldDef &def, const QVariant &value, const QLocale &locale = QLocale());

// Reads what the user typed into a value of the field's type; an empty text
// is an empty value. Throws data::DataSetError with the text the user sees
// when the text is not a value of that type.
QVariant parseEditText(const data::FieldDef &def, const QString &text, const QLocale &locale = QLocale());

// The input mask a text field uses for a field's edit mask ("!99/99/0000;1; "
// becomes "99/99/0000"); empty when the field has none.
QString inputMaskFor(const data::FieldDef &def);

} // namespace corvadel::controls
