// The project-role window over a real database after a real login: the role
// chosen once, assignments added and changed through the personnel lookup,
// what the other windows' role-then-person pick lists offer afterwards, and
// the role's record sheet read back from the PDF it prints.

#include "RecordWindows.h"
#include "reports/PdfProbe.h"

#include "controls/DBLookupComboBox.h"
#include "controls/RecordNavigator.h"
#include "records/Personnel/FrmPersonnel.h"
#include "records/ProjectRole/FrmProjectRole.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using controls::RecordNavigator;
using data::DataSetState;
using records::FrmProjectRole;

namespace {

using Opened = OpenedWindow<FrmProjectRole>;

// Ann has held the Test Lead role since January, at a rate with thousands.
const char *const AnnsDates = R"(
update PROJECT_ROLE_PERSON set SCHEDULED_START_DATE = '2024-01-15' where PERSONNEL_ID = 800011;
update PROJECT_ROLE set DAILY_RATE = 1250.5 where ROLE_ID = 800021;
commit;
)";
// Tom joins her in it.
const char *const TomToo = R"(
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID, SCHEDULED_START_DATE) values (800001, 800021, 800012, '2024-02-01');
commit;
)";

// Returns a setup step for open() that puts the window on the given role. role is captured by
// value, so the closure stays valid after onRole returns.
std::function<void(AppWorld &)> onRole(int role)
{
    return [role](AppWorld &world) {
        world.ds(QStringLiteral("IBDSProjectRole")).locate(QStringLiteral("ROLE_ID"), role);
    };
}

controls::DBLookupComboBox *roleBox(QWidget *window)
{
    return named<controls::DBLookupComboBox>(window, QStringLiteral("DBLookupComboBoxROLE_ID"));
}

QLineEdit *rateBox(QWidget *window)
{
    return named<QLineEdit>(window, QStringLiteral("DBEditDAILY_RATE"));
}

// The people the first person pick list offers for a role of the project.
QStringList offered(AppWorld &world, int role)
{
    // The role is located first and the person list is read after it, since its rows are expected
    // to follow the current role. If the role is not in the list, a single marker entry is
    // returned, so a failed comparison prints something readable.
    data::Dataset &roles = world.ds(QStringLiteral("IBQLkupProjectRole1"));
    data::Dataset &people = world.ds(QStringLiteral("IBQLkupProjectRolePerson1"));
    if (!roles.locate(QStringLiteral("ROLE_ID"), role))
        return {QStringLiteral("role not offered")};
    QStringList names;
    // displayText gives the text as shown, such as "Dr Ann Lee", for each row.
    for (int row = 0; row < people.recordCount(); ++row)
        names << people.displayText(row, people.fieldByName(QStringLiteral("PERSON_NAME")));
    // Sorted, so comparisons do not depend on the dataset's row order.
    names.sort();
    return names;
}

// Reads over a separate attachment of its own, so only committed rows count. The result is ordered
// by person, for example "800011 2024-01-15, 800012 2024-02-01".
QString assignments(AppWorld &world, int role)
{
    fb::Attachment att = world.connect();
    fb::Transaction t(att);
    t.start();
    fb::Statement s(att, t,
                    QStringLiteral("select PERSONNEL_ID, SCHEDULED_START_DATE from PROJECT_ROLE_PERSON "
                                   "where PRJ_ID = 800001 and ROLE_ID = %1 order by PERSONNEL_ID")
                        .arg(role));
    s.openCursor(t);
    QStringList rows;
    while (s.fetch())
        rows << s.value(0).toString() + u' ' + s.value(1).toDate().toString(Qt::ISODate);
    s.closeCursor();
    // The read-only transaction is committed and the attachment detached, so nothing is left open
    // between checks.
    t.commit();
    att.detach();
    return rows.join(QStringLiteral(", "));
}

} // namespace

class TestFrmProjectRole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CORVADEL_REQUIRE_SERVER();
        CORVADEL_REQUIRE_PREREQUISITE(pdfprobe::toolsAvailable(),
                                      "pdftotext/pdfinfo (poppler-utils) are needed to read the printed sheets back");
    }

    void roleIsChosenOnlyOnANewProjectRole();
    void personOnANewProjectRole_data();
    void personOnANewProjectRole();
    void personIsTypedOnlyIntoANewAssignment();
    void pickOnAStoredAssignment_data();
    void pickOnAStoredAssignment();
    void pickListsOfferWhatTheWindowLeaves();
    void sheet_data();
    void sheet();
    void maintenanceButtonsOpenTheirLists_data();
    void maintenanceButtonsOpenTheirLists();
};

// On a stored project role the role box is disabled and the rate can be edited. On a new project
// role the box is enabled until the row is saved.
void TestFrmProjectRole::roleIsChosenOnlyOnANewProjectRole()
{
    Opened o(QString::fromLatin1(AnnsDates));
    QVERIFY(o.open(onRole(key::Lead)));
    QCOMPARE(o.window->windowTitle(), QStringLiteral("Project Role"));
    QCOMPARE(roleBox(o.window.get())->currentText(), QStringLiteral("Test Lead"));
    QVERIFY(!roleBox(o.window.get())->isEnabled());
    QVERIFY(!rateBox(o.window.get())->isReadOnly());
    // The window shows its own money format.
    QCOMPARE(rateBox(o.window.get())->text(), QStringLiteral("£1250.50"));
    // The role's flags are shown, not changed.
    auto *qa = named<QCheckBox>(o.window.get(), QStringLiteral("DBCheckBoxQA_ROLE"));
    QVERIFY(qa->isChecked());
    // Clicking the checkbox neither unchecks it nor puts the dataset into Edit.
    QTest::mouseClick(qa, Qt::LeftButton);
    QVERIFY(qa->isChecked());
    QCOMPARE(o.ds(QStringLiteral("IBDSProjectRole")).state(), DataSetState::Browse);

    // Starts a new project role, which enables the role box.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    QVERIFY(roleBox(o.window.get())->isEnabled());
    QVERIFY(chooseItem(roleBox(o.window.get()), QStringLiteral("Project Manager")));
    retype(rateBox(o.window.get()), QStringLiteral("500"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QVERIFY(!roleBox(o.window.get())->isEnabled());
    // The new row is found by the role's description, because its id is not known here. The rate
    // typed as "500" is stored as 500.
    QCOMPARE(committed(o.world, QStringLiteral("select PR.DAILY_RATE from PROJECT_ROLE PR join ROLES R on "
                                               "R.ROLE_ID = PR.ROLE_ID where PR.PRJ_ID = 800001 and "
                                               "R.ROLE_DESCRIPTION = 'Project Manager'"))
                 .toDouble(),
             500.0);
}

void TestFrmProjectRole::personOnANewProjectRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("message");   // the start of the message shown, if any
    // started means the role row was posted and an assignment row was begun on it.
    QTest::newRow("role and rate: posted first") << "Project Manager" << "300" << true << "";
    QTest::newRow("no rate") << "Project Manager" << "" << false << "Field 'Daily Rate' must have a value";
    // The missing role is caught by the server, not the window. So the message begins with the
    // server's "validation error" rather than a field message.
    QTest::newRow("no role: the server refuses") << "" << "300" << false << "validation error";
}

void TestFrmProjectRole::personOnANewProjectRole()
{
    QFETCH(QString, role);
    QFETCH(QString, rate);
    QFETCH(bool, started);
    QFETCH(QString, message);

    Opened o;
    QVERIFY(o.open());
    data::Dataset &roles = o.ds(QStringLiteral("IBDSProjectRole"));
    data::Dataset &people = o.ds(QStringLiteral("IBDSProjectRolePerson"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
    if (!role.isEmpty())
        QVERIFY(chooseItem(roleBox(o.window.get()), role));
    if (!rate.isEmpty())
        retype(rateBox(o.window.get()), rate);

    ModalScript script;
    if (!message.isEmpty())
        script.answer(QStringLiteral("OK"));
    o.window->peopleNavigator()->press(RecordNavigator::Insert);
    QTRY_VERIFY(script.done());

    QCOMPARE(script.texts.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(script.texts.first().contains(message), qPrintable(script.texts.first()));
    QCOMPARE(roles.state(), started ? DataSetState::Browse : DataSetState::Insert);
    QCOMPARE(people.state(), started ? DataSetState::Insert : DataSetState::Browse);
    // The new assignment takes the role id of the project role it belongs to.
    if (started)
        QCOMPARE(people.fieldByName(QStringLiteral("ROLE_ID"))->value(),
                 roles.fieldByName(QStringLiteral("ROLE_ID"))->value());
    o.closeWithoutSaving();
}

// The person column (0) can be typed into only on a new assignment. Columns 1 and 3 stay editable
// on stored rows.
void TestFrmProjectRole::personIsTypedOnlyIntoANewAssignment()
{
    Opened o(QString::fromLatin1(AnnsDates));
    QVERIFY(o.open(onRole(key::Lead)));
    QAbstractItemModel *model = o.window->peopleGrid()->model();
    auto typable = [model](int row, int column) {
        return bool(model->flags(model->index(row, column)) & Qt::ItemIsEditable);
    };
    QVERIFY(!typable(0, 0));
    QVERIFY(typable(0, 1));
    QVERIFY(typable(0, 3));
    o.window->peopleNavigator()->press(RecordNavigator::Insert);
    // After Insert, the current row is the one just added.
    const int added = o.ds(QStringLiteral("IBDSProjectRolePerson")).currentRow();
    QVERIFY(typable(added, 0));
    // Cancel drops the new row, and row 0's person is read-only again.
    o.window->peopleNavigator()->press(RecordNavigator::Cancel);
    QVERIFY(!typable(0, 0));
    o.closeWithoutSaving();
}

void TestFrmProjectRole::pickOnAStoredAssignment_data()
{
    QTest::addColumn<bool>("tomInRole");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("stored");   // the role's assignments after saving: person, scheduled start
    // Picking Tom replaces the person on Ann's row and keeps her scheduled start of 2024-01-15.
    QTest::newRow("a person not in the role replaces the row's person")
        << false << QStringList{} << "800012 2024-01-15";
    // With TomToo loaded, Tom is already in the role, so the save is refused. Once the edit is
    // cancelled, both original rows remain.
    QTest::newRow("a person already in the role is refused")
        << true << QStringList{"Person already in this Role on this Project"}
        << "800011 2024-01-15, 800012 2024-02-01";
}

void TestFrmProjectRole::pickOnAStoredAssignment()
{
    QFETCH(bool, tomInRole);
    QFETCH(QStringList, messages);
    QFETCH(QString, stored);

    Opened o(QString::fromLatin1(AnnsDates) + (tomInRole ? QString::fromLatin1(TomToo) : QString()));
    QVERIFY(o.open(onRole(key::Lead)));
    data::Dataset &people = o.ds(QStringLiteral("IBDSProjectRolePerson"));
    QVERIFY(people.locate(QStringLiteral("PERSONNEL_ID"), key::Ann));
    controls::DataGrid *grid = o.window->peopleGrid();
    grid->setFocus();
    // The cell button acts on the current cell, so Ann's row and column 0 are made current first.
    grid->setCurrentIndex(grid->model()->index(people.currentRow(), 0));

    LookupSeen seen;
    ModalScript script;
    // "mr t" narrows the lookup to Mr Tom Hill, and OK takes him.
    answerLookup(script, QStringLiteral("mr t"), QStringLiteral("OK"), seen);
    grid->pressCellButton(0);
    QTRY_VERIFY(script.done());
    QCOMPARE(seen.caption, QStringLiteral("Personnel Lookup"));
    QCOMPARE(seen.prompt, QStringLiteral("Select Person for Role"));
    QCOMPARE(grid->model()->index(people.currentRow(), 0).data().toString(), QStringLiteral("Mr Tom Hill"));

    bool saved = false;
    QStringList shown;
    {
        // Whatever the save shows is noted and answered, also a message
        // not expected here.
        ModalScript answers;
        // Two OKs are queued although at most one message is expected. An extra message is then
        // recorded in texts instead of blocking the save.
        answers.answer(QStringLiteral("OK")).answer(QStringLiteral("OK"));
        saved = o.window->save();
        shown = answers.texts;
    }
    QCOMPARE(shown, messages);
    // The save succeeds exactly when no message was shown.
    QCOMPARE(saved, messages.isEmpty());
    if (!saved) {
        // Refused: the row stays in edit for the user to correct or cancel.
        QCOMPARE(people.state(), DataSetState::Edit);
        o.window->peopleNavigator()->press(RecordNavigator::Cancel);
        // Once the refused edit is cancelled, the save goes through with nothing changed.
        QVERIFY(o.window->save());
    }
    QCOMPARE(assignments(o.world, key::Lead), stored);
}

void TestFrmProjectRole::pickListsOfferWhatTheWindowLeaves()
{
    Opened o(QString::fromLatin1(AnnsDates) + QString::fromLatin1(TomToo));
    QVERIFY(o.open(onRole(key::Lead)));
    // Two people without end dates are both offered.
    QCOMPARE(offered(o.world, key::Lead), (QStringList{"Dr Ann Lee", "Mr Tom Hill"}));

    // Tom's assignment ends; a new role is added to the project.
    data::Dataset &people = o.ds(QStringLiteral("IBDSProjectRolePerson"));
    QVERIFY(people.locate(QStringLiteral("PERSONNEL_ID"), key::Tom));
    controls::DataGrid *grid = o.window->peopleGrid();
    // The calendar button of column 3 sets END_DATE, as checked after the pick.
    grid->setCurrentIndex(grid->model()->index(people.currentRow(), 3));
    {
        ModalScript script;
        // The calendar picker is modal. It is closed only if it is still visible, since clicking a
        // day may already close it.
        script.on<editor::FrmCalendar>(QStringLiteral("FrmCalendar"), [](editor::FrmCalendar *picker) {
            clickDay(picker->calendar(), 15);
            if (picker->isVisible())
                picker->close();
        });
        grid->pressCellButton(3);
        QTRY_VERIFY(script.done());
    }
    // Which date is set depends on the month the calendar shows; only that some end date was set
    // is checked.
    QVERIFY(!people.fieldByName(QStringLiteral("END_DATE"))->value().isNull());
    QStringList refusals;
    {
        // Nothing here should be refused; a message would be noted.
        ModalScript unexpected;
        unexpected.answer(QStringLiteral("OK"));
        clickButton(o.window.get(), QStringLiteral("ToolbarButton971"));
        chooseItem(roleBox(o.window.get()), QStringLiteral("Team Manager"));
        retype(rateBox(o.window.get()), QStringLiteral("450"));
        // Return commits the rate editor's text before the save click.
        QTest::keyClick(rateBox(o.window.get()), Qt::Key_Return);
        clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
        refusals = unexpected.texts;
    }
    QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(u'|')));
    // No Project group changes are pending afterwards, so the save covered the ended assignment as
    // well as the new role.
    QVERIFY(!o.world.module->pendingChanges(data::Group::Project));

    // The ended assignment stays in the window.
    QVERIFY(o.ds(QStringLiteral("IBDSProjectRole")).locate(QStringLiteral("ROLE_ID"), key::Lead));
    // Tom's ended assignment is still listed next to Ann's, making two rows.
    QCOMPARE(grid->model()->rowCount(), 2);
    QStringList asked;
    {
        // Everything is saved: closing asks nothing (a question would be
        // noted and answered).
        ModalScript no;
        // "No" is queued for any closing question, so an unexpected question is recorded rather
        // than blocking the close.
        no.answer(QStringLiteral("No"));
        o.window->close();
        // The close is waited for, not assumed to be instant.
        QTRY_VERIFY(!o.window->isVisible());
        asked = no.texts;
    }
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(u'|')));

    // Once the window has closed, the other windows' lists offer the new
    // role and only the people still in the role.
    QCOMPARE(offered(o.world, key::Lead), QStringList{"Dr Ann Lee"});
    // Both role pick lists offer the new role once the window has closed.
    data::Dataset &secondPair = o.ds(QStringLiteral("IBQLkupProjectRole2"));
    QVERIFY(secondPair.locate(QStringLiteral("ROLE_DESCRIPTION"), QStringLiteral("Team Manager")));
    QVERIFY(o.ds(QStringLiteral("IBQLkupProjectRole1")).locate(QStringLiteral("ROLE_DESCRIPTION"),
                                                               QStringLiteral("Team Manager")));
}

void TestFrmProjectRole::sheet_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("the role's people") << int(key::Lead);
    QTest::newRow("a role without people") << int(key::Analyst);
}

void TestFrmProjectRole::sheet()
{
    QFETCH(int, role);

    Opened o(QString::fromLatin1(AnnsDates) + QString::fromLatin1(TomToo));
    QVERIFY(o.open(onRole(role)));
    // An assignment posted but not saved is on the sheet: it reads the
    // Project group's own transaction.
    data::Dataset &people = o.ds(QStringLiteral("IBDSProjectRolePerson"));
    // Tom's end date is posted but not saved. The sheet reads the Project group's own transaction,
    // so "30 Jun 2024" must still appear.
    if (role == key::Lead) {
        QVERIFY(people.locate(QStringLiteral("PERSONNEL_ID"), key::Tom));
        people.edit();
        people.fieldByName(QStringLiteral("END_DATE"))->setValue(QDate(2024, 6, 30));
        people.post();
    }

    auto ui = std::make_shared<reports::HeadlessPrintUi>();
    o.window->setPrintUi(ui);
    const QString pdf = o.print(*ui);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfprobe::pageCount(pdf), 1);
    const QSizeF page = pdfprobe::pageSize(pdf);
    // The role sheet is printed in landscape.
    QVERIFY2(page.width() > page.height(), "landscape");
    const QString text = pdfprobe::text(pdf);
    QVERIFY2(text.contains(QStringLiteral("Corvadel - Project Roles")), qPrintable(text));
    QCOMPARE(ui->noDataMessages(), 0);
    if (role == key::Lead) {
        // The rate 1250.5 shows on the sheet as "$1,250.50", a different format from the window's
        // "£1250.50".
        for (const char *expected : {"Project: Apollo", "Status: In Progress", "Role Description: Test Lead",
                                     "Daily Rate: $1,250.50", "Person in Role", "Sched. Start Date",
                                     "Actual Start Date", "End Date", "Dr Ann Lee", "15 Jan 2024", "Mr Tom Hill",
                                     "01 Feb 2024", "30 Jun 2024"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QLatin1String(expected) + u'\n' + text));
        // Ann appears once, so her line is not repeated for the other person's row.
        QCOMPARE(text.count(QStringLiteral("Dr Ann Lee")), 1);
    } else {
        // No people: the frame without lines.
        QVERIFY2(text.contains(QStringLiteral("Page 1 of 1")), qPrintable(text));
        // The role without people prints the page frame but no assignment lines.
        QVERIFY(!text.contains(QStringLiteral("Dr Ann Lee")));
    }
    // Printing leaves the window on the role it was opened on.
    QCOMPARE(o.ds(QStringLiteral("IBDSProjectRole")).fieldByName(QStringLiteral("ROLE_ID"))->asInteger(), role);
    o.closeWithoutSaving();
}

void TestFrmProjectRole::maintenanceButtonsOpenTheirLists_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Roles") << "ToolbarButtonRoles" << "FrmRole" << "Roles";
    QTest::newRow("Personnel") << "ToolbarButtonPersonnel" << "FrmPersonnel" << "Personnel";
}

void TestFrmProjectRole::maintenanceButtonsOpenTheirLists()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    Opened o;
    QVERIFY(o.open(onRole(key::Lead)));
    const MaintenanceSeen seen = pressMaintenanceButton(o.window.get(), button);
    // Both buttons are on the bar, whichever one is pressed.
    QCOMPARE(seen.buttons, (QStringList{QStringLiteral("Roles (Maintain Roles)"),
                                        QStringLiteral("Personnel (Maintain Personnel)")}));
    // This bar's title is "Maintenance", unlike the personnel window's "Maintenance Toolbar".
    QCOMPARE(o.window->maintenanceBar()->windowTitle(), QStringLiteral("Maintenance"));
    QCOMPARE(seen.opened, window);
    QCOMPARE(seen.caption, caption);
    QVERIFY(seen.modal);
    // The window opens on the record that was current: nothing inserted.
    QCOMPARE(seen.state, DataSetState::Browse);
    QCOMPARE(seen.left, QStringList{});
    QVERIFY(o.window->isVisible());
    // After the list opens, the window's own dataset is still in Browse.
    QCOMPARE(o.window->mainDataSet().state(), DataSetState::Browse);
}

QTEST_MAIN(TestFrmProjectRole)
#include "tst_frmprojectrole.moc"
