/*
 * Converts field values to and from the text shown in edit controls. editText formats a stored
 * value for editing. parseEditText reads typed text back into a value of the field's type, or
 * throws DataSetError. inputMaskFor gives the Qt input mask. Masked dates and money each have a
 * matching write and read, so a value that is edited and left unchanged reads back as it was.
 */
#include "controls/FieldText.h"

#include "data/DisplayFormat.h"
#include "data/Errors.h"

#include <QDate>

#include <optional>

namespace corvadel::controls {

namespace {

// Both editText and parseEditText branch on this, so the dd/MM/yyyy form written and the
// blank-mask test on reading stay paired.
bool maskedDate(const data::FieldDef &def)
{
    return def.type == data::FieldType::Date && !def.editMask.isEmpty();
}

// A money or number text as the user may type it: with or without the
// currency sign and group separators, with the locale's decimal point.
std::optional<double> readNumber(QString text, const QLocale &locale)
{
    text = text.trimmed();
    bool negative = false;
    // Parentheses mark a negative amount, and a minus inside them flips it back. E.g.
    // "(-$1,234.50)" sets negative and leaves "-$1,234.50". Dropping "$" gives "-1,234.50", and
    // the minus then clears negative, so the result is +1234.5 in a locale using '.' and ','.
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    for (const QString &sign : {locale.currencySymbol(QLocale::CurrencySymbol),
                                locale.currencySymbol(QLocale::CurrencyIsoCode), QStringLiteral("£"),
                                QStringLiteral("$"), QStringLiteral("€")}) {
        // Every occurrence of each symbol is removed, not only a leading one; a locale with no
        // symbol or code is skipped.
        if (!sign.isEmpty())
            text.remove(sign);
    }
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(locale.negativeSign())) {
        negative = !negative;
        text = text.mid(1).trimmed();
    }
    bool ok = false;
    double d = locale.toDouble(text, &ok);
    // Retries with the group separators stripped out.
    if (!ok) {
        QString plain = text;
        plain.remove(locale.groupSeparator());
        d = locale.toDouble(plain, &ok);
    }
    if (!ok)
        return std::nullopt;
    return negative ? -d : d;
}

} // namespace

QString editText(const data::FieldDef &def, const QVariant &value, const QLocale &locale)
{
    // A null or invalid value edits as empty text, which parseEditText reads back as a null value.
    if (value.isNull() || !value.isValid())
        return {};
    switch (def.type) {
    case data::FieldType::Currency:
        return locale.toCurrencyString(value.toDouble());
    case data::FieldType::Date:
        if (maskedDate(def))
            return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return data::displayText(def, value);
    default:
        return data::displayText(def, value);
    }
}

QVariant parseEditText(const data::FieldDef &def, const QString &typed, const QLocale &locale)
{
    const QString text = typed.trimmed();
    // A blank masked date still holds the mask's slashes and blanks, e.g. "  /  /    ". With those
    // removed nothing is left, so it counts as empty.
    const bool emptyMask = maskedDate(def) && QString(text).remove(QLatin1Char('/')).trimmed().isEmpty();
    if (text.isEmpty() || emptyMask)
        return {};
    switch (def.type) {
    case data::FieldType::String:
    case data::FieldType::Blob:
        // Text fields keep the untrimmed text, so spaces the user typed are stored.
        return typed;
    case data::FieldType::Integer: {
        bool ok = false;
        const int i = locale.toInt(text, &ok);
        if (ok)
            return i;
        // Falls back to the C-locale reading when the locale's integer form fails.
        const int plain = text.toInt(&ok);
        if (ok)
            return plain;
        throw data::DataSetError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    case data::FieldType::Float:
    case data::FieldType::Currency:
        if (const auto d = readNumber(text, locale))
            return *d;
        throw data::DataSetError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    case data::FieldType::Date: {
        for (const QString &pattern : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"),
                                       QStringLiteral("dd MMM yyyy"), QStringLiteral("dd MMMM yyyy"),
                                       QStringLiteral("yyyy-MM-dd")}) {
            // Patterns are tried in order with the C locale, so month names are read as C-locale
            // names whatever the user's locale; the first valid date wins.
            const QDate d = QLocale::c().toDate(text, pattern);
            if (d.isValid())
                return d;
        }
        throw data::DataSetError(QStringLiteral("'%1' is not a valid date").arg(text));
    }
    case data::FieldType::Time: {
        for (const QString &pattern : {QStringLiteral("HH:mm:ss"), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
            const QTime t = QTime::fromString(text, pattern);
            if (t.isValid())
                return t;
        }
        throw data::DataSetError(QStringLiteral("'%1' is not a valid time").arg(text));
    }
    }
    return typed;
}

QString inputMaskFor(const data::FieldDef &def)
{
    if (def.editMask.isEmpty())
        return {};
    // The stored mask is "picture;keep literals;blank": only the picture
    // matters here, and its leading '!' (fill from the right) has no
    // counterpart.
    QString picture = def.editMask.section(QLatin1Char(';'), 0, 0);
    if (picture.startsWith(QLatin1Char('!')))
        picture.remove(0, 1);
    return picture;
}

} // namespace corvadel::controls
