/*
 * Provides the query and the sheet that the printed reference lists share. listQuery builds a
 * select-only dataset from a name, a statement and fields. listSheet lays out one detail line per
 * row and puts a heading for each column in the frame. Each column is placed by its own xMm and
 * widthMm.
 */
#include "records/ReferenceList.h"

#include "data/DataModule.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"
#include "reports/Units.h"

namespace corvadel::records {

using namespace corvadel::reports;

namespace {

constexpr qreal LineMm = 5.5;
constexpr qreal CheckMm = 4.5;
// Text boxes are 1 mm shorter than the line and start 0.5 mm down, leaving half a millimetre above
// and below each row.
constexpr qreal TextMm = LineMm - 1;

} // namespace

std::unique_ptr<data::Dataset> listQuery(data::TDModBase &module, const QString &name, const QString &select,
                                         const std::vector<data::FieldDef> &fields)
{
    auto query = std::make_unique<data::Dataset>(name, module.IBDb(), module.IBTProject());
    query->setFields(fields);
    data::Statements statements;
    statements.select = select;
    query->setStatements(statements);
    return query;
}

std::unique_ptr<Sheet> listSheet(const QString &subject, RecordSource &rows, const std::vector<ListColumn> &columns)
{
    auto sheet = std::make_unique<Sheet>();
    Pipeline &main = sheet->addPipeline(rows);
    main.setCloseWhenDone(true);
    sheet->setMainPipeline(&main);

    SheetFrame frame(*sheet, subject);
    Band &detail = sheet->detail();
    detail.setHeight(LineMm);
    for (const ListColumn &column : columns) {
        const QString field = QLatin1String(column.field);
        // A check box's heading is centred over it, while text headings start at the column's left
        // edge.
        const Qt::Alignment side = column.checkBox ? Qt::AlignHCenter : Qt::AlignLeft;
        frame.addHeading(QLatin1String(column.heading), column.xMm, column.widthMm, side);
        if (column.checkBox) {
            // This centres the box in its column: xMm 100 and widthMm 20 give x = 100 + (20 − 4.5)
            // / 2 = 107.75.
            const qreal x = column.xMm + (column.widthMm - CheckMm) / 2;
            CheckBox &box = detail.add<CheckBox>(QRectF(x, 0.5, CheckMm, CheckMm), &main, field);
            box.setTrueText(QStringLiteral("Yes"));
            box.setFalseText(QStringLiteral("No"));
        } else {
            // A fixed height: an open one would let the band add its own
            // height again below the text, double-spacing the list.
            DataText &text = detail.add<DataText>(QRectF(column.xMm, 0.5, column.widthMm, TextMm), main, field);
            text.setFont(sheetFont(10));
        }
    }
    return sheet;
}

} // namespace corvadel::records
