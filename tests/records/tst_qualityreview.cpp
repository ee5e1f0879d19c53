// The quality-review window over a real database: a new review, the
// invitation handed to the mail system (a recording stand-in, a refusing
// sendmail, and the machine's sendmail delivering to an SMTP sink), the
// reviewer grid's rules, the record sheet and the list pane's names.

#include "editor/EditorWorld.h"
#include "mail/FakeSendmail.h"
#include "mail/RecordingMail.h"
#include "mail/SmtpSink.h"
#include "reports/PdfProbe.h"

#include "app/Panes/ListPane.h"
#include "controls/DBLookupComboBox.h"
#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"
#include "editor/LookupDialog.h"
#include "mail/SystemMail.h"
#include "records/QualityReview/FrmInvitation.h"
#include "records/QualityReview/FrmQualityReview.h"
#include "controls/ErrorReporting.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QListWidget>
#include <QLocale>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;
using records::FrmQualityReview;

class TestQualityReview : public QObject
{
    Q_OBJECT

private slots:
    // The server check runs once before any slot, since every test opens a window over a live
    // database; it is not repeated per test.
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }

    void newReviewOpensWithItsNumberAndWantsAProduct();
    void invitationToTheReviewersInLineOrder();
    void invitationThatDidNotGoOutLeavesTheDate_data();
    void invitationThatDidNotGoOutLeavesTheDate();
    void reviewWithoutReviewersStillHandsOverTheMessage();
    void invitationThroughTheMachinesSendmail();
    void newRoleEmptiesTheReviewer();
    void storedReviewerChangesInPlace();
    void clickingALineMovesTheRoleListToItsRole();
    void eachReviewerColumnOffersItsOwnEditor_data();
    void eachReviewerColumnOffersItsOwnEditor();
    void attendedReviewersStay_data();
    void attendedReviewersStay();
    void sheetPrintsTheReviewAndItsReviewers();
    void paneNamesEveryStoredFacilitatorAndOwner();
};

namespace {

// These keys match rows that seed() inserts, updates or links. The SQL there writes the same
// numbers literally, so a change here must be made there as well.
constexpr int Review = 800081;        // Master Plan, 10 Feb 2024, three reviewers
constexpr int BareReview = 800082;    // no reviewers
constexpr int Zoe = 800013;
constexpr int Raj = 800014;

// Three reviewers on review 800081 in this line order: Zoe (Test Analyst),
// Ann (Test Lead), Tom (Test Analyst, no e-mail address). Raj is a Test
// Analyst of the project but no reviewer. The second review has the roles
// the other way round, so the two rows of the pane need both pick lists
// elsewhere.
QString seed()
{
    // The personnel 800011 and 800012, the roles 800021 and 800022, project 800001, product 800041
    // and review 800081 are only referenced here, not inserted. They come from appSeed(), which is
    // why review 800081 is updated rather than inserted.
    QString sql = QString::fromLatin1(appSeed());
    // All three of 800012, 800013 and 800014 are linked to role 800022 in the project. That makes
    // 800014 a valid person for a role-800022 reviewer line even though he has none, and
    // storedReviewerChangesInPlace relies on it.
    sql += QStringLiteral(R"(
insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME, EMAIL_ADDR)
  values (800013, 'Ms Zoe Quinn', 'Ms', 'Zoe', 'Quinn', 'zoe@example.org');
insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME, EMAIL_ADDR)
  values (800014, 'Mr Raj Patel', 'Mr', 'Raj', 'Patel', 'raj@example.org');
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID) values (800001, 800022, 800012);
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID) values (800001, 800022, 800013);
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID) values (800001, 800022, 800014);
update QUALITY_REVIEW set VERSION_FOR_REVIEW = '2.1', MEETING_LOCATION = 'Room 4', QR_STATUS = 'Scheduled',
  FACILITATED_BY_ROLE_ID = 800021, FACILITATED_BY_PERSONNEL_ID = 800011,
  OWNER_ROLE_ID = 800022, OWNER_PERSONNEL_ID = 800013 where QR_ID = 800081;
insert into QUALITY_REVIEW (QR_ID, PRJ_ID, PRODUCT_ID, SCHEDULED_REVIEW_DATE, FACILITATED_BY_ROLE_ID,
  FACILITATED_BY_PERSONNEL_ID, OWNER_ROLE_ID, OWNER_PERSONNEL_ID)
  values (800082, 800001, 800041, '2024-03-01', 800022, 800012, 800021, 800011);
insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID)
  values (800081, 800001, 800022, 800013);
insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID)
  values (800081, 800001, 800021, 800011);
insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID)
  values (800081, 800001, 800022, 800012);
commit;
)");
    return sql;
}

// This is the expected body to the character. The second line carries the MEETING_LOCATION set by
// seed(), and the third line is a single space. Changing either the seeded location or the form's
// wording breaks both the recording test and the SMTP test.
const QString FourLines = QStringLiteral(
    "You have been invited as a Reviewer to the above meeting.\n"
    "The Review meeting is to be held at location: Room 4\n \n"
    "Please confirm your acceptance by return of mail.\n");

// The date is formatted with the system locale's short format, as the form must do, so the
// comparison holds under any locale. The QDate and the version must match what seed() gives review
// 800081.
QString subjectOfReview()
{
    return QStringLiteral("Quality Review Meeting - ") + QLocale::system().toString(QDate(2024, 2, 10), QLocale::ShortFormat)
           + QStringLiteral(" Master Plan Version: 2.1");
}

// The world is declared before the window, so the window is destroyed first and never outlives the
// module and main window it was built over. Each test makes its own Opened, so each builds its
// world from seed() anew.
struct Opened
{
    AppWorld world{seed()};
    std::unique_ptr<FrmQualityReview> window;

    // Logs in and opens the window on the given review (none: a new one).
    bool open(int review = Review)
    {
        // If login fails, open returns false, and the caller's QVERIFY stops the test before any
        // dataset or window is touched.
        if (!world.showAndLogin())
            return false;
        data::Dataset &reviews = world.ds(QStringLiteral("IBDSQualityReview"));
        // The review dataset is positioned, or put into Insert, before the window is built. The
        // tests then find the form showing that record. A review of 0 means a new record.
        if (review)
            reviews.locate(QStringLiteral("QR_ID"), review);
        else
            reviews.insert();
        // The window is parented to the main window but owned by the unique_ptr.
        window = std::make_unique<FrmQualityReview>(*world.module, world.main.get());
        window->show();
        // open reports false if the window is not exposed within the wait, so no test clicks a
        // window that is not yet on screen.
        return QTest::qWaitForWindowExposed(window.get());
    }
    // Each accessor looks up the dataset by component name on every call. sentDate reads the
    // field's value, so a null QVariant means no invitation date is set.
    data::Dataset &reviews() const { return world.ds(QStringLiteral("IBDSQualityReview")); }
    data::Dataset &reviewers() const { return world.ds(QStringLiteral("IBDSQualityReviewInvolvement")); }
    QVariant sentDate() const { return reviews().fieldByName(QStringLiteral("INVITATIONS_SENT_DATE"))->value(); }
    controls::DataGrid *grid() const { return window->reviewerGrid(); }
    void clickLine(int row, int column = 0)
    {
        grid()->setFocus();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(grid()->model()->index(row, column)).center());
    }
    // Closes the window answering the save question, which must be asked.
    QString closeAnswering(const QString &answer)
    {
        // The script is armed before close() because the save question is modal and must be
        // answered as soon as it appears.
        ModalScript script;
        script.answer(answer);
        window->close();
        // Both conditions must hold within 10 s. If they do not, a marker string is returned, so a
        // QCOMPARE against saveQuestion() fails with a readable value. value(0) yields an empty
        // string when no text was recorded.
        if (!QTest::qWaitFor([&] { return script.done() && !window->isVisible(); }, 10000))
            return QStringLiteral("<no question>");
        return script.texts.value(0);
    }
};

} // namespace

void TestQualityReview::newReviewOpensWithItsNumberAndWantsAProduct()
{
    Opened o;
    QVERIFY(o.open(0));
    const editor::Form &form = o.window->form();
    // The key control must already hold a positive number on a freshly inserted record, before any
    // save has been made.
    QVERIFY(qobject_cast<QLineEdit *>(form.control(QStringLiteral("QR_ID")))->text().toInt() > 0);
    for (const char *field : {"SCHEDULED_REVIEW_DATE", "VERSION_FOR_REVIEW", "MEETING_LOCATION", "ACTUAL_REVIEW_DATE",
                              "SIGN_OFF_DATE", "SIGNED_OFF_VERSION", "INVITATIONS_SENT_DATE"})
        QVERIFY2(qobject_cast<QLineEdit *>(form.control(QLatin1String(field)))->text().isEmpty(), field);
    for (const char *field : {"PRODUCT_ID", "QR_STATUS", "FACILITATED_BY_ROLE_ID", "FACILITATED_BY_PERSONNEL_ID",
                              "OWNER_ROLE_ID", "OWNER_PERSONNEL_ID"})
        QVERIFY2(qobject_cast<QComboBox *>(form.control(QLatin1String(field)))->currentText().isEmpty(), field);
    QCOMPARE(o.grid()->model()->rowCount(), 0);

    // The message box that save() raises is answered OK. Only one message, about the product, may
    // appear, and the record must stay in Insert.
    ModalScript script;
    script.answer(QStringLiteral("OK"));
    QVERIFY(!o.window->save());
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts, QStringList{QStringLiteral("Field 'Product' must have a value")});
    QCOMPARE(o.reviews().state(), DataSetState::Insert);
    // Answering No discards the unsaved insert, so nothing from this test reaches the database.
    QCOMPARE(o.closeAnswering(QStringLiteral("No")), editor::EditorWindow::saveQuestion());
}

void TestQualityReview::invitationToTheReviewersInLineOrder()
{
    Opened o;
    QVERIFY(o.open());
    // RecordingMail keeps every message handed to it and answers with the given outcome. Here the
    // outcome is success.
    auto mail = std::make_shared<RecordingMail>(mail::MailOutcome::sent());
    o.window->setMailHandOff(mail);
    // Starting with no pending changes shows that the Edit state checked after the click comes
    // from the send alone.
    QVERIFY(!o.world.module->pendingChanges(data::Group::Project));

    QTest::mouseClick(o.window->sendInvitesButton(), Qt::LeftButton);

    QCOMPARE(mail->messages.size(), std::size_t(1));
    const mail::MailMessage &sent = mail->messages.front();
    // The reviewer without an e-mail address still takes a slot as an empty string. The recipient
    // list therefore holds one entry per reviewer line, in line order.
    QCOMPARE(sent.to, (QStringList{"zoe@example.org", "ann@example.org", ""}));
    QCOMPARE(sent.subject, subjectOfReview());
    QCOMPARE(sent.text, FourLines);
    // The walk ends on the last line.
    QCOMPARE(o.reviewers().currentRow(), 2);

    // A successful hand-off writes today's date into INVITATIONS_SENT_DATE and leaves the review
    // in Edit, unsaved. The date reaches the database only when the save question is answered Yes,
    // which the committed query afterwards confirms.
    QCOMPARE(o.sentDate(), QVariant(QDate::currentDate()));
    QCOMPARE(o.reviews().state(), DataSetState::Edit);
    auto *shown = qobject_cast<QLineEdit *>(o.window->form().control(QStringLiteral("INVITATIONS_SENT_DATE")));
    // Only the year is checked, because the control's date format depends on the locale.
    QVERIFY(shown->text().contains(QString::number(QDate::currentDate().year())));
    QCOMPARE(o.closeAnswering(QStringLiteral("Yes")), editor::EditorWindow::saveQuestion());
    QCOMPARE(committed(o.world, QStringLiteral("select INVITATIONS_SENT_DATE from QUALITY_REVIEW where QR_ID = 800081")),
             QVariant(QDate::currentDate()));
}

void TestQualityReview::invitationThatDidNotGoOutLeavesTheDate_data()
{
    // The "how" column chooses the mail path; "messages" lists the message-box texts expected.
    // Only the refusing sendmail yields a message, built by mailFailure from exit code 75 and the
    // same output text that fakeSendmail is given below.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("cancelled") << "cancelled" << QStringList{};
    QTest::newRow("no mail system") << "unavailable" << QStringList{};
    QTest::newRow("sendmail refuses") << "sendmail exits 75"
                                      << QStringList{FrmQualityReview::mailFailure(75, QStringLiteral("mail queue is full"))};
    QTest::newRow("cancelled in the review window") << "review window cancelled" << QStringList{};
}

void TestQualityReview::invitationThatDidNotGoOutLeavesTheDate()
{
    QFETCH(QString, how);
    QFETCH(QStringList, messages);

    Opened o;
    QVERIFY(o.open());
    // The directory holds the sendmail program made by fakeSendmail and is removed when the test
    // ends.
    QTemporaryDir dir;
    // SystemMail shows the invitation window through this review object before it calls sendmail.
    // In the last two rows the outcome is decided there.
    records::InvitationReview review(o.world.module->prompt(), o.window.get());
    ModalScript script;
    if (how == QLatin1String("cancelled")) {
        o.window->setMailHandOff(std::make_shared<RecordingMail>(mail::MailOutcome::cancelled()));
    } else if (how == QLatin1String("unavailable")) {
        o.window->setMailHandOff(std::make_shared<RecordingMail>(mail::MailOutcome::unavailable()));
    } else {
        // Rows starting with "sendmail" press Send, so the sendmail exits 75 and a failure box
        // follows, which is answered OK. The row "review window cancelled" presses Cancel, so
        // sendmail is never reached and no box appears.
        const bool send = how.startsWith(QLatin1String("sendmail"));
        o.window->setMailHandOff(std::make_shared<mail::SystemMail>(
            review, mail::Sendmail(fakeSendmail(dir, 75, QStringLiteral("mail queue is full")))));
        script.on<records::FrmInvitation>(QStringLiteral("FrmInvitation"), [send](records::FrmInvitation *w) {
            QTest::mouseClick(w->findChild<QPushButton *>(send ? QStringLiteral("ButtonSend") : QStringLiteral("ButtonCancel")),
                              Qt::LeftButton);
        });
        if (send)
            script.answer(QStringLiteral("OK"));
    }

    // Every row must fail without side effects: no date, the review still in Browse and nothing
    // pending. A hand-off that does not go out does not even put the record into Edit.
    QVERIFY(!o.window->sendInvites());
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts, messages);
    QVERIFY(o.sentDate().isNull());
    QCOMPARE(o.reviews().state(), DataSetState::Browse);
    QVERIFY(!o.world.module->pendingChanges(data::Group::Project));
}

void TestQualityReview::reviewWithoutReviewersStillHandsOverTheMessage()
{
    Opened o;
    // Review 800082 has no reviewer lines. The message is still handed over once, with an empty
    // recipient list and the usual subject, even though the cancelled outcome makes sendInvites
    // return false.
    QVERIFY(o.open(BareReview));
    auto mail = std::make_shared<RecordingMail>(mail::MailOutcome::cancelled());
    o.window->setMailHandOff(mail);
    QVERIFY(!o.window->sendInvites());
    QCOMPARE(mail->messages.size(), std::size_t(1));
    QVERIFY(mail->messages.front().to.isEmpty());
    QVERIFY(mail->messages.front().subject.startsWith(QStringLiteral("Quality Review Meeting - ")));
}

void TestQualityReview::invitationThroughTheMachinesSendmail()
{
    // The test is skipped, not failed, when the tools behind the SMTP sink are not installed.
    CORVADEL_REQUIRE_PREREQUISITE(smtpSinkAvailable(), "msmtp-mta and python3-aiosmtpd for the SMTP sink");
    SmtpSink sink;
    // The sink must be listening before anything is sent. Its sendmail() gives the Sendmail that
    // delivers to it.
    QVERIFY(sink.waitUntilListening());

    Opened o;
    QVERIFY(o.open());
    records::InvitationReview review(o.world.module->prompt(), o.window.get());
    o.window->setMailHandOff(std::make_shared<mail::SystemMail>(review, sink.sendmail()));

    QStringList listed;
    QString subjectShown;
    bool sendEnabled = false;
    ModalScript script;
    // The handler records what the invitation window shows, namely the listed recipients, the
    // subject and whether Send is enabled, before it presses Send.
    script.on<records::FrmInvitation>(QStringLiteral("FrmInvitation"), [&](records::FrmInvitation *w) {
        for (int i = 0; i < w->recipients()->count(); ++i)
            listed << w->recipients()->item(i)->text();
        subjectShown = w->findChild<QLineEdit *>(QStringLiteral("EditSubject"))->text();
        sendEnabled = w->sendButton()->isEnabled();
        QTest::mouseClick(w->sendButton(), Qt::LeftButton);
    });
    QVERIFY(o.window->sendInvites());
    QTRY_VERIFY(script.done());

    // The list shows noAddress() in place of the empty address, while the delivered mail carries
    // only the two real addresses. A reviewer without an address is shown but not sent to.
    QCOMPARE(listed, (QStringList{"zoe@example.org", "ann@example.org", records::FrmInvitation::noAddress()}));
    QCOMPARE(subjectShown, subjectOfReview());
    QVERIFY(sendEnabled);

    // Delivery through sendmail to the sink is not immediate, so the count is polled.
    QTRY_COMPARE(sink.received().size(), 1);
    const ReceivedMail got = SmtpSink::read(sink.received().front());
    // Any defects the parser found are joined into the failure message.
    QVERIFY2(got.defects.isEmpty(), qPrintable(got.defects.join(u'\n')));
    QCOMPARE(got.to, (QStringList{"zoe@example.org", "ann@example.org"}));
    QCOMPARE(got.subject, subjectOfReview());
    QCOMPARE(got.text, FourLines);
    QCOMPARE(o.sentDate(), QVariant(QDate::currentDate()));
    // Answering No leaves the date set by the send uncommitted.
    QCOMPARE(o.closeAnswering(QStringLiteral("No")), editor::EditorWindow::saveQuestion());
}

void TestQualityReview::newRoleEmptiesTheReviewer()
{
    Opened o;
    QVERIFY(o.open());
    o.clickLine(0);   // Zoe, Test Analyst
    ModalScript script;
    script.on<editor::LookupDialog>(QStringLiteral("LookupDialog"), [](editor::LookupDialog *dialog) {
        // Typing "test l" into the search box narrows the list to the Test Lead role, and OK takes
        // it.
        QTest::keyClicks(dialog->searchBox(), QStringLiteral("test l"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ButtonOK")), Qt::LeftButton);
    });
    o.grid()->pressCellButton(0);
    QTRY_VERIFY(script.done());
    QCOMPARE(o.reviewers().fieldByName(QStringLiteral("ROLE_DESCRIPTION"))->asString(), QStringLiteral("Test Lead"));
    // A new role empties the line's reviewer field, and the Reviewer column of the grid shows
    // nothing.
    QVERIFY(o.reviewers().fieldByName(QStringLiteral("INVOLVEMENT_PERSONNEL_ID"))->value().isNull());
    QCOMPARE(o.grid()->model()->index(0, 1).data().toString(), QString());

    ModalScript refusal;
    refusal.answer(QStringLiteral("OK"));
    // runAction reports the failed post in a message box, which is answered OK, and returns false.
    // A line with a role but no reviewer cannot be stored.
    QVERIFY(!controls::runAction(o.window.get(), [&] { o.reviewers().post(); }));
    QTRY_VERIFY(refusal.done());
    QCOMPARE(refusal.texts, QStringList{QStringLiteral("Field 'Reviewer' must have a value")});
    QCOMPARE(o.closeAnswering(QStringLiteral("No")), editor::EditorWindow::saveQuestion());
}

void TestQualityReview::storedReviewerChangesInPlace()
{
    Opened o;
    QVERIFY(o.open());
    data::Dataset &lines = o.reviewers();
    lines.moveTo(2);   // Tom
    lines.edit();
    lines.fieldByName(QStringLiteral("INVOLVEMENT_PERSONNEL_ID"))->setValue(Raj);
    lines.post();
    QVERIFY(o.window->save());
    // The given condition is appended to the base query, so an empty string counts all lines of
    // review 800081.
    const auto count = [&](const char *where) {
        return committed(o.world, QStringLiteral("select count(*) from QUALITY_REVIEW_INVOLVEMENT where QR_ID = 800081")
                                      + QLatin1String(where))
            .toInt();
    };
    // The line count stays at 3, the old person is gone, and the new person sits under the
    // unchanged role.
    QCOMPARE(count(""), 3);
    QCOMPARE(count(" and INVOLVEMENT_PERSONNEL_ID = 800012"), 0);
    QCOMPARE(count(" and INVOLVEMENT_PERSONNEL_ID = 800014 and INVOLVEMENT_ROLE_ID = 800022"), 1);
    // PERSON_NAME follows the new person id after the post.
    QCOMPARE(lines.fieldByName(QStringLiteral("PERSON_NAME"))->asString(), QStringLiteral("Mr Raj Patel"));
}

void TestQualityReview::clickingALineMovesTheRoleListToItsRole()
{
    Opened o;
    QVERIFY(o.open());
    // This lookup dataset is moved to the role of whichever line is clicked.
    data::Dataset &roles = o.world.ds(QStringLiteral("IBQLkupProjectRole2"));
    o.clickLine(1, 3);   // Ann, Test Lead
    QCOMPARE(roles.fieldByName(QStringLiteral("ROLE_ID"))->value().toInt(), key::Lead);
    // Something else moves the list away; a click on the same line brings it back.
    roles.locate(QStringLiteral("ROLE_ID"), key::Analyst);
    // Clicking another column of the same line restores the role. The lookup follows every click,
    // not only a change of line.
    o.clickLine(1, 2);
    QCOMPARE(roles.fieldByName(QStringLiteral("ROLE_ID"))->value().toInt(), key::Lead);
    o.clickLine(0, 4);   // Zoe, Test Analyst
    QCOMPARE(roles.fieldByName(QStringLiteral("ROLE_ID"))->value().toInt(), key::Analyst);
}

void TestQualityReview::eachReviewerColumnOffersItsOwnEditor_data()
{
    // Column 4 has no cell button and opens nothing. Its in-cell editor is a pick list offering
    // exactly "Yes" and "No".
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("button");
    QTest::addColumn<QString>("opens");       // the window the cell button opens
    QTest::addColumn<QStringList>("choices"); // of the in-cell pick list; none: typed text or no editor
    QTest::newRow("Role") << 0 << true << "LookupDialog" << QStringList{};
    QTest::newRow("Reviewer") << 1 << true << "LookupDialog" << QStringList{};
    QTest::newRow("Invite Accepted on") << 2 << true << "FrmCalendar" << QStringList{};
    QTest::newRow("Review Comments Received") << 3 << true << "FrmCalendar" << QStringList{};
    QTest::newRow("Attended Review") << 4 << false << "" << QStringList{"Yes", "No"};
}

void TestQualityReview::eachReviewerColumnOffersItsOwnEditor()
{
    QFETCH(int, column);
    QFETCH(bool, button);
    QFETCH(QString, opens);
    QFETCH(QStringList, choices);

    Opened o;
    QVERIFY(o.open());
    o.clickLine(1, column);   // Ann
    QCOMPARE(o.grid()->currentIndex().column(), column);
    // The delegate must report a cell button for exactly the columns that have one.
    QCOMPARE(o.grid()->delegate()->hasCellButton(column), button);

    // Ctrl+Enter presses the cell's button where it has one; whatever it
    // opens is closed again at once.
    QString opened;
    ModalScript script;
    // An empty name matches any dialog. The handler records the dialog's objectName and rejects
    // it, so nothing is changed.
    script.on<QDialog>({}, [&opened](QDialog *dialog) {
        opened = dialog->objectName();
        dialog->reject();
    });
    // For column 4 no dialog opens, so opened stays empty and the line must remain in Browse.
    QTest::keyClick(o.grid(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(opened, opens);
    if (opens.isEmpty())
        QCOMPARE(o.reviewers().state(), DataSetState::Browse);

    // The in-cell editor: the pick list with exactly its choices, else a
    // plain text field (the dates) or none (the names, set by their lookups).
    const QModelIndex cell = o.grid()->model()->index(1, column);
    // The in-cell editor is opened on the cell through the QAbstractItemView interface.
    static_cast<QAbstractItemView *>(o.grid())->edit(cell);
    QWidget *editor = o.grid()->indexWidget(cell);
    auto *pickList = qobject_cast<QComboBox *>(editor);
    QStringList offered;
    // The null check on pickList keeps offered empty when the editor is not a combo box.
    for (int i = 0; pickList && i < pickList->count(); ++i)
        offered << pickList->itemText(i);
    QCOMPARE(offered, choices);
    if (choices.isEmpty())
        QCOMPARE(qobject_cast<QLineEdit *>(editor) != nullptr, column >= 2);
    // Any edit that the editor started is cancelled before the test ends.
    if (o.reviewers().isEditing())
        o.reviewers().cancel();
}

void TestQualityReview::attendedReviewersStay_data()
{
    QTest::addColumn<QString>("attended");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<int>("linesAfter");
    // Any recorded ATTENDED_REVIEW value, "No" as well as "Yes", blocks the deletion and leaves 3
    // lines. Only a line with nothing recorded is deleted after confirmation, leaving 2.
    QTest::newRow("Yes") << "Yes" << QStringList{"Reviewer attended review, deletion not allowed"} << 3;
    QTest::newRow("No") << "No" << QStringList{"Reviewer attended review, deletion not allowed"} << 3;
    QTest::newRow("nothing recorded")
        << "" << QStringList{"Are you sure you want to delete ReviewerDr Ann Lee ?"} << 2;
}

void TestQualityReview::attendedReviewersStay()
{
    QFETCH(QString, attended);
    QFETCH(QStringList, questions);
    QFETCH(int, linesAfter);

    Opened o;
    QVERIFY(o.open());
    data::Dataset &lines = o.reviewers();
    lines.moveTo(1);   // Ann
    // Only rows with a value set the field and post it before the delete, so the refusal is
    // checked against stored line data.
    if (!attended.isEmpty()) {
        lines.edit();
        lines.fieldByName(QStringLiteral("ATTENDED_REVIEW"))->setValue(attended);
        lines.post();
    }
    ModalScript script;
    // The confirmation question is answered Yes, and the refusal box is answered OK.
    script.answer(attended.isEmpty() ? QStringLiteral("Yes") : QStringLiteral("OK"));
    QTest::mouseClick(o.window->reviewerNavigator()->button(controls::RecordNavigator::Delete), Qt::LeftButton);
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts.size(), 1);
    // The box text is compared after simplified(), so line breaks and runs of spaces in it
    // collapse to single spaces.
    QCOMPARE(script.texts.front().simplified(), questions.front());
    QCOMPARE(lines.recordCount(), linesAfter);
    // The save commits the result, and the count in the database must equal the count in the
    // dataset. A refused delete therefore leaves the stored lines untouched.
    QVERIFY(o.window->save());
    QCOMPARE(committed(o.world, QStringLiteral("select count(*) from QUALITY_REVIEW_INVOLVEMENT where QR_ID = 800081")).toInt(),
             linesAfter);
}

void TestQualityReview::sheetPrintsTheReviewAndItsReviewers()
{
    // Reading text and word positions back from the PDF needs external tools, so the test fails at
    // once without them.
    QVERIFY(pdfprobe::toolsAvailable());
    Opened o;
    QVERIFY(o.open());
    // An unposted change of a line stays as it is through the run.
    data::Dataset &lines = o.reviewers();
    lines.moveTo(0);
    lines.edit();
    lines.fieldByName(QStringLiteral("ATTENDED_REVIEW"))->setValue(QStringLiteral("Yes"));

    QTemporaryDir dir;
    // HeadlessPrintUi writes the output to the given file instead of showing a dialog. Any
    // failures it collects mean the sheet did not print.
    auto ui = std::make_shared<reports::HeadlessPrintUi>();
    const QString pdf = dir.filePath(QStringLiteral("review.pdf"));
    ui->setOutputFile(pdf);
    o.window->setPrintUi(ui);
    QVERIFY(o.window->runSheet(reports::Device::Screen));
    QVERIFY(ui->failures().isEmpty());

    // The text is simplified so that layout breaks become single spaces and the expected phrases
    // can be matched with contains().
    const QString text = pdfprobe::text(pdf).simplified();
    for (const char *expected : {"Corvadel - Quality Review", "Project: Apollo", "Status: In Progress", "QR No. 800081",
                                 "Status: Scheduled", "Product: Master Plan", "Scheduled Review Date: 10 Feb 2024",
                                 "Version for Review: 2.1", "Facilitator Role: Test Lead", "Facilitator: Dr Ann Lee",
                                 "Meeting Location: Room 4", "Involvement", "Role Person Attended Review",
                                 "Test Analyst Ms Zoe Quinn Yes", "Test Lead Dr Ann Lee", "Test Analyst Mr Tom Hill"})
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + u'\n' + text));
    // The owner is not printed.
    QVERIFY(!text.contains(QLatin1String("Owner")));
    // The reviewers follow each other line by line (11-point text, about 16
    // points a line), not with a blank line between them.
    const auto words = pdfprobe::words(pdf);
    const pdfprobe::Word *first = pdfprobe::find(words, QStringLiteral("Zoe"));
    const pdfprobe::Word *third = pdfprobe::find(words, QStringLiteral("Tom"));
    QVERIFY(first && third);
    // PDF word positions grow downward here, so the third reviewer must lie below the first. Two
    // steps of about 16 points give about 32, under the bound of 40. A blank line between each
    // pair would exceed it.
    QVERIFY2(third->y > first->y && third->y - first->y < 2 * 20,
             qPrintable(QStringLiteral("three lines over %1 points").arg(third->y - first->y)));
    QCOMPARE(lines.state(), DataSetState::Edit);
    QCOMPARE(lines.currentRow(), 0);
    QCOMPARE(o.closeAnswering(QStringLiteral("No")), editor::EditorWindow::saveQuestion());
}

void TestQualityReview::paneNamesEveryStoredFacilitatorAndOwner()
{
    Opened o;
    QVERIFY(o.world.showAndLogin());
    // The pane is shown before its grid is looked up by object name, and the grid must exist.
    o.world.main->showPane(6);
    auto *grid = o.world.main->pane(6)->findChild<controls::DataGrid *>(QStringLiteral("DBGridQualityReviews"));
    QVERIFY(grid);
    // Both pick-list pairs stand on one role; the rows name people of both.
    o.world.ds(QStringLiteral("IBQLkupProjectRole1")).locate(QStringLiteral("ROLE_ID"), key::Lead);
    o.world.ds(QStringLiteral("IBQLkupProjectRole2")).locate(QStringLiteral("ROLE_ID"), key::Lead);
    QAbstractItemModel *model = grid->model();
    int facilitator = -1, owner = -1;
    // The columns are found by their header titles, so the test does not depend on their order in
    // the grid.
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        if (title == QLatin1String("Facilitator"))
            facilitator = c;
        if (title == QLatin1String("Owner"))
            owner = c;
    }
    QVERIFY(facilitator >= 0 && owner >= 0);
    // Exactly the two seeded reviews are listed.
    QCOMPARE(model->rowCount(), 2);
    // Newest first: 800082 (Tom, Ann), then 800081 (Ann, Zoe).
    QCOMPARE(model->index(0, facilitator).data().toString(), QStringLiteral("Mr Tom Hill"));
    QCOMPARE(model->index(0, owner).data().toString(), QStringLiteral("Dr Ann Lee"));
    QCOMPARE(model->index(1, facilitator).data().toString(), QStringLiteral("Dr Ann Lee"));
    QCOMPARE(model->index(1, owner).data().toString(), QStringLiteral("Ms Zoe Quinn"));
}

QTEST_MAIN(TestQualityReview)
#include "tst_qualityreview.moc"
