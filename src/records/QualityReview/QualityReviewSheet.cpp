/*
 * Builds the printed record sheet of one quality review. A query reads the review with its project
 * and joined names. The layout prints the review's fields as caption and value lines, followed by
 * a sub-list of its reviewers. Positions are in millimetres and step down from a running y by
 * LineMm.
 */
#include "records/QualityReview/QualityReviewSheet.h"

#include "data/DataModule.h"
#include "data/Dataset.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"
#include "reports/Units.h"

namespace corvadel::records {

using namespace corvadel::reports;

namespace {

// This is the vertical step between lines of the sheet in millimetres; every y position below
// moves by it.
constexpr qreal LineMm = 5.5;
// This is the width of the caption column; each value starts this far to the right of its
// caption's x.
constexpr qreal CaptionMm = 58;

const QString SheetSelect = QStringLiteral(
    "select PRJ.PRJ_NAME, PRJ.PRJ_STATUS, Q.QR_ID, Q.PRJ_ID, Q.PRODUCT_ID, PR.PRODUCT_DESCRIPTION, "
    "Q.SCHEDULED_REVIEW_DATE, Q.FACILITATED_BY_ROLE_ID, R1.ROLE_DESCRIPTION, Q.FACILITATED_BY_PERSONNEL_ID, "
    "P1.PERSON_NAME, Q.VERSION_FOR_REVIEW, Q.ACTUAL_REVIEW_DATE, Q.SIGNED_OFF_VERSION, Q.SIGN_OFF_DATE, "
    "Q.MEETING_LOCATION, Q.INVITATIONS_SENT_DATE, Q.QR_STATUS, Q.OWNER_ROLE_ID, R2.ROLE_DESCRIPTION, "
    "Q.OWNER_PERSONNEL_ID, P2.PERSON_NAME "
    "from QUALITY_REVIEW Q "
    "left outer join PROJECT PRJ on PRJ.PRJ_ID = Q.PRJ_ID "
    "left outer join PRODUCT PR on PR.PRODUCT_ID = Q.PRODUCT_ID "
    "left outer join ROLES R1 on R1.ROLE_ID = Q.FACILITATED_BY_ROLE_ID "
    "left outer join PERSONNEL P1 on P1.PERSONNEL_ID = Q.FACILITATED_BY_PERSONNEL_ID "
    "left outer join ROLES R2 on R2.ROLE_ID = Q.OWNER_ROLE_ID "
    "left outer join PERSONNEL P2 on P2.PERSONNEL_ID = Q.OWNER_PERSONNEL_ID "
    "where QR_ID = :QR_ID");

// A bold caption and the field's value beside it on one line.
void captionAndValue(Band &band, qreal xMm, qreal yMm, const QString &caption, Pipeline &pipeline,
                     const QString &field, qreal valueWidthMm)
{
    // A height of 0 leaves each box's height open, unlike the fixed heights of the reviewer cells
    // below.
    Label &label = band.add<Label>(QRectF(xMm, yMm, CaptionMm, 0), caption);
    label.setFont(sheetFont(11, true));
    DataText &value = band.add<DataText>(QRectF(xMm + CaptionMm, yMm, valueWidthMm, 0), pipeline, field);
    value.setFont(sheetFont(11));
}

} // namespace

std::unique_ptr<data::Dataset> qualityReviewSheetQuery(data::TDModBase &module)
{
    using namespace corvadel::data;
    auto query = std::make_unique<Dataset>(QStringLiteral("IBQFrmRepQualityReview"), module.IBDb(),
                                           module.IBTProject());
    const QString dateFormat = QStringLiteral("dd mmm yyyy");
    query->setFields({
        stringField(QStringLiteral("PRJ_NAME"), 80),
        stringField(QStringLiteral("PRJ_STATUS"), 20),
        integerField(QStringLiteral("QR_ID")),
        stringField(QStringLiteral("PRODUCT_DESCRIPTION"), 80),
        dateField(QStringLiteral("SCHEDULED_REVIEW_DATE"), {}, dateFormat),
        stringField(QStringLiteral("ROLE_DESCRIPTION"), 80),
        stringField(QStringLiteral("PERSON_NAME"), 80),
        stringField(QStringLiteral("VERSION_FOR_REVIEW"), 20),
        dateField(QStringLiteral("ACTUAL_REVIEW_DATE"), {}, dateFormat),
        stringField(QStringLiteral("SIGNED_OFF_VERSION"), 20),
        dateField(QStringLiteral("SIGN_OFF_DATE"), {}, dateFormat),
        stringField(QStringLiteral("MEETING_LOCATION"), 80),
        dateField(QStringLiteral("INVITATIONS_SENT_DATE"), {}, dateFormat),
        stringField(QStringLiteral("QR_STATUS"), 20),
    });
    // Only a select is given, so the query reads and never writes.
    query->setStatements({.select = SheetSelect});
    // The key comes from the review the window stands on when the sheet
    // opens the query; moving through the reviews reads nothing.
    query->setMaster(module.dataSource(QStringLiteral("DSQualityReview")));
    query->setFollowMaster(false);
    return query;
}

std::unique_ptr<Sheet> qualityReviewSheet(RecordSource &review, RecordSource &reviewers)
{
    auto sheet = std::make_unique<Sheet>();
    Pipeline &main = sheet->addPipeline(review);
    // Only the record the review source stands on is printed, and the main pipeline closes its
    // source when printing is done.
    main.setRange(Range::CurrentRecord);
    main.setCloseWhenDone(true);
    sheet->setMainPipeline(&main);
    // With no review to print, a message and a blank page are produced.
    sheet->setNoDataBehaviour(NoDataBehaviour::MessageAndBlankPage);
    // The reviewers are the window's own lines: the sheet reads them where
    // they are and leaves the dataset open.
    Pipeline &lines = sheet->addPipeline(reviewers);
    // As a detail of the main pipeline, the reviewer lines are printed within the review's record.
    lines.setMaster(&main);

    SheetFrame frame(*sheet, QStringLiteral("Quality Review"));
    frame.identifyProject(main);

    Band &detail = sheet->detail();
    // Values reach the frame's right edge: with a 180 mm frame, each value box is 122 mm wide.
    const qreal width = frame.widthMm();
    const qreal valueWidth = width - CaptionMm;
    // y is the running top of the next line, starting at 2 mm. Traced: QR No. is at 2, Product at
    // 7.5, and the nine lines run from 15.75 to 59.75. After the gap the reviewer list starts at
    // 70.75.
    qreal y = 2;
    captionAndValue(detail, 0, y, QStringLiteral("QR No."), main, QStringLiteral("QR_ID"), 40);
    // Status sits in the right half of the QR No. line, right-aligned against the margin.
    TextRow &status = detail.add<TextRow>(QRectF(width / 2, y, width / 2, 0));
    status.setAlignment(Qt::AlignRight);
    status.add<Label>(QStringLiteral("Status:")).setFont(sheetFont(11, true));
    status.add<DataText>(main, QStringLiteral("QR_STATUS")).setFont(sheetFont(11));
    y += LineMm;
    captionAndValue(detail, 0, y, QStringLiteral("Product:"), main, QStringLiteral("PRODUCT_DESCRIPTION"), valueWidth);
    // Half a line extra separates the product from the lines below it.
    y += 1.5 * LineMm;

    const std::pair<const char *, const char *> lines3[] = {
        {"Scheduled Review Date:", "SCHEDULED_REVIEW_DATE"},
        {"Version for Review:", "VERSION_FOR_REVIEW"},
        {"Facilitator Role:", "ROLE_DESCRIPTION"},
        {"Facilitator:", "PERSON_NAME"},
        {"Meeting Location:", "MEETING_LOCATION"},
        {"Invitations Sent:", "INVITATIONS_SENT_DATE"},
        {"Actual Review Date:", "ACTUAL_REVIEW_DATE"},
        {"Signed Off Version:", "SIGNED_OFF_VERSION"},
        {"Sign Off Date:", "SIGN_OFF_DATE"},
    };
    for (const auto &[caption, field] : lines3) {
        captionAndValue(detail, 0, y, QString::fromUtf8(caption), main, QLatin1String(field), valueWidth);
        y += LineMm;
    }
    y += LineMm;

    // The columns start at these positions: Role at 0, Person at 70 and Attended Review at 150,
    // and the headings and cells are both placed on them.
    const qreal roleMm = 70, personMm = 80;
    SubSheet &involvement = detail.add<SubSheet>(QRectF(0, y, width, 2 * LineMm), &lines);
    QFont titleFont = sheetFont(11, true);
    titleFont.setUnderline(true);
    involvement.title().add<Label>(QRectF(0, 0, 60, 0), QStringLiteral("Involvement")).setFont(titleFont);
    const std::pair<qreal, const char *> heads[] = {{0, "Role"}, {roleMm, "Person"}, {roleMm + personMm, "Attended Review"}};
    for (const auto &[x, head] : heads)
        involvement.title().add<Label>(QRectF(x, LineMm + 1, 50, LineMm), QString::fromUtf8(head)).setFont(sheetFont(11, true));
    // The title band holds the underlined title on its first line and the headings from LineMm +
    // 1. Its 13 mm covers the headings' bottom at 12 mm, plus 1.
    involvement.title().setHeight(2 * LineMm + 2);
    const std::pair<qreal, const char *> cells[] = {
        {0, "ROLE_DESCRIPTION"}, {roleMm, "PERSON_NAME"}, {roleMm + personMm, "ATTENDED_REVIEW"}};
    for (const auto &[x, field] : cells) {
        // The Role and Person cells are 2 mm narrower than their columns to leave a gap, and
        // Attended Review takes what remains, 30 mm on a 180 mm frame.
        const qreal w = x == 0 ? roleMm - 2 : (x == roleMm ? personMm - 2 : width - roleMm - personMm);
        // One line high: an open height would let the band add its own
        // height below the text, leaving a blank line between reviewers.
        involvement.detail().add<DataText>(QRectF(x, 0, w, LineMm), lines, QLatin1String(field)).setFont(sheetFont(11));
    }
    involvement.detail().setHeight(LineMm);
    // The detail band ends 13 mm below the list's top, which is its two lines plus 2 mm: 83.75 mm
    // in the trace above.
    detail.setHeight(y + 2 * LineMm + 2);
    return sheet;
}

} // namespace corvadel::records
