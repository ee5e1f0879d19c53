/*
 * Layout helpers that add elements to a caller's band, measured in millimetres, with LineMm (5.5)
 * as the line pitch. They cover caption-and-value lines, the width of a caption column, and
 * rich-text regions tied so each moves down as the one above grows. They also build a log entry's
 * opening lines and a titled list run by its own pipeline. Each returns the element it added or
 * the y where the next line starts.
 */
#include "records/SheetParts.h"

#include "reports/Elements.h"
#include "reports/Units.h"

#include <QFontMetricsF>

namespace corvadel::records::sheet {

using namespace corvadel::reports;

TextRow &captionAndValue(ElementContainer &band, qreal xMm, qreal yMm, qreal widthMm, const QString &caption,
                         Pipeline &pipeline, const QString &field)
{
    // Given a position and width only; its height is left at zero here.
    TextRow &row = band.add<TextRow>(QRectF(xMm, yMm, widthMm, 0));
    row.add<Label>(caption).setFont(sheetFont(11, true));
    row.add<DataText>(pipeline, field).setFont(sheetFont(11));
    return row;
}

qreal captionColumnMm(const QStringList &captions)
{
    // Measured in the same bold 11-point font the captions use, passed through layoutFont.
    const QFontMetricsF metrics(layoutFont(sheetFont(11, true)));
    qreal widest = 0;
    for (const QString &caption : captions)
        widest = qMax(widest, metrics.horizontalAdvance(caption));
    // A 3 mm gap follows the widest caption; an empty list gives just 3 mm.
    return toMm(widest) + 3;
}

Region &richTextRegion(ElementContainer &band, qreal yMm, qreal widthMm, const QString &caption, Pipeline &pipeline,
                       const QString &field)
{
    // Starts 2 × 5.5 + 1 = 12 mm high: the caption line, one text line and 1 mm to spare.
    Region &region = band.add<Region>(QRectF(0, yMm, widthMm, 2 * LineMm + 1));
    region.add<Label>(QRectF(0, 0, widthMm, 0), caption).setFont(sheetFont(11, true));
    // Starts one line below the caption; with stretch on it grows with the field's text.
    DataRichText &text = region.add<DataRichText>(QRectF(0, LineMm, widthMm, LineMm), pipeline, field);
    text.setFont(sheetFont(10));
    text.setStretch(true);
    return region;
}

qreal logEntryLines(ElementContainer &band, qreal widthMm, Pipeline &entry, const LogEntryFields &fields)
{
    // Number, date and status share the top line in equal thirds; a 190 mm width gives 63.33 mm
    // each.
    const qreal third = widthMm / 3;
    captionAndValue(band, 0, 2, third, QString::fromUtf8(fields.numberCaption), entry, QString::fromUtf8(fields.number));
    captionAndValue(band, third, 2, third, QStringLiteral("Date Raised:"), entry, QStringLiteral("DATE_RAISED"));
    captionAndValue(band, 2 * third, 2, third, QStringLiteral("Status:"), entry, QString::fromUtf8(fields.status));
    const struct
    {
        const char *caption;
        const char *field;
    } lines[] = {{"Description:", fields.description}, {"Raised by Role:", "ROLE_DESCRIPTION"},
                 {"Raised by:", "PERSON_NAME"},        {"Owner Role:", "ROLE_DESCRIPTION1"},
                 {"Owner:", "PERSON_NAME1"}};
    // The first full-width line starts below the top line (at 2 mm) plus 1 mm, at 8.5 mm. Five
    // lines later the return is 36 mm.
    qreal y = 2 + LineMm + 1;
    for (const auto &line : lines) {
        captionAndValue(band, 0, y, widthMm, QString::fromUtf8(line.caption), entry, QString::fromUtf8(line.field));
        y += LineMm;
    }
    return y;
}

Region &richTextRegions(ElementContainer &band, qreal &yMm, qreal widthMm, Pipeline &pipeline,
                        std::initializer_list<RichTextPart> parts)
{
    // At least one part is required, since the reference returned is the last region built.
    Q_ASSERT(parts.size() > 0);
    Region *above = nullptr;
    for (const RichTextPart &part : parts) {
        Region &region =
            richTextRegion(band, yMm, widthMm, QString::fromUtf8(part.caption), pipeline, QString::fromUtf8(part.field));
        // Each region after the first is tied to the one above it, so it moves down by however
        // much that one grows.
        if (above)
            region.stackBelow(*above);
        above = &region;
        // The nominal pitch is 14 mm, a 12 mm region plus 2 mm, so n parts move yMm down by 14n.
        yMm += 2 * LineMm + 3;
    }
    return *above;
}

SubSheet &titledList(ElementContainer &band, qreal yMm, qreal widthMm, const QString &title, Pipeline &rows,
                     std::initializer_list<ListColumn> columns)
{
    // The sub-sheet runs over `rows`, printing the detail band once per record.
    SubSheet &list = band.add<SubSheet>(QRectF(0, yMm, widthMm, 2 * LineMm + 1), &rows);
    QFont titleFont = sheetFont(11, true);
    titleFont.setUnderline(true);
    list.title().add<Label>(QRectF(0, 0, widthMm, 0), title).setFont(titleFont);
    // Heads and cells are one row high each, so the rows follow each other
    // at that pitch instead of at a text height plus a row.
    const qreal rowMm = LineMm - 0.5;
    // x advances by the whole column width while each head and cell is 1.5 mm narrower, leaving a
    // gap between columns.
    qreal x = 0;
    for (const ListColumn &column : columns) {
        list.title().add<Label>(QRectF(x, LineMm + 0.5, column.widthMm - 1.5, rowMm), QString::fromUtf8(column.heading))
            .setFont(sheetFont(10, true));
        list.detail().add<DataText>(QRectF(x, 0, column.widthMm - 1.5, rowMm), rows, QString::fromUtf8(column.field))
            .setFont(sheetFont(10));
        x += column.widthMm;
    }
    // The title line plus heads from 6 to 11 mm, with 1.5 mm below them: 12.5 mm.
    list.title().setHeight(2 * LineMm + 1.5);
    list.detail().setHeight(rowMm);
    // The summary band is 1 mm high.
    list.summary().setHeight(1);
    return list;
}

} // namespace corvadel::records::sheet
