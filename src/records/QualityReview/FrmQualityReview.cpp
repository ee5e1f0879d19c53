/*
 * Builds the quality review editor window: header fields in two columns, tabs for the reviewer
 * lines, notes and properties, a button that e-mails the invitations, and a printed sheet. The
 * facilitator uses pick-list pair 1. The owner and the reviewer lines share pair 2, so clicking a
 * grid line moves pair 2's role list and with it the people offered. sendInvites commits pending
 * edits, builds the message from the review and its reviewer rows, and hands it to m_mail. On
 * success it stamps INVITATIONS_SENT_DATE with today's date, leaving the review in edit mode
 * without posting it.
 */
#include "records/QualityReview/FrmQualityReview.h"

#include "controls/AuditRows.h"
#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "controls/RecordNavigator.h"
#include "data/DataModule.h"
#include "data/DataSource.h"
#include "editor/ToolbarArt.h"
#include "mail/SystemMail.h"
#include "records/QualityReview/FrmInvitation.h"
#include "records/QualityReview/Invitation.h"
#include "records/QualityReview/QualityReviewSheet.h"
#include "records/RoleLookups.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Sheet.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::records {

using editor::CellAction;
using editor::Control;
using editor::FieldRow;

namespace {

// These are the only items the status combo offers.
const QStringList Statuses = {QStringLiteral("Awaiting Schedule"), QStringLiteral("Scheduled"),
                              QStringLiteral("Postponed"), QStringLiteral("Signed Off")};

std::vector<FieldRow> leftColumn()
{
    return {
        {.label = "Quality Review No.", .field = "QR_ID", .greyed = true},
        {.label = "Product:", .control = Control::Lookup, .field = "PRODUCT_ID", .list = "DSProduct",
         .listKey = "PRODUCT_ID", .listField = "PRODUCT_DESCRIPTION", .moveList = true},
        {.label = "Scheduled Review Date:", .field = "SCHEDULED_REVIEW_DATE", .dateButton = true},
        {.label = "Version No. for Review:", .field = "VERSION_FOR_REVIEW"},
        {.label = "Meeting Location:", .field = "MEETING_LOCATION"},
        {.label = "Actual Review Date:", .field = "ACTUAL_REVIEW_DATE", .dateButton = true},
        {.label = "Sign Off Date:", .field = "SIGN_OFF_DATE", .dateButton = true},
        {.label = "Signed Off Version No.", .field = "SIGNED_OFF_VERSION"},
        {.label = "Status:", .control = Control::Combo, .field = "QR_STATUS", .items = Statuses},
    };
}

// Choosing a role keeps the person already chosen. The person drop-downs
// name the stored person even while the role list stands elsewhere (the
// owner's list follows the reviewer lines), so a stored name never looks lost.
std::vector<FieldRow> rightColumn()
{
    // The owner's role and person accept an empty choice; the facilitator's do not.
    return {
        {.label = "Facilitator (Role):", .control = Control::Lookup, .field = "FACILITATED_BY_ROLE_ID",
         .list = "DSLkupProjectRole1", .listKey = "ROLE_ID", .listField = "ROLE_DESCRIPTION", .moveList = true},
        {.label = "Facilitator:", .control = Control::Lookup, .field = "FACILITATED_BY_PERSONNEL_ID",
         .list = "DSLkupProjectRolePerson1", .listKey = "PERSONNEL_ID", .listField = "PERSON_NAME",
         .shownField = "FACILITATOR_NAME"},
        {.label = "Owner Role:", .control = Control::Lookup, .field = "OWNER_ROLE_ID", .list = "DSLkupProjectRole2",
         .listKey = "ROLE_ID", .listField = "ROLE_DESCRIPTION", .allowEmpty = true, .moveList = true},
        {.label = "Owner:", .control = Control::Lookup, .field = "OWNER_PERSONNEL_ID",
         .list = "DSLkupProjectRolePerson2", .listKey = "PERSONNEL_ID", .listField = "PERSON_NAME",
         .allowEmpty = true, .shownField = "OWNER_NAME"},
        {.label = "Invitations Sent:", .field = "INVITATIONS_SENT_DATE", .greyed = true},
    };
}

// The actions are bound to grid columns 0 to 3: role, person, accepted date and comments-received
// date.
std::vector<CellAction> reviewerActions()
{
    const CellAction role = projectRoleLookup(
        0, "INVOLVEMENT_ROLE_ID", {QStringLiteral("INVOLVEMENT_PERSONNEL_ID"), QStringLiteral("PERSON_NAME")});
    // The people offered are those of the row's role.
    CellAction person = projectRolePersonLookup(1, "INVOLVEMENT_PERSONNEL_ID");
    // The person lookup filters by the role list of pair 2, matching its ROLE_ID against the
    // line's INVOLVEMENT_ROLE_ID.
    person.roleList = "DSLkupProjectRole2";
    person.roleKey = "ROLE_ID";
    person.roleField = "INVOLVEMENT_ROLE_ID";
    // The two dates get the picker; "Attended Review" keeps to its pick list.
    return {role, person, editor::typedDates(2), editor::typedDates(3)};
}

// This draws a sunken vertical line between the two header columns.
QFrame *groove(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

FrmQualityReview::FrmQualityReview(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmQualityReview"), QStringLiteral("Quality Review"),
                            QStringLiteral("IBDSQualityReview"), data::Group::Project},
                   parent)
{
    // The header is built first, so its fields enter the typing order before the pages do.
    content()->addWidget(buildHeader());
    content()->addSpacing(6);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    editor::addPage(m_pages, QStringLiteral("Reviewers"), QStringLiteral("TabSheetReviewers"), buildReviewersPage());
    editor::addPage(m_pages, QStringLiteral("Notes"), QStringLiteral("TabSheetNotes"),
                    editor::buildFields(*this, {{.label = "", .control = Control::RichText, .field = "NOTES",
                                                 .name = "DBRichEditNotes"}},
                                        m_form));
    editor::addPropertiesPage(m_pages, mainSource());
    m_pages->setCurrentIndex(0);
    content()->addWidget(m_pages, 1);
    // applyTypingOrder runs last, after the header button, the grid and the pages have all been
    // added.
    m_form.addToTypingOrder(m_pages);
    m_form.applyTypingOrder();

    // SystemMail is given *m_review, so the review must be created first and must outlive the
    // hand-off.
    m_review = std::make_unique<InvitationReview>(module.prompt(), this);
    m_mail = std::make_shared<mail::SystemMail>(*m_review);

    // The sheet's record source reads m_sheetQuery, so the query is built and kept before the
    // source and the sheet.
    m_sheetQuery = qualityReviewSheetQuery(module);
    m_sheetSource = std::make_unique<reports::DatasetRecordSource>(*m_sheetQuery);
    // The reviewer rows on the sheet come straight from the window's own
    // IBDSQualityReviewInvolvement dataset.
    m_reviewerSource = std::make_unique<reports::DatasetRecordSource>(
        *module.dataSet(QStringLiteral("IBDSQualityReviewInvolvement")));
    setSheet(qualityReviewSheet(*m_sheetSource, *m_reviewerSource));
    resize(940, 720);
}

FrmQualityReview::~FrmQualityReview() = default;

QWidget *FrmQualityReview::buildHeader()
{
    auto *header = new QWidget;
    auto *columns = new QHBoxLayout(header);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(editor::buildFields(*this, leftColumn(), m_form), 1);
    columns->addWidget(groove(header));

    auto *right = new QWidget(header);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(editor::buildFields(*this, rightColumn(), m_form, right));
    m_sendInvites = new QPushButton(editor::toolIcon(editor::ToolGlyph::Envelope),
                                    QStringLiteral("Send Invites by e-mail"), right);
    m_sendInvites->setObjectName(QStringLiteral("ButtonSendInvites"));
    // Turning off auto-default stops the button from becoming the default button when it takes
    // focus.
    m_sendInvites->setAutoDefault(false);
    // The click ignores sendInvites' result; any failure is reported inside the send itself.
    connect(m_sendInvites, &QPushButton::clicked, this, [this] { sendInvites(); });
    m_form.addToTypingOrder(m_sendInvites);
    rightLayout->addWidget(m_sendInvites, 0, Qt::AlignRight);
    rightLayout->addStretch(1);
    columns->addWidget(right, 1);
    return header;
}

QWidget *FrmQualityReview::buildReviewersPage()
{
    data::DataSource *reviewers = source(QStringLiteral("DSQualityReviewInvolvement"));
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    m_gridNavigator = new controls::RecordNavigator(page, true);
    m_gridNavigator->setObjectName(QStringLiteral("DBNavigatorInvolvement"));
    m_gridNavigator->setDataSource(reviewers);
    layout->addWidget(m_gridNavigator, 0, Qt::AlignLeft);

    m_grid = new controls::DataGrid(reviewers, page);
    m_grid->setObjectName(QStringLiteral("DBGridInvolvement"));
    // Column 4 is "Attended Review", and its Yes/No pick list is set just below.
    m_grid->setColumns({{QStringLiteral("ROLE_DESCRIPTION"), {}},
                        {QStringLiteral("PERSON_NAME"), {}},
                        {QStringLiteral("ACCEPTED_INVITATION_DATE"), {}},
                        {QStringLiteral("REVIEW_COMMENTS_RECEIVED_DATE"), {}},
                        {QStringLiteral("ATTENDED_REVIEW"), QStringLiteral("Attended Review")}});
    m_grid->setEditable(true);
    m_grid->setPickList(4, {QStringLiteral("Yes"), QStringLiteral("No")});
    const std::vector<CellAction> actions = reviewerActions();
    // A copy of the person action is kept so the click handler can move the role list for it
    // later.
    m_personAction = actions[1];
    editor::attachCellActions(*this, m_grid, actions);
    // The person lookup and the owner drop-down offer the people of the
    // role of the line the user is working on.
    connect(m_grid, &QAbstractItemView::clicked, this,
            [this] { editor::moveRoleListToRow(*this, m_grid, m_personAction); });
    attachDetailGrid(m_grid, m_gridNavigator);
    layout->addWidget(m_grid, 3);
    m_form.addToTypingOrder(m_grid);

    auto *below = new QHBoxLayout;
    // The reviewer's notes use m_lineForm, a separate form bound to the reviewer source, so they
    // follow the selected line.
    below->addWidget(editor::buildFields(*this, reviewers,
                                         {{.label = "Notes:", .control = Control::RichText, .field = "NOTES",
                                           .name = "DBRichEditReviewerNotes"}},
                                         m_lineForm, page),
                     1);
    auto *audit = new controls::AuditRows(reviewers, page);
    below->addWidget(audit, 1, Qt::AlignTop);
    layout->addLayout(below, 2);
    return page;
}

// This replaces the default SystemMail; m_review stays as it was.
void FrmQualityReview::setMailHandOff(std::shared_ptr<mail::MailHandOff> mail)
{
    m_mail = std::move(mail);
}

// For example, code 5 with error "x" gives "The invitations were not sent.\nMail error 5: x".
QString FrmQualityReview::mailFailure(int code, const QString &error)
{
    return QStringLiteral("The invitations were not sent.\nMail error %1: %2").arg(code).arg(error);
}

bool FrmQualityReview::sendInvites()
{
    // Pending edits are committed first so the message is built from stored values; if the commit
    // fails, nothing is sent.
    if (!commitEdits())
        return false;
    data::Dataset &reviews = mainDataSet();
    data::Dataset *reviewers = module().dataSet(QStringLiteral("IBDSQualityReviewInvolvement"));
    // Nothing is sent unless the review is open on a current row and the reviewer dataset exists.
    if (!reviews.isOpen() || reviews.currentRow() < 0 || !reviewers)
        return false;
    mail::MailMessage message;
    // runAction reports any error thrown while the message is prepared, and the send then stops
    // with false.
    if (!controls::runAction(this, [&] { message = prepareInvitation(reviews, *reviewers); }))
        return false;

    const mail::MailOutcome outcome = m_mail->handOver(message);
    switch (outcome.result) {
    case mail::MailOutcome::Result::Sent:
        // On Sent the date is set to today and the review is left in edit mode, so it is saved
        // only when the user posts it.
        return controls::runAction(this, [&reviews] {
            if (!reviews.isEditing())
                reviews.edit();
            reviews.fieldByName(QStringLiteral("INVITATIONS_SENT_DATE"))->setValue(QDate::currentDate());
        });
    case mail::MailOutcome::Result::Failed:
        module().prompt().warning(mailFailure(outcome.code, outcome.error));
        return false;
    // A cancelled or unavailable hand-off returns false without a warning. The result is true only
    // after a send whose date stamp succeeds.
    case mail::MailOutcome::Result::Cancelled:
    case mail::MailOutcome::Result::Unavailable:
        break;
    }
    return false;
}

} // namespace corvadel::records
