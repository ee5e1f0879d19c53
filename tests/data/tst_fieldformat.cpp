// How field values turn into the text grids and fields show.

#include "data/DisplayFormat.h"
#include "data/FieldDef.h"

#include <QDate>
#include <QLocale>
#include <QTest>

using namespace corvadel::data;

class FieldFormatTest : public QObject
{
    Q_OBJECT

private slots:
    // Month names and the grouping and currency marks in the expected texts are those of UK
    // English, so every test starts from that default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void money_data();
    void money();
    void dates_data();
    void dates();
    void emptyShowsNothing();
    void platformCurrency_data();
    void platformCurrency();
    // platformCurrency changes the process-wide default locale for each of its rows; putting the
    // UK default back after every test function and row keeps that change from reaching later
    // tests.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
};

// Each row gives a value, a picture and the exact text. The "rate" picture has no grouping mark.
// The "sheet" picture has a positive and a negative section, split by ';'.
void FieldFormatTest::money_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    const QString rate = QStringLiteral("£######0.00");
    QTest::newRow("whole") << 450.0 << rate << QStringLiteral("£450.00");
    QTest::newRow("no grouping") << 1234567.5 << rate << QStringLiteral("£1234567.50");
    // 12.345678 keeps two places as 12.35, because the remaining .005678 rounds the second decimal
    // up.
    QTest::newRow("rounds to two places") << 12.345678 << rate << QStringLiteral("£12.35");
    QTest::newRow("below one keeps a digit") << 0.5 << rate << QStringLiteral("£0.50");
    QTest::newRow("zero") << 0.0 << rate << QStringLiteral("£0.00");
    QTest::newRow("negative puts the sign first") << -250.0 << rate << QStringLiteral("-£250.00");
    // -0.001 rounds to 0.00, and once the rounded amount is zero the text carries no minus sign.
    QTest::newRow("rounded to zero has no sign") << -0.001 << rate << QStringLiteral("£0.00");
    const QString sheet = QStringLiteral("£#,0.00;-£#,0.00");
    QTest::newRow("grouped") << 1234567.891 << sheet << QStringLiteral("£1,234,567.89");
    QTest::newRow("negative section") << -1250.0 << sheet << QStringLiteral("-£1,250.00");
    // 999.999 rounds to 1000.00, so the carry adds a digit and, with it, a group separator:
    // $1,000.00.
    QTest::newRow("dollars") << 999.999 << QStringLiteral("$#,0.00;-$#,0.00") << QStringLiteral("$1,000.00");
}

// The free function and a float field given the same picture must both give the same text.
void FieldFormatTest::money()
{
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(QString, text);
    QCOMPARE(formatFloat(value, picture), text);
    FieldDef rate = format(floatField(QStringLiteral("DAILY_RATE")), picture);
    QCOMPARE(displayText(rate, value), text);
}

void FieldFormatTest::dates_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");
    // Every row formats 5 March 2026. In these pictures mmm is the short month name, mmmm the full
    // one and mm the two-digit month.
    QTest::newRow("abbreviated month") << QStringLiteral("dd mmm yyyy") << QStringLiteral("05 Mar 2026");
    QTest::newRow("full month") << QStringLiteral("dd mmmm yyyy") << QStringLiteral("05 March 2026");
    QTest::newRow("numeric") << QStringLiteral("dd/mm/yy") << QStringLiteral("05/03/26");
}

void FieldFormatTest::dates()
{
    QFETCH(QString, picture);
    QFETCH(QString, text);
    QCOMPARE(formatDate(QDate(2026, 3, 5), picture), text);
    // The second argument of dateField is passed empty, so only the picture shapes the text.
    QCOMPARE(displayText(dateField(QStringLiteral("START_DATE"), {}, picture), QDate(2026, 3, 5)), text);
}

void FieldFormatTest::emptyShowsNothing()
{
    // A null QVariant yields an empty string for currency, date and integer fields alike, even
    // when a date picture is set.
    QCOMPARE(displayText(currencyField(QStringLiteral("PRJ_CAP_BUDGET")), QVariant()), QString());
    QCOMPARE(displayText(dateField(QStringLiteral("END_DATE"), {}, QStringLiteral("dd mmmm yyyy")), QVariant()), QString());
    QCOMPARE(displayText(integerField(QStringLiteral("ISSUE_NBR")), QVariant()), QString());
}

void FieldFormatTest::platformCurrency_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    const QLocale germany(QLocale::German, QLocale::Germany);
    QTest::newRow("pounds") << uk << 1000.0 << QStringLiteral("£1,000.00");
    // The UK currency convention shows a negative amount in brackets rather than with a minus
    // sign.
    QTest::newRow("pounds, negative in brackets") << uk << -1234.5 << QStringLiteral("(£1,234.50)");
    QTest::newRow("pounds, pence rounded") << uk << 0.125 << QStringLiteral("£0.13");
    // German puts the euro sign after the amount and swaps the group and decimal marks. The sign
    // is set off by a non-breaking space (U+00A0), not a plain one.
    QTest::newRow("euros after the amount") << germany << 1234.5 << QStringLiteral("1.234,50\u00a0€");
}

// Money fields without a picture follow the platform's currency conventions.
void FieldFormatTest::platformCurrency()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    // The default is set before the field is built and formatted, so the currency field follows
    // this locale; cleanup restores the UK default afterwards.
    QLocale::setDefault(locale);
    QCOMPARE(displayText(currencyField(QStringLiteral("PRJ_CAP_BUDGET")), value), text);
}

QTEST_GUILESS_MAIN(FieldFormatTest)
#include "tst_fieldformat.moc"
