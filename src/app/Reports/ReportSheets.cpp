/*
 * Lays out the printed reports as Sheet objects over record sources. All Projects is one line per
 * project with money totals. The other sheets are project-scoped: their main pipeline stays on the
 * current project record and drives detail pipelines of products, risks, issues, change requests,
 * quality reviews and roles. Helpers build the shared pieces: column headings in the page frame,
 * matching values in a band, list subsheets, and total lines whose figures are computed when the
 * summary prints by walking every row of a pipeline's source. Positions and sizes are in
 * millimetres, fonts in points.
 */
#include "app/Reports/ReportSheets.h"

#include "records/Product/ProductSheet.h"
#include "records/SheetParts.h"
#include "reports/DisplayFormat.h"
#include "reports/Elements.h"
#include "reports/RecordSource.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"
#include "reports/Units.h"

#include <QFontMetricsF>

#include <vector>

namespace corvadel::app {

using namespace corvadel::reports;
namespace sheet = corvadel::records::sheet;

namespace {

// Each value is drawn 1.5 mm shorter than this line height, which leaves a gap between successive
// lines.
constexpr qreal LineMm = 5.5;
constexpr qreal ListPt = 9;
// Display formats with a positive and a negative section, separated by the semicolon; the pound
// sign comes from UTF-8 because it is not ASCII.
const QString Pounds = QString::fromUtf8("£#,0.00;-£#,0.00");
const QString Dollars = QStringLiteral("$#,0.00;-$#,0.00");

// One column of a printed log: its heading in the page header and the
// field printed under it on each line.
struct Column
{
    const char *heading;
    const char *field;
    // Includes a 1.5 mm gap before the next column, which neither heading nor value uses.
    qreal widthMm;
    bool money = false;   // right-aligned, in pounds
    bool wrap = false;    // long text wraps and the line grows
};

// A sheet whose main record is the active project: the frame names it on
// every page, and the lists below follow it.
std::unique_ptr<Sheet> projectScoped(RecordSource &project, QPageLayout::Orientation orientation, Pipeline *&main)
{
    auto result = std::make_unique<Sheet>();
    result->setOrientation(orientation);
    // main is an out parameter: callers hang detail pipelines on it and name the project in the
    // frame from it.
    main = &result->addPipeline(project);
    // CurrentRecord limits the sheet to the project the source currently stands on, so one run
    // covers one project.
    main->setRange(Range::CurrentRecord);
    main->setCloseWhenDone(true);
    result->setMainPipeline(main);
    return result;
}

Pipeline &detailPipeline(Sheet &sheet, RecordSource &rows, Pipeline &master)
{
    Pipeline &pipeline = sheet.addPipeline(rows);
    // Chained to master, so this pipeline's rows are those of the master's current row.
    pipeline.setMaster(&master);
    pipeline.setCloseWhenDone(true);
    return pipeline;
}

// The headings on a line of their own in the page header, so every page
// of a long list shows them.
void headings(SheetFrame &frame, const std::vector<Column> &columns, qreal pointSize = ListPt)
{
    // x accumulates the widths. In the issues log, for example, Issue No. starts at 0 mm, Type at
    // 17 mm and Description at 41 mm.
    qreal x = 0;
    for (const Column &column : columns) {
        Label &heading = frame.addHeading(QString::fromUtf8(column.heading), x, column.widthMm - 1.5,
                                          column.money ? Qt::AlignRight : Qt::AlignLeft);
        heading.setFont(sheetFont(pointSize, true));
        // A figure's heading ends where its figures end, as wide as it needs.
        heading.setAutoWidth(column.money);
        x += column.widthMm;
    }
}

void values(Band &band, Pipeline &rows, const std::vector<Column> &columns)
{
    qreal x = 0;
    for (const Column &column : columns) {
        // Starting 0.5 mm down and 1.5 mm short of the line height keeps each value inside its
        // LineMm line.
        DataText &text = band.add<DataText>(QRectF(x, 0.5, column.widthMm - 1.5, LineMm - 1.5), rows,
                                            QString::fromUtf8(column.field));
        text.setFont(sheetFont(ListPt));
        if (column.money) {
            text.setDisplayFormat(Pounds);
            text.setAlignment(Qt::AlignRight);
        }
        text.setWordWrap(column.wrap);
        x += column.widthMm;
    }
    band.setHeight(LineMm);
}

// A list of the project's records under the frame's headings.
SubSheet &projectList(Sheet &sheet, SheetFrame &frame, Pipeline &rows, const std::vector<Column> &columns)
{
    // The list starts 1 mm below the top of the sheet's detail band. The band's height of one line
    // plus 2 mm covers that offset and the list's 1 mm summary.
    SubSheet &list = sheet.detail().add<SubSheet>(QRectF(0, 1, frame.widthMm(), LineMm), &rows);
    values(list.detail(), rows, columns);
    list.summary().setHeight(1);
    sheet.detail().setHeight(LineMm + 2);
    return list;
}

// The sum of a field over every row of a list, read when the total prints
// (after the list, so every row has been read).
double sumOf(const Pipeline &rows, const QString &field)
{
    RecordSource &source = rows.source();
    double total = 0;
    // When row reaches count(), fetchMore() loads further rows, and the loop stops only when it
    // returns false. A null value adds 0.
    for (int row = 0; row < source.count() || source.fetchMore(); ++row)
        total += source.value(row, field).value_or(QVariant()).toDouble();
    return total;
}

// A rule and a bold caption on a list's total line; the figures go beside it.
void totalLine(Band &band, qreal widthMm, const QString &caption)
{
    // The rule lies at 1 mm and the caption at 2 mm, which makes the band 2 + 5.5 + 1 = 8.5 mm
    // high.
    band.add<Line>(QRectF(0, 1, widthMm, 0));
    band.add<Label>(QRectF(0, 2, 60, 0), caption).setFont(sheetFont(ListPt, true));
    band.setHeight(2 + LineMm + 1);
}

CalcVariable &totalFigure(Band &band, qreal xMm, qreal widthMm, std::function<QString()> figure)
{
    // The figure function runs only when the total prints, so it sees the list's final rows. The
    // value is right-aligned 1.5 mm short of its column's right edge.
    CalcVariable &value = band.add<CalcVariable>(QRectF(xMm, 2, widthMm - 1.5, 0), std::move(figure));
    value.setFont(sheetFont(ListPt, true));
    value.setAlignment(Qt::AlignRight);
    return value;
}

} // namespace

// Prints every row of the projects source as one landscape line, with totals of the six money
// columns in the summary.
std::unique_ptr<Sheet> allProjectsReport(RecordSource &projects)
{
    auto result = std::make_unique<Sheet>();
    result->setOrientation(QPageLayout::Landscape);
    // Unlike the project-scoped sheets, this pipeline is given no CurrentRecord range.
    Pipeline &main = result->addPipeline(projects);
    main.setCloseWhenDone(true);
    result->setMainPipeline(&main);

    SheetFrame frame(*result, QStringLiteral("All Projects"));
    // The widths add up to 266.6 mm: 101 mm of text columns followed by six money columns of 27.6
    // mm each.
    const std::vector<Column> columns{
        {"Project", "PRJ_NAME", 33, false, true},
        {"Start", "START_DATE", 21},
        {"End", "END_DATE", 28},
        {"Status", "PRJ_STATUS", 19},
        {"Cap. Budget", "PRJ_CAP_BUDGET", 27.6, true},
        {"Cap. Spend", "PRJ_CAP_SPEND_TO_DATE", 27.6, true},
        {"Cap. Remaining", "CapRemainingSpend", 27.6, true},
        {"Rev. Budget", "PRJ_REV_BUDGET", 27.6, true},
        {"Rev. Spend", "PRJ_REV_SPEND_TO_DATE", 27.6, true},
        {"Rev. Remaining", "RevRemainingSpend", 27.6, true},
    };
    // Six figures side by side: their headings in a smaller type.
    headings(frame, columns, 8);
    values(result->detail(), main, columns);

    Band &summary = result->summary();
    totalLine(summary, frame.widthMm(), QStringLiteral("Total"));
    // x advances over every column, money or not, so each total lands under its own column; the
    // first, Cap. Budget, sits at 33 + 21 + 28 + 19 = 101 mm.
    qreal x = 0;
    for (const Column &column : columns) {
        if (column.money) {
            const QString field = QString::fromUtf8(column.field);
            totalFigure(summary, x, column.widthMm,
                        [&main, field] { return format::number(sumOf(main, field), Pounds); });
        }
        x += column.widthMm;
    }
    return result;
}

// A landscape sheet for the current project: each product followed by its quality reviews and
// change requests.
std::unique_ptr<Sheet> productsReport(RecordSource &project, RecordSource &products, RecordSource &reviews,
                                      RecordSource &requests)
{
    Pipeline *main = nullptr;
    auto result = projectScoped(project, QPageLayout::Landscape, main);
    Pipeline &productRows = detailPipeline(*result, products, *main);
    // Reviews and requests are both details of the product pipeline rather than of the project, so
    // each product prints only its own.
    Pipeline &reviewRows = detailPipeline(*result, reviews, productRows);
    Pipeline &requestRows = detailPipeline(*result, requests, productRows);

    SheetFrame frame(*result, QStringLiteral("Products"));
    frame.identifyProject(*main);
    const qreal width = frame.widthMm();

    SubSheet &list = result->detail().add<SubSheet>(QRectF(0, 0, width, LineMm), &productRows);
    Band &detail = list.detail();
    // A product and its two lists stay on one page where they fit on one.
    detail.setKeepTogether(true);
    // DescriptionFirst selects the field order of the product line. The returned block gives the
    // bottom of the layout and the requests element that the rule is positioned against.
    const records::ProductBlock block = records::addProductBlock(detail, width, productRows, reviewRows, requestRows,
                                                                 records::ProductLineOrder::DescriptionFirst);
    // A rule closes each product.
    detail.add<Line>(QRectF(0, block.bottom - 1, width, 0)).stackBelow(*block.requests);
    detail.setHeight(block.bottom);
    // A 1 mm summary closes the product list.
    list.summary().setHeight(1);
    return result;
}

// A portrait sheet for the current project: each risk as a block of captioned fields and rich
// texts.
std::unique_ptr<Sheet> risksReport(RecordSource &project, RecordSource &risks)
{
    Pipeline *main = nullptr;
    auto result = projectScoped(project, QPageLayout::Portrait, main);
    // Without an active project there is nothing to report on.
    result->setNoDataBehaviour(NoDataBehaviour::MessageAndBlankPage);
    Pipeline &riskRows = detailPipeline(*result, risks, *main);

    SheetFrame frame(*result, QStringLiteral("Risks"));
    frame.identifyProject(*main);
    const qreal width = frame.widthMm();

    SubSheet &list = result->detail().add<SubSheet>(QRectF(0, 0, width, LineMm), &riskRows);
    Band &detail = list.detail();
    detail.setKeepTogether(true);
    // The first line splits the width into thirds: number, date raised and status, each 3 mm from
    // the top.
    const qreal third = width / 3;
    sheet::captionAndValue(detail, 0, 3, third, QStringLiteral("Risk No."), riskRows, QStringLiteral("RISK_NBR"));
    sheet::captionAndValue(detail, third, 3, third, QStringLiteral("Date Raised:"), riskRows,
                           QStringLiteral("DATE_RAISED"));
    sheet::captionAndValue(detail, 2 * third, 3, third, QStringLiteral("Status:"), riskRows,
                           QStringLiteral("RISK_STATUS"));
    const struct
    {
        const char *caption;
        const char *field;
    } lines[] = {{"Description:", "RISK_DESCRIPTION"}, {"Raised by Role:", "ROLE_DESCRIPTION"},
                 {"Raised by:", "PERSON_NAME"},        {"Owner Role:", "ROLE_DESCRIPTION1"},
                 {"Owner:", "PERSON_NAME1"}};
    // The caption lines begin one line plus 1 mm below the first: 3 + 5.5 + 1 = 9.5 mm. They then
    // step down 5.5 mm each, leaving y at 37 mm after the fifth.
    qreal y = 3 + LineMm + 1;
    for (const auto &line : lines) {
        sheet::captionAndValue(detail, 0, y, width, QString::fromUtf8(line.caption), riskRows,
                               QString::fromUtf8(line.field));
        y += LineMm;
    }
    const struct
    {
        const char *caption;
        const char *field;
    } texts[] = {{"Detailed Description:", "RISK_DETAILED_DESCRIPTION"},
                 {"Likelihood:", "LIKELIHOOD"},
                 {"Impact:", "IMPACT"},
                 {"Countermeasures:", "COUNTERMEASURES"}};
    // A 3 mm gap before the rich texts takes y from 37 mm to 40 mm.
    y += 3;
    const Element *above = nullptr;
    for (const auto &text : texts) {
        Region &region = sheet::richTextRegion(detail, y, width, QString::fromUtf8(text.caption), riskRows,
                                               QString::fromUtf8(text.field));
        // From the second region on, each one is placed with stackBelow against the region before
        // it.
        if (above)
            region.stackBelow(*above);
        above = &region;
        // Each region reserves two lines plus 3 mm, which is 14 mm, so after the four regions y =
        // 40 + 4 × 14 = 96 mm.
        y += 2 * LineMm + 3;
    }
    // A rule between one risk and the next.
    detail.add<Line>(QRectF(0, y, width, 0)).stackBelow(*above);
    // The band is 1 mm deeper than the rule, 97 mm at the laid-out sizes.
    detail.setHeight(y + 1);
    list.summary().setHeight(1);
    return result;
}

// The current project's issues as a portrait list of seven columns.
std::unique_ptr<Sheet> issuesReport(RecordSource &project, RecordSource &issues)
{
    Pipeline *main = nullptr;
    auto result = projectScoped(project, QPageLayout::Portrait, main);
    Pipeline &rows = detailPipeline(*result, issues, *main);
    SheetFrame frame(*result, QStringLiteral("Issues"));
    frame.identifyProject(*main);
    frame.newLine();
    // The widths add up to 203.2 mm, the same total as the change-request columns.
    const std::vector<Column> columns{
        {"Issue No.", "ISSUE_NBR", 17},
        {"Type", "ISSUE_TYPE", 24},
        {"Description", "ISSUE_DESCRIPTION", 50.2, false, true},
        {"Status", "ISSUE_STATUS", 22},
        {"Raised by", "PERSON_NAME", 33, false, true},
        {"Owner", "PERSON_NAME1", 33, false, true},
        {"Date Raised", "DATE_RAISED", 24},
    };
    headings(frame, columns);
    projectList(*result, frame, rows, columns);
    return result;
}

// costs maps a CR_ID to that request's total in ten-thousandths of a pound; only the grand total
// reads it.
std::unique_ptr<Sheet> changeRequestsReport(RecordSource &project, RecordSource &requests,
                                            const std::map<int, qint64> &costs)
{
    Pipeline *main = nullptr;
    auto result = projectScoped(project, QPageLayout::Portrait, main);
    Pipeline &rows = detailPipeline(*result, requests, *main);
    SheetFrame frame(*result, QStringLiteral("Change Requests"));
    frame.identifyProject(*main);
    frame.newLine();
    const std::vector<Column> columns{
        {"CR No.", "CR_ID", 17},
        {"Description", "CR_DESCRIPTION", 48.2, false, true},
        {"Date Raised", "DATE_RAISED", 24},
        {"Priority", "PRIORITY", 20},
        {"Status", "CR_STATUS", 32, false, true},
        {"Owner", "PERSON_NAME1", 34, false, true},
        {"Total Cost", "TotalCost", 28, true},
    };
    headings(frame, columns);
    SubSheet &list = projectList(*result, frame, rows, columns);
    totalLine(list.summary(), frame.widthMm(), QStringLiteral("Grand Total"));
    // The sum of the printed requests' totals, kept in ten-thousandths as
    // each total is, so the grand total is exactly their sum.
    totalFigure(list.summary(), frame.widthMm() - 28, 28, [&rows, &costs] {
        RecordSource &source = rows.source();
        qint64 total = 0;
        for (int row = 0; row < source.count() || source.fetchMore(); ++row) {
            // A request whose CR_ID is missing from costs adds nothing, and a null CR_ID is read
            // as 0.
            const auto it = costs.find(source.value(row, QStringLiteral("CR_ID")).value_or(QVariant()).toInt());
            if (it != costs.end())
                total += it->second;
        }
        // Dividing only once keeps the sum exact: totals of 125000 and 37500 give 162500, which
        // prints as £16.25.
        return format::number(double(total) / 10000.0, Pounds);
    });
    return result;
}

// The current project's quality reviews as a landscape list; the widths add up to 266.7 mm.
std::unique_ptr<Sheet> qualityReviewsReport(RecordSource &project, RecordSource &reviews)
{
    Pipeline *main = nullptr;
    auto result = projectScoped(project, QPageLayout::Landscape, main);
    Pipeline &rows = detailPipeline(*result, reviews, *main);
    SheetFrame frame(*result, QStringLiteral("Quality Reviews"));
    frame.identifyProject(*main);
    frame.newLine();
    const std::vector<Column> columns{
        {"QR No.", "QR_ID", 18},
        {"Product", "PRODUCT_DESCRIPTION", 54.7, false, true},
        {"Sched. Rev. Date", "SCHEDULED_REVIEW_DATE", 30},
        {"Review Date", "ACTUAL_REVIEW_DATE", 26},
        {"Facilitator", "PERSON_NAME", 44, false, true},
        {"Status", "QR_STATUS", 30},
        {"Sign Off Version", "SIGNED_OFF_VERSION", 34},
        {"Sign Off Date", "SIGN_OFF_DATE", 30},
    };
    headings(frame, columns);
    projectList(*result, frame, rows, columns);
    return result;
}

// A landscape sheet for the current project: each role with its four flags, its daily rate and the
// people in it.
std::unique_ptr<Sheet> projectRolesReport(RecordSource &project, RecordSource &roles, RecordSource &people)
{
    Pipeline *main = nullptr;
    auto result = projectScoped(project, QPageLayout::Landscape, main);
    Pipeline &roleRows = detailPipeline(*result, roles, *main);
    Pipeline &personRows = detailPipeline(*result, people, roleRows);
    SheetFrame frame(*result, QStringLiteral("Project Roles"));
    frame.identifyProject(*main, false);
    const qreal width = frame.widthMm();

    SubSheet &list = result->detail().add<SubSheet>(QRectF(0, 0, width, LineMm), &roleRows);
    Band &detail = list.detail();
    // A role and its people stay on one page where they fit on one.
    detail.setKeepTogether(true);
    sheet::captionAndValue(detail, 0, 3, width, QStringLiteral("Role Description:"), roleRows,
                           QStringLiteral("ROLE_DESCRIPTION"));
    const std::pair<const char *, const char *> flags[] = {
        {"QA:", "QA_ROLE"}, {"Management:", "MGT_ROLE"}, {"Business:", "BUS_ROLE"}, {"IT:", "IT_ROLE"}};
    const qreal flagsTop = 3 + LineMm + 1;
    qreal x = 0;
    // Measuring the caption font lets each caption box fit its text, with the check box placed
    // right after it.
    const QFontMetricsF captions(layoutFont(sheetFont(11, true)));
    for (const auto &[caption, field] : flags) {
        // The text advance is converted to millimetres, plus 1.5 mm to keep the box clear of the
        // caption.
        const qreal captionMm = toMm(captions.horizontalAdvance(QLatin1String(caption))) + 1.5;
        Label &label = detail.add<Label>(QRectF(x, flagsTop, captionMm, 0), QLatin1String(caption));
        label.setFont(sheetFont(11, true));
        CheckBox &box = detail.add<CheckBox>(QRectF(x + captionMm, flagsTop, 4.5, 4.5), &roleRows,
                                             QLatin1String(field));
        box.setTrueText(QStringLiteral("Yes"));
        box.setFalseText(QStringLiteral("No"));
        // Each flag slot starts 40 mm after the previous one whatever its caption's width, so
        // after the four slots x is 160 mm.
        x += 40;
    }
    // The rate row starts 10 mm past the last slot, at 170 mm, and takes the rest of the width.
    TextRow &rate = detail.add<TextRow>(QRectF(x + 10, flagsTop, width - x - 10, 0));
    rate.add<Label>(QStringLiteral("Daily Rate:")).setFont(sheetFont(11, true));
    DataText &rateValue = rate.add<DataText>(roleRows, QStringLiteral("DAILY_RATE"));
    rateValue.setFont(sheetFont(11));
    rateValue.setDisplayFormat(Dollars);

    // flagsTop is 9.5 mm, so the people list starts one line plus 2 mm lower, at 17 mm, and
    // reserves two lines.
    const qreal peopleTop = flagsTop + LineMm + 2;
    SubSheet &peopleList = detail.add<SubSheet>(QRectF(0, peopleTop, width, 2 * LineMm), &personRows);
    const struct
    {
        const char *heading;
        const char *field;
        qreal xMm;
    } columns[] = {{"Person in Role", "PERSON_NAME", 0},
                   {"Sched. Start Date", "SCHEDULED_START_DATE", 120},
                   {"Actual Start Date", "ACTUAL_START_DATE", 165},
                   {"End Date", "END_DATE", 210}};
    for (size_t i = 0; i < std::size(columns); ++i) {
        // Each column ends 4 mm before the next one begins, and the last ends at the frame width;
        // Person in Role, for example, spans 0–116 mm.
        const qreal right = i + 1 < std::size(columns) ? columns[i + 1].xMm - 4 : width;
        peopleList.title()
            .add<Label>(QRectF(columns[i].xMm, 0.5, right - columns[i].xMm, LineMm - 1.5),
                        QLatin1String(columns[i].heading))
            .setFont(sheetFont(10, true));
        peopleList.detail()
            .add<DataText>(QRectF(columns[i].xMm, 0.25, right - columns[i].xMm, LineMm - 1.5), personRows,
                           QLatin1String(columns[i].field))
            .setFont(sheetFont(10));
    }
    peopleList.title().setHeight(LineMm + 0.5);
    peopleList.detail().setHeight(LineMm - 0.5);
    peopleList.summary().setHeight(1);
    // The rule sits at 17 + 11 + 2 = 30 mm, 2 mm below the list's reserved two lines, and is
    // stacked below the list; the band is 31 mm.
    detail.add<Line>(QRectF(0, peopleTop + 2 * LineMm + 2, width, 0)).stackBelow(peopleList);
    detail.setHeight(peopleTop + 2 * LineMm + 3);
    list.summary().setHeight(1);
    return result;
}

} // namespace corvadel::app
