/*
 * Lays out the active project's record sheet. A frame heads the page with the project name. The
 * detail band then holds the dates, status and reference, and two rows of three money figures, all
 * placed at multiples of LineMm below a 2 mm offset.
 */
#include "records/Project/ProjectSheet.h"

#include "records/SheetParts.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"
#include "reports/Units.h"

namespace corvadel::records {

using namespace corvadel::reports;

namespace {

constexpr qreal LineMm = 5.5;
constexpr qreal ColumnMm = 45;
// Every figure of the sheet in one money format, the remaining spends too,
// so that they line up with the figures they are worked out from.
const char *const Money = "£#,0.00;-£#,0.00";

// Three right-aligned columns at 0, 45 and 90 mm, each 41 mm wide, with the heading on yMm and the
// value one line lower.
void figures(Band &band, qreal yMm, const char *const headings[3], const char *const fields[3], Pipeline &main)
{
    for (int i = 0; i < 3; ++i) {
        Label &heading = band.add<Label>(QRectF(i * ColumnMm, yMm, ColumnMm - 4, 0), QLatin1String(headings[i]));
        heading.setFont(sheetFont(11, true));
        heading.setAlignment(Qt::AlignRight);
        DataText &value = band.add<DataText>(QRectF(i * ColumnMm, yMm + LineMm, ColumnMm - 4, 0), main,
                                             QLatin1String(fields[i]));
        value.setFont(sheetFont(11));
        value.setAlignment(Qt::AlignRight);
        value.setDisplayFormat(QString::fromUtf8(Money));
    }
}

} // namespace

std::unique_ptr<Sheet> projectSheet(RecordSource &projects)
{
    auto sheet = std::make_unique<Sheet>();
    Pipeline &main = sheet->addPipeline(projects);
    main.setRange(Range::CurrentRecord);
    sheet->setMainPipeline(&main);

    SheetFrame frame(*sheet, QStringLiteral("Active Project"));
    frame.addField(QStringLiteral("Project:"), main, QStringLiteral("PRJ_NAME"));

    Band &detail = sheet->detail();
    const qreal width = frame.widthMm();
    using sheet::captionAndValue;
    captionAndValue(detail, 0, 2, 100, QStringLiteral("Start:"), main, QStringLiteral("START_DATE"));
    // Status takes the right half of the page and is right-aligned against the page edge.
    captionAndValue(detail, width / 2, 2, width / 2, QStringLiteral("Status:"), main, QStringLiteral("PRJ_STATUS"))
        .setAlignment(Qt::AlignRight);
    captionAndValue(detail, 0, 2 + LineMm, 100, QStringLiteral("End:"), main, QStringLiteral("END_DATE"));
    captionAndValue(detail, 0, 2 + 2 * LineMm, width, QStringLiteral("Project Reference:"), main,
                    QStringLiteral("PRJ_REF"));

    const char *const capitalHeads[3] = {"Capital Budget", "Spend to Date", "Remaining Spend"};
    const char *const capitalFields[3] = {"PRJ_CAP_BUDGET", "PRJ_CAP_SPEND_TO_DATE", "CapRemainingSpend"};
    // Capital headings at 2 + 4 × 5.5 = 24 mm, with their values at 29.5 mm.
    figures(detail, 2 + 4 * LineMm, capitalHeads, capitalFields, main);
    const char *const revenueHeads[3] = {"Revenue Budget", "Spend to Date", "Remaining Spend"};
    const char *const revenueFields[3] = {"PRJ_REV_BUDGET", "PRJ_REV_SPEND_TO_DATE", "RevRemainingSpend"};
    // Revenue headings at 2 + 7 × 5.5 = 40.5 mm, with their values at 46 mm.
    figures(detail, 2 + 7 * LineMm, revenueHeads, revenueFields, main);
    // 2 + 9 × 5.5 + 2 = 53.5 mm: the revenue values end at 51.5 mm, and a 2 mm margin follows.
    detail.setHeight(2 + 9 * LineMm + 2);
    return sheet;
}

} // namespace corvadel::records
