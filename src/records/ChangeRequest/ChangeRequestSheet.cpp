/*
 * Builds the printed sheet of one change request from four record sources: a main pipeline for the
 * request and one pipeline for each kind of line. A SheetFrame lays out the heading with the
 * project, number, status and description. The detail band then holds the raised-by captions and,
 * from top to bottom, the rich texts, three sub-sheets of lines and the meeting block. A Cursor
 * gives each block a declared top and stacks it below the block before, so a block that grows
 * pushes the rest down. The total cost comes from a function the caller supplies.
 */
#include "records/ChangeRequest/ChangeRequestSheet.h"

#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"
#include "reports/Units.h"

namespace corvadel::records {

using namespace corvadel::reports;

namespace {

// Height of one line of text in millimetres; headings, values and the offsets between rows are
// built from it.
constexpr qreal LineMm = 5.5;
constexpr qreal GapMm = 3;
// Display format for daily rates and costs: one section for positive amounts, then one for
// negative amounts that puts the minus before the dollar sign.
const QString Money = QStringLiteral("$#,0.00;-$#,0.00");

// A bold 11-point heading one line high, returned so a caller can restyle it, as lineSheet does
// with 12 points.
Label &heading(ElementContainer &band, qreal xMm, qreal yMm, qreal widthMm, const QString &text,
               Qt::Alignment alignment = Qt::AlignLeft)
{
    Label &label = band.add<Label>(QRectF(xMm, yMm, widthMm, LineMm), text);
    label.setFont(sheetFont(11, true));
    label.setAlignment(alignment);
    return label;
}

TextRow &captionAndValue(ElementContainer &band, qreal xMm, qreal yMm, qreal widthMm, const QString &caption,
                         Pipeline &pipeline, const QString &field)
{
    TextRow &row = band.add<TextRow>(QRectF(xMm, yMm, widthMm, 0));
    row.add<Label>(caption).setFont(sheetFont(11, true));
    row.add<DataText>(pipeline, field).setFont(sheetFont(11));
    return row;
}

DataText &value(ElementContainer &band, const QRectF &geometryMm, Pipeline &pipeline, const QString &field,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    DataText &text = band.add<DataText>(geometryMm, pipeline, field);
    text.setFont(sheetFont(10));
    text.setAlignment(alignment);
    return text;
}

// A headed block of rich texts, each growing and pushing the next down.
// Rich texts one under the other, each growing and pushing the next down.
// Declared positions follow each other, so a stacked element keeps its gap.
void richTextColumn(ElementContainer &container, qreal yMm, qreal widthMm, Pipeline &pipeline,
                    std::initializer_list<const char *> fields)
{
    // Null for the first text, which keeps its declared top; each later text stacks below the one
    // before it.
    const Element *previous = nullptr;
    for (const char *field : fields) {
        DataRichText &text = container.add<DataRichText>(QRectF(0, yMm, widthMm, 2), pipeline, QLatin1String(field));
        text.setFont(sheetFont(10));
        if (previous)
            text.stackBelow(*previous);
        previous = &text;
        // Declared tops step 3 mm over texts 2 mm high: starting at 5.5, two fields sit at 5.5 and
        // 8.5.
        yMm += 3;
    }
}

// Where the detail band's next block goes: below the one before, which may
// grow and push it down.
struct Cursor
{
    Band &band;
    // Null until the first placement, so the first block is not stacked and keeps its declared
    // top.
    const Element *above = nullptr;
    qreal yMm = 0;

    // Stacks `element` under the last placed block, makes it the new last block and moves yMm past
    // its declared height and the gap. A block of 8.5 mm placed at 10.5 moves yMm to 22. The
    // element must already have been added to the band at the old yMm.
    template<class T>
    T &place(T &element, qreal declaredHeightMm)
    {
        if (above)
            element.stackBelow(*above);
        above = &element;
        yMm += declaredHeightMm + GapMm;
        return element;
    }
};

Region &richTexts(Cursor &cursor, qreal widthMm, const QString &title, Pipeline &pipeline,
                  std::initializer_list<const char *> fields)
{
    // One heading line plus 3 mm for each rich text: 8.5 mm for one field, 11.5 mm for two.
    const qreal height = LineMm + 3 * qreal(fields.size());
    Region &region = cursor.band.add<Region>(QRectF(0, cursor.yMm, widthMm, height));
    heading(region, 0, 0, widthMm, title);
    richTextColumn(region, LineMm, widthMm, pipeline, fields);
    return cursor.place(region, height);
}

// A sub-sheet over the lines pipeline with a 12-point heading in its title band. Its declared
// height is zero, so the cursor moves on by the gap alone. Callers add the column headings and set
// the title and detail heights.
SubSheet &lineSheet(Cursor &cursor, qreal widthMm, Pipeline &lines, const QString &title)
{
    SubSheet &sub = cursor.band.add<SubSheet>(QRectF(0, cursor.yMm, widthMm, 0), &lines);
    heading(sub.title(), 0, 0, widthMm, title).setFont(sheetFont(12, true));
    return cursor.place(sub, 0);
}

} // namespace

std::unique_ptr<Sheet> changeRequestSheet(const ChangeRequestSheetSources &sources,
                                          std::function<QString()> totalCostText)
{
    auto sheet = std::make_unique<Sheet>();
    Pipeline &main = sheet->addPipeline(sources.request);
    // Only the source's current record is printed.
    main.setRange(Range::CurrentRecord);
    main.setCloseWhenDone(true);
    sheet->setMainPipeline(&main);
    // A request never posted is not found: the user is told so.
    sheet->setNoDataBehaviour(NoDataBehaviour::MessageAndBlankPage);
    // The lines are the window's own: they already belong to the request.
    Pipeline &issues = sheet->addPipeline(sources.issues);
    Pipeline &products = sheet->addPipeline(sources.products);
    Pipeline &resources = sheet->addPipeline(sources.resources);

    SheetFrame frame(*sheet, QStringLiteral("Change Request"));
    frame.identifyProject(main);
    frame.newLine();
    frame.addField(QStringLiteral("CR No."), main, QStringLiteral("CR_ID"));
    frame.addField(QStringLiteral("Status:"), main, QStringLiteral("CR_STATUS"), 0, Qt::AlignRight);
    frame.newLine();
    frame.addField(QStringLiteral("Description:"), main, QStringLiteral("CR_DESCRIPTION"));

    Band &detail = sheet->detail();
    // Frame width in millimetres; the three caption rows below split it at 30% and 65%.
    const qreal w = frame.widthMm();
    captionAndValue(detail, 0, 2, w * 0.3, QStringLiteral("Date Raised:"), main, QStringLiteral("DATE_RAISED"));
    captionAndValue(detail, w * 0.3, 2, w * 0.35, QStringLiteral("Raised by Role:"), main,
                    QStringLiteral("ROLE_DESCRIPTION"));
    captionAndValue(detail, w * 0.65, 2, w * 0.35, QStringLiteral("Raised by:"), main, QStringLiteral("PERSON_NAME"));

    // Starts under the caption row: 2 + 5.5 + 3 = 10.5 mm.
    Cursor cursor{detail, nullptr, 2 + LineMm + GapMm};
    richTexts(cursor, w, QStringLiteral("Change Description:"), main, {"CR_DETAILED_DESCRIPTION"});

    SubSheet &issueLines = lineSheet(cursor, w, issues, QStringLiteral("Related Issues"));
    // Column headings sit one line and 1 mm below the title heading; a title band 12 mm high holds
    // both.
    heading(issueLines.title(), 0, LineMm + 1, 30, QStringLiteral("Issue No."));
    heading(issueLines.title(), 32, LineMm + 1, w - 32, QStringLiteral("Description"));
    issueLines.title().setHeight(2 * LineMm + 1);
    // The detail columns match the headings: the number in the first 30 mm, the description from
    // 32 mm to the edge.
    value(issueLines.detail(), QRectF(0, 0, 30, LineMm), issues, QStringLiteral("ISSUE_NBR"));
    value(issueLines.detail(), QRectF(32, 0, w - 32, LineMm), issues, QStringLiteral("ISSUE_DESCRIPTION"));
    issueLines.detail().setHeight(LineMm);

    richTexts(cursor, w, QStringLiteral("Benefits:"), main, {"BENEFITS"});
    richTexts(cursor, w, QStringLiteral("Risks associated with not implementing change:"), main,
              {"RISKS_BY_NOT_CHANGING"});

    SubSheet &productLines = lineSheet(cursor, w, products, QStringLiteral("Impacted Products"));
    heading(productLines.title(), 0, LineMm + 1, 55, QStringLiteral("Product Type"));
    heading(productLines.title(), 57, LineMm + 1, w - 57, QStringLiteral("Product"));
    productLines.title().setHeight(2 * LineMm + 1);
    value(productLines.detail(), QRectF(0, 0, 55, LineMm), products, QStringLiteral("PRODUCT_TYPE_DESCRIPTION"));
    value(productLines.detail(), QRectF(57, 0, w - 57, LineMm), products, QStringLiteral("PRODUCT_DESCRIPTION"));
    // The impact text sits under the product name and may grow; the detail's declared height of
    // 8.5 mm leaves it 3 mm.
    DataRichText &impact =
        productLines.detail().add<DataRichText>(QRectF(57, LineMm, w - 57, 2), products, QStringLiteral("IMPACT"));
    impact.setFont(sheetFont(10));
    productLines.detail().setHeight(LineMm + 3);

    SubSheet &resourceLines = lineSheet(cursor, w, resources, QStringLiteral("Resource Requirements and Cost"));
    Band &resourceTitle = resourceLines.title();
    // The total row sits under the title heading; its value comes from the totalCostText function,
    // not from a pipeline.
    TextRow &total = resourceTitle.add<TextRow>(QRectF(0, LineMm + 1, w, 0));
    total.add<Label>(QStringLiteral("Total Cost:")).setFont(sheetFont(11, true));
    total.add<CalcVariable>(std::move(totalCostText)).setFont(sheetFont(11));
    // The column headings go under the total row at 13 mm, and the title band ends one line later,
    // at 18.5 mm.
    const qreal heads = 2 * LineMm + 2;
    heading(resourceTitle, 0, heads, 80, QStringLiteral("Role"));
    heading(resourceTitle, 82, heads, 28, QStringLiteral("Days Effort"), Qt::AlignRight);
    heading(resourceTitle, 112, heads, 32, QStringLiteral("Daily Rate"), Qt::AlignRight);
    heading(resourceTitle, 146, heads, w - 146, QStringLiteral("Cost"), Qt::AlignRight);
    resourceTitle.setHeight(heads + LineMm);
    Band &resourceLine = resourceLines.detail();
    value(resourceLine, QRectF(0, 0, 80, LineMm), resources, QStringLiteral("ROLE_DESCRIPTION"));
    value(resourceLine, QRectF(82, 0, 28, LineMm), resources, QStringLiteral("RESOURCE_DAYS"), Qt::AlignRight);
    value(resourceLine, QRectF(112, 0, 32, LineMm), resources, QStringLiteral("DAILY_RATE"), Qt::AlignRight)
        .setDisplayFormat(Money);
    value(resourceLine, QRectF(146, 0, w - 146, LineMm), resources, QStringLiteral("CalcCost"), Qt::AlignRight)
        .setDisplayFormat(Money);
    resourceLine.setHeight(LineMm);

    richTexts(cursor, w, QStringLiteral("Impact on Plan:"), main, {"IMPACT_ON_PLAN", "EXCEPTION_DETAILS"});

    // A heading line, a caption line, then two rich texts at 11 and 14 mm, each 2 mm high: 17 mm
    // declared in all.
    const qreal meetingHeight = 2 * LineMm + 6;
    // Added at the cursor's top and placed only after its children are added, the same order
    // richTexts uses.
    Region &meeting = detail.add<Region>(QRectF(0, cursor.yMm, w, meetingHeight));
    heading(meeting, 0, 0, w, QStringLiteral("Change Management Meeting:"));
    captionAndValue(meeting, 0, LineMm, w * 0.4, QStringLiteral("Meeting Date:"), main,
                    QStringLiteral("CM_MEETING_DATE"));
    captionAndValue(meeting, w * 0.4, LineMm, w * 0.6, QStringLiteral("Agreed Action:"), main,
                    QStringLiteral("AGREED_ACTION"));
    richTextColumn(meeting, 2 * LineMm, w, main, {"CM_MEETING_COMMENTS", "ACTION_REASON"});
    cursor.place(meeting, meetingHeight);
    // The band's declared height is the cursor's final top, trailing gap included: 10.5, then 22,
    // 25, 36.5, 48, 51, 54, 68.5 and 88.5 mm.
    detail.setHeight(cursor.yMm);
    return sheet;
}

} // namespace corvadel::records
