#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace corvadel::reports {
class Band;
class ElementContainer;
class Pipeline;
class Region;
class SubSheet;
class TextRow;
} // namespace corvadel::reports

namespace corvadel::records {

// Pieces the record sheets of the project's logs and products share.
namespace sheet {

constexpr qreal LineMm = 5.5;

// A bold caption followed by the field's value, on one line.
reports::TextRow &captionAndValue(reports::ElementContainer &band, qreal xMm, qreal yMm, qreal widthMm,
                                  const QString &caption, reports::Pipeline &pipeline, const QString &field);

// The width of a column of bold captions: the widest of them and a gap, so
// that the values set beside them never touch the longest one.
qreal captionColumnMm(const QStringList &captions);

// A region headed by a bold caption over a rich-text field, both growing
// with the text.
reports::Region &richTextRegion(reports::ElementContainer &band, qreal yMm, qreal widthMm, const QString &caption,
                                reports::Pipeline &pipeline, const QString &field);

// The opening lines of a log entry's sheet (an issue, a risk): its number,
// date raised and status across one line, then its description and the
// raised-by and owner parties one per line. Returns where the next line
// would start.
struct LogEntryFields
{
    const char *numberCaption;   // "Issue No.", "Risk No."
    const char *number;
    const char *description;
    const char *status;
};
qreal logEntryLines(reports::ElementContainer &band, qreal widthMm, reports::Pipeline &entry,
                    const LogEntryFields &fields);

// Rich-text regions (see richTextRegion) from `yMm` down, each pushed down
// as far as the one above it grows. Moves `yMm` past the last one and
// returns it, for what follows to stack below.
struct RichTextPart
{
    const char *caption;
    const char *field;
};
reports::Region &richTextRegions(reports::ElementContainer &band, qreal &yMm, qreal widthMm,
                                 reports::Pipeline &pipeline, std::initializer_list<RichTextPart> parts);

// A list of rows under a bold, underlined title and bold column heads.
struct ListColumn
{
    const char *heading;
    const char *field;
    qreal widthMm;
};
reports::SubSheet &titledList(reports::ElementContainer &band, qreal yMm, qreal widthMm, const QString &title,
                              reports::Pipeline &rows, std::initializer_list<ListColumn> columns);

} // namespace sheet
} // namespace corvadel::records
