// The change-request window on a real database: its header and pages, the
// three line grids with their lookups, the cost of resource lines and their
// total, the long status texts, and the record sheet read back from its PDF.

#include "editor/EditorWorld.h"
#include "reports/PdfProbe.h"

#include "controls/DBComboBox.h"
#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"
#include "editor/LookupDialog.h"
#include "records/ChangeRequest/ChangeRequestLines.h"
#include "records/ChangeRequest/FrmChangeRequest.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;
using records::FrmChangeRequest;

class TestChangeRequestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once for the whole suite: every test needs the database server, and the PDF tools
        // are needed because several tests read printed sheets back as text.
        CORVADEL_REQUIRE_SERVER();
        CORVADEL_REQUIRE_PREREQUISITE(pdfprobe::toolsAvailable(),
                                      "pdftotext/pdfinfo (poppler-utils) are needed to read the printed sheets back");
    }

    void newRequestOpensWithItsDefaults();
    void firstLinePostsTheRequestFirst_data();
    void firstLinePostsTheRequestFirst();
    void resourceLineCostsAtTheProjectRate();
    void totalRoundsEachLineToTenThousandths_data();
    void totalRoundsEachLineToTenThousandths();
    void newCompletingRoleEmptiesThePerson_data();
    void newCompletingRoleEmptiesThePerson();
    void clickMovesTheRoleListOnlyInTheProductsGrid_data();
    void clickMovesTheRoleListOnlyInTheProductsGrid();
    void lineEnteredTwiceIsRefused_data();
    void lineEnteredTwiceIsRefused();
    void storedLineIsChangedInPlace();
    void longChoicesAreStoredWhole_data();
    void longChoicesAreStoredWhole();
    void issueAndProductListTheRequest();
    void unpostedRequestPrintsNothing();
};

namespace {

constexpr int Request = 800071;   // Apollo's change request, without lines
constexpr int Plan = 800041;      // Apollo's product "Master Plan"
constexpr int Script = 800042;    // a second product, "Regression Suite"

// The application seed plus a second product and three extra roles; the rounding test later gives
// each of these roles a daily rate of its own.
QString extraSeed()
{
    return QString::fromLatin1(appSeed()) + QStringLiteral(
        "insert into PRODUCT (PRODUCT_ID, PRODUCT_DESCRIPTION, PRODUCT_TYPE_ID, PRJ_ID) "
        "values (800042, 'Regression Suite', 800031, 800001);\n"
        "insert into ROLES values (800023, 'Reviewer One', 'No', 'No', 'No', 'No');\n"
        "insert into ROLES values (800024, 'Reviewer Two', 'No', 'No', 'No', 'No');\n"
        "insert into ROLES values (800025, 'Reviewer Three', 'No', 'No', 'No', 'No');\n"
        "commit;\n");
}

// Per-test harness: the application world built on the extended seed, and the change-request
// window, created only by open().
struct World
{
    // Built before window, so the module and main window that the window is constructed over
    // already exist when open() runs.
    AppWorld app{extraSeed()};
    std::unique_ptr<FrmChangeRequest> window;

    // Looks a dataset up by its object name in the application's module; every dataset name used
    // by these tests goes through here.
    data::Dataset &ds(const char *name) const { return app.ds(QLatin1String(name)); }
    data::Dataset &requests() const { return ds("IBDSChangeRequest"); }

    // Logs in and opens the window on the given change request (or on the
    // one current, a new one say, with 0).
    bool open(int request = Request)
    {
        // Login comes first because the window is constructed over the module that the login
        // fills.
        if (!app.showAndLogin())
            return false;
        // With request 0 the locate is skipped, so the window opens on whatever record is current,
        // such as one the test has just inserted; a request number that cannot be located makes
        // open() fail before any window exists.
        if (request && !requests().locate(QStringLiteral("CR_ID"), request))
            return false;
        window = std::make_unique<FrmChangeRequest>(*app.module, app.main.get());
        window->show();
        // Waits for the window to be exposed, so later clicks and visibility checks have a shown
        // widget to act on.
        return QTest::qWaitForWindowExposed(window.get());
    }
    controls::DataGrid *grid(const char *name) const { return named<controls::DataGrid>(window.get(), QLatin1String(name)); }
    controls::RecordNavigator *navigator(const char *name) const
    {
        return named<controls::RecordNavigator>(window.get(), QLatin1String(name));
    }
    // Reads the text the grid shows in the given column on its dataset's current row, not on the
    // view's selected row, so it follows inserts and moves made through the dataset.
    QString cell(const char *gridName, int column) const
    {
        controls::DataGrid *g = grid(gridName);
        data::Dataset &lines = *g->tableModel()->dataSource()->dataSet();
        return g->model()->index(lines.currentRow(), column).data().toString();
    }
    // Any question about unsaved changes is answered "No", so the window closes and its pending
    // edits are dropped; the wait ends only once the window is hidden.
    void closeWithoutSaving()
    {
        ModalScript no;
        no.answer(QStringLiteral("No"));
        window->close();
        QTRY_VERIFY(!window->isVisible());
    }
    QVariant committed(const QString &sql) { return test::committed(app, sql); }
};

// Types into the lookup's search box and ends it with the button, noting
// the dialog's caption.
void answerLookup(ModalScript &script, const QString &search, const QString &button, QStringList *captions = nullptr)
{
    // The handler fires when a dialog with this object name appears; when captions is given, it
    // first records "title / prompt", such as "Role Lookup / Select Role", and only then types the
    // search and ends the dialog.
    script.on<editor::LookupDialog>(QStringLiteral("LookupDialog"), [=](editor::LookupDialog *dialog) {
        if (captions)
            *captions << dialog->windowTitle() + QStringLiteral(" / ")
                             + dialog->findChild<QLabel *>(QStringLiteral("SearchPrompt"))->text();
        QTest::keyClicks(dialog->searchBox(), search);
        // The button is found by its object name: "Button" followed by the text given, so "OK"
        // clicks ButtonOK and "Cancel" clicks ButtonCancel.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button") + button), Qt::LeftButton);
    });
}

// Presses a cell button of the grid's current line and answers its lookup.
void pick(World &w, const char *gridName, int column, const QString &search, QStringList *captions = nullptr)
{
    // The script is armed before the button is pressed, so the lookup, which opens modally from
    // the press, is answered as soon as it shows.
    ModalScript script;
    answerLookup(script, search, QStringLiteral("OK"), captions);
    controls::DataGrid *grid = w.grid(gridName);
    grid->setFocus();
    grid->pressCellButton(column);
    // Returns only after the scripted lookup has been answered.
    QTRY_VERIFY(script.done());
}

// Sets a field of the dataset's current record by name; the record must already be in insert or
// edit for the value to be kept.
void setLine(data::Dataset &lines, const char *field, const QVariant &value)
{
    lines.fieldByName(QLatin1String(field))->setValue(value);
}

// A resource line for a role of Apollo, completed by Ann as Test Lead, posted.
void addResourceLine(data::Dataset &lines, int role, int days)
{
    // The line is inserted into whichever line dataset is passed in; the text fields are given
    // values so the post does not fail for missing descriptions, and only the role and days matter
    // to the cost.
    lines.insert();
    setLine(lines, "ROLE_ID", role);
    setLine(lines, "ROLE_DESCRIPTION", QStringLiteral("typed"));
    setLine(lines, "RESOURCE_DAYS", days);
    setLine(lines, "COMPLETED_BY_ROLE_ID", key::Lead);
    setLine(lines, "COMPLETED_BY_PERSONNEL_ID", key::Ann);
    setLine(lines, "PERSON_NAME", QStringLiteral("typed"));
    lines.post();
}

// Converts an amount to whole ten-thousandths by truncation before formatting; currency(750)
// passes 7,500,000.
QString currency(double amount)
{
    return records::totalCostText(qint64(amount * 10000));
}

} // namespace

// A new request from the main window's New menu opens modally, so its fields are read inside the
// handler and the window is then closed from there.
void TestChangeRequestWindow::newRequestOpensWithItsDefaults()
{
    World w;
    QVERIFY(w.app.showAndLogin());

    // Collects what the handler saw, since the window is gone once the handler returns.
    struct Seen
    {
        QString number, date, priority, status, total;
        QStringList pages;
        QVariant key;
    } seen;
    ModalScript script;
    script.on<FrmChangeRequest>(QStringLiteral("FrmChangeRequest"), [&](FrmChangeRequest *window) {
        seen.key = w.requests().fieldByName(QStringLiteral("CR_ID"))->value();
        seen.number = window->form().get<QLineEdit>(QStringLiteral("CR_ID"))->text();
        seen.date = window->form().get<QLineEdit>(QStringLiteral("DATE_RAISED"))->text();
        seen.priority = window->form().get<QComboBox>(QStringLiteral("PRIORITY"))->currentText();
        seen.status = window->form().get<QComboBox>(QStringLiteral("CR_STATUS"))->currentText();
        seen.total = window->totalCost()->text();
        for (int i = 0; i < window->pages()->count(); ++i)
            seen.pages << window->pages()->tabText(i);
        window->close();
    });
    // Answers the save question raised when the handler closes the new, unsaved request.
    script.answer(QStringLiteral("No"));
    w.app.main->newMenu()->findChild<QAction *>(QStringLiteral("NewChangeRequest"))->trigger();
    QTRY_VERIFY(script.done());

    // The new request already has a positive key, and the number box shows that same key.
    QVERIFY(seen.key.toInt() > 0);
    QCOMPARE(seen.number, seen.key.toString());
    // The raised date defaults to today, shown in the C locale's "dd MMM yyyy" form, so the month
    // name is English whatever the system locale.
    QCOMPARE(seen.date, QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd MMM yyyy")));
    QCOMPARE(seen.priority, QStringLiteral("Low"));
    QCOMPARE(seen.status, QStringLiteral("Awaiting Review"));
    // A request without lines shows a zero total in the current locale's currency form, with two
    // decimals.
    QCOMPARE(seen.total, QLocale().toCurrencyString(0.0, QString(), 2));
    QCOMPARE(seen.pages, (QStringList{"Change Description", "Related Issues", "Benefits",
                                      "Risks associated with not implementing Change", "Impacted Products",
                                      "Resource Requirements and Costs", "Impact on Plan",
                                      "Change Management Meeting", "Properties"}));
    // The save question is the only message box the whole sequence raised.
    QCOMPARE(script.texts, QStringList{editor::EditorWindow::saveQuestion()});
    // Answering "No" leaves the request dataset in browse, with the insert dropped.
    QCOMPARE(w.requests().state(), DataSetState::Browse);
}

// Each grid's first line is tried with a complete header; the issue and resource grids are also
// tried with a header that lacks its description, which must stop the line.
void TestChangeRequestWindow::firstLinePostsTheRequestFirst_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("message");
    QTest::newRow("issue, complete header") << "DBGridIssues" << "IBDSChangeRequestIssue" << true << "";
    QTest::newRow("product, complete header") << "DBGridProducts" << "IBDSChangeRequestProduct" << true << "";
    QTest::newRow("resource, complete header") << "DBGridResource" << "IBDSChangeRequestResource" << true << "";
    QTest::newRow("issue, no description") << "DBGridIssues" << "IBDSChangeRequestIssue" << false
                                           << "Field 'Description' must have a value";
    QTest::newRow("resource, no description") << "DBGridResource" << "IBDSChangeRequestResource" << false
                                              << "Field 'Description' must have a value";
}

void TestChangeRequestWindow::firstLinePostsTheRequestFirst()
{
    QFETCH(QString, grid);
    QFETCH(QString, lines);
    QFETCH(bool, complete);
    QFETCH(QString, message);

    World w;
    QVERIFY(w.app.showAndLogin());
    data::Dataset &requests = w.requests();
    // The request is inserted by hand before the window opens, so open(0) shows this unposted
    // record.
    requests.insert();
    // The key is read at insert time, so the test can show it is kept through the post that the
    // first line causes.
    const QVariant key = requests.fieldByName(QStringLiteral("CR_ID"))->value();
    setLine(requests, "RAISED_BY_ROLE_ID", key::Lead);
    setLine(requests, "RAISED_BY_PERSONNEL_ID", key::Ann);
    if (complete)
        setLine(requests, "CR_DESCRIPTION", QStringLiteral("Nightly builds"));
    QVERIFY(w.open(0));

    // The first cell button of an empty grid starts the first line.
    ModalScript script;
    // A complete header lets the lookup open, and it is cancelled; an incomplete one raises a
    // required-field message instead, which is answered "OK".
    if (complete)
        answerLookup(script, {}, QStringLiteral("Cancel"));
    else
        script.answer(QStringLiteral("OK"));
    controls::DataGrid *g = w.grid(grid.toLatin1().constData());
    g->setFocus();
    g->pressCellButton(0);
    QTRY_VERIFY(script.done());

    data::Dataset &line = w.app.ds(lines);
    // Even with the lookup cancelled, the request has been posted under its original key and a
    // line has been inserted and linked to it.
    if (complete) {
        QVERIFY(script.texts.isEmpty());
        QCOMPARE(requests.state(), DataSetState::Browse);
        QCOMPARE(requests.fieldByName(QStringLiteral("CR_ID"))->value(), key);
        QCOMPARE(line.state(), DataSetState::Insert);
        QCOMPARE(line.fieldByName(QStringLiteral("CR_ID"))->value(), key);
    } else {
        // The required-field message is the only text shown; the request stays in insert and no
        // line is started.
        QCOMPARE(script.texts, QStringList{message});
        QCOMPARE(requests.state(), DataSetState::Insert);
        QVERIFY(!line.isEditing());
    }
    w.closeWithoutSaving();
}

// Walks one resource line through role, days and completer, then checks that the rate and cost
// appear only after the post, the printed sheet, and that a delete takes the cost off the total.
void TestChangeRequestWindow::resourceLineCostsAtTheProjectRate()
{
    World w;
    QVERIFY(w.open());
    const char *grid = "DBGridResource";
    data::Dataset &lines = w.ds("IBDSChangeRequestResource");
    // The seeded request has no resource lines, so the total starts at zero.
    QCOMPARE(w.window->totalCost()->text(), currency(0));

    QStringList captions;
    // Column 0 of the resource grid is the line's role; the search "test l" picks Test Lead.
    pick(w, grid, 0, QStringLiteral("test l"), &captions);
    QCOMPARE(lines.state(), DataSetState::Insert);
    QCOMPARE(w.cell(grid, 0), QStringLiteral("Test Lead"));
    setLine(lines, "RESOURCE_DAYS", 3);
    // No rate before the post, so no cost either.
    QCOMPARE(w.cell(grid, 2), QString());
    // With no rate yet, the cost shows as zero rather than empty, while the rate column stays
    // empty.
    QCOMPARE(w.cell(grid, 3), QStringLiteral("£0.00"));
    // Column 4 takes the completing role and column 5 the person in that role; all three lookups
    // record their captions in order.
    pick(w, grid, 4, QStringLiteral("test l"), &captions);
    pick(w, grid, 5, QStringLiteral("dr"), &captions);
    QCOMPARE(captions, (QStringList{"Role Lookup / Select Role", "Role Lookup / Select Role",
                                    "Person in Role Lookup / Select Person in Role"}));
    QCOMPARE(w.cell(grid, 5), QStringLiteral("Dr Ann Lee"));
    QCOMPARE(w.window->totalCost()->text(), currency(0));

    // Posting through the navigator fetches the project's rate for the role, which fills the rate
    // and cost columns and the total.
    w.navigator("DBNavigatorResource")->press(controls::RecordNavigator::Post);
    QCOMPARE(lines.state(), DataSetState::Browse);
    // 3 days at £250.00 a day gives the £750.00 cost.
    QCOMPARE(w.cell(grid, 2), QStringLiteral("£250.00"));
    QCOMPARE(w.cell(grid, 3), QStringLiteral("£750.00"));
    QCOMPARE(w.window->totalCost()->text(), currency(750));
    // The total is also checked for 750 written in the current locale's number form, with two
    // decimals.
    QVERIFY(w.window->totalCost()->text().contains(QLocale().toString(750.0, 'f', 2)));

    // The sheet goes to a PDF file through a headless print interface instead of a real printer.
    QTemporaryDir dir;
    auto ui = std::make_shared<reports::HeadlessPrintUi>();
    const QString pdf = dir.filePath(QStringLiteral("request.pdf"));
    ui->setOutputFile(pdf);
    w.window->setPrintUi(ui);
    QVERIFY(w.window->runSheet(reports::Device::Printer));
    // The extracted text is simplified, collapsing line breaks and runs of spaces, so the phrases
    // below match across the sheet's layout.
    const QString text = pdfprobe::text(pdf).simplified();
    for (const QString &expected :
         {QStringLiteral("Corvadel - Change Request"), QStringLiteral("Project: Apollo"),
          QStringLiteral("CR No. 800071"), QStringLiteral("Description: Faster build"),
          QStringLiteral("Related Issues"), QStringLiteral("Impacted Products"),
          QStringLiteral("Resource Requirements and Cost"), QStringLiteral("Total Cost: ") + currency(750),
          QStringLiteral("Test Lead 3 $250.00 $750.00"), QStringLiteral("Change Management Meeting:")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    // Printing leaves the line dataset in browse.
    QCOMPARE(lines.state(), DataSetState::Browse);

    // Deleting the line takes its cost off the total at once.
    ModalScript script;
    // Two message boxes are answered in turn, the first being the delete question.
    script.answer(QStringLiteral("OK")).answer(QStringLiteral("Yes"));
    w.navigator("DBNavigatorResource")->press(controls::RecordNavigator::Delete);
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts.first(), QStringLiteral("Delete record?"));
    // The total goes back to zero as soon as the line is deleted, with no save.
    QCOMPARE(lines.recordCount(), 0);
    QCOMPARE(w.window->totalCost()->text(), currency(0));
    w.closeWithoutSaving();
}

// Totals are in ten-thousandths. Whole amounts: 250×3 + 400×2 = 1550, or 15,500,000. 0.33333×3 =
// 9999.9 rounds to 10,000. 0.12345×3 = 3703.5 ties and goes to the even 3704. 12345.678×10 gives
// 1,234,567,800. A zero rate adds nothing, whatever the days.
void TestChangeRequestWindow::totalRoundsEachLineToTenThousandths_data()
{
    // Each line is a role of its own at the rate given, for the days given.
    QTest::addColumn<QList<double>>("rates");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<qint64>("total");
    QTest::newRow("whole amounts") << QList<double>{250, 400} << QList<int>{3, 2} << qint64(15'500'000);
    QTest::newRow("a fraction rounds to the nearest") << QList<double>{0.33333} << QList<int>{3} << qint64(10'000);
    QTest::newRow("a tie rounds to the even neighbour above") << QList<double>{0.12345} << QList<int>{3}
                                                              << qint64(3'704);
    // 1234.5 and 2.5 ten-thousandths: each rounded on its own, not the sum.
    QTest::newRow("ties rounded line by line") << QList<double>{0.12345, 0.00025} << QList<int>{1, 1}
                                               << qint64(1'236);
    QTest::newRow("a large total keeps every penny") << QList<double>{12345.678} << QList<int>{10}
                                                     << qint64(1'234'567'800);
    QTest::newRow("a role at no daily rate adds nothing") << QList<double>{250, 0} << QList<int>{1, 5}
                                                          << qint64(2'500'000);
}

// Gives each line a role of its own, rated in the database before the window opens, then compares
// the module's total in ten-thousandths and the text the window shows.
void TestChangeRequestWindow::totalRoundsEachLineToTenThousandths()
{
    QFETCH(QList<double>, rates);
    QFETCH(QList<int>, days);
    QFETCH(qint64, total);

    World w;
    // At most three lines per case, one role each; the data rows use no more than two.
    const int roles[] = {800023, 800024, 800025};
    {
        // The rates are written over a separate attachment, which is detached before the window
        // opens so the window reads rows already in the database.
        fb::Attachment att = w.app.connect();
        for (qsizetype i = 0; i < rates.size(); ++i)
            execute(att, QStringLiteral("insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE) values (800001, %1, %2)")
                             .arg(roles[i])
                             .arg(rates[i], 0, 'g', 17));
        att.detach();
    }
    QVERIFY(w.open());
    data::Dataset &lines = w.ds("IBDSChangeRequestResource");
    // Each line is posted as it is added, so its rate is fetched and its cost counted.
    for (qsizetype i = 0; i < rates.size(); ++i)
        addResourceLine(lines, roles[i], days[i]);
    // The module's total is compared exactly in whole ten-thousandths.
    QCOMPARE(w.app.module->totalCost(), total);
    QCOMPARE(w.window->totalCost()->text(), records::totalCostText(total));
    // The shown text also contains the total in pounds, in the locale's form with two decimals.
    QVERIFY2(w.window->totalCost()->text().contains(QLocale().toString(double(total) / 10000.0, 'f', 2)),
             qPrintable(w.window->totalCost()->text()));
    w.closeWithoutSaving();
}

// The role and person columns differ between the two grids: 2 and 3 for impacted products, 4 and 5
// for resources.
void TestChangeRequestWindow::newCompletingRoleEmptiesThePerson_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("roleColumn");
    QTest::addColumn<int>("personColumn");
    QTest::newRow("impacted product") << "DBGridProducts" << 2 << 3;
    QTest::newRow("resource") << "DBGridResource" << 4 << 5;
}

// Stores one completed line in each grid, then picks a different completing role in the chosen
// grid and checks that the person is emptied and that the line cannot be posted without one.
void TestChangeRequestWindow::newCompletingRoleEmptiesThePerson()
{
    QFETCH(QString, grid);
    QFETCH(int, roleColumn);
    QFETCH(int, personColumn);

    World w;
    {
        fb::Attachment att = w.app.connect();
        execute(att, QStringLiteral("insert into CHANGE_REQUEST_PRODUCT (CR_ID, PRODUCT_ID, PRJ_ID, "
                                    "COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID) values (800071, 800041, 800001, 800021, 800011)"));
        execute(att, QStringLiteral("insert into CHANGE_REQUEST_RESOURCE (CR_ID, ROLE_ID, PRJ_ID, RESOURCE_DAYS, "
                                    "COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID) values (800071, 800021, 800001, 2, 800021, 800011)"));
        att.detach();
    }
    // The seeded person shows as Dr Ann Lee before the role is changed.
    QVERIFY(w.open());
    const QByteArray name = grid.toLatin1();
    QCOMPARE(w.cell(name, personColumn), QStringLiteral("Dr Ann Lee"));
    // Choosing Test Analyst as the completing role clears the person, who was chosen for the
    // earlier role.
    pick(w, name, roleColumn, QStringLiteral("test a"));
    QCOMPARE(w.cell(name, roleColumn), QStringLiteral("Test Analyst"));
    QCOMPARE(w.cell(name, personColumn), QString());

    ModalScript script;
    script.answer(QStringLiteral("OK"));
    // postPending posts the grid's unfinished line, which raises the required-field message for
    // the emptied person.
    w.grid(name)->postPending();
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts, QStringList{QStringLiteral("Field 'Completed by' must have a value")});
    // After the refusal the line is still in edit, so what was chosen is not lost.
    QCOMPARE(w.grid(name)->tableModel()->dataSource()->dataSet()->state(), DataSetState::Edit);
    w.closeWithoutSaving();
}

// After a click on a line, the role lookup list should sit on the line's completing role in the
// products grid, and stay where it was in the resources grid.
void TestChangeRequestWindow::clickMovesTheRoleListOnlyInTheProductsGrid_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("roleAfterClick");
    QTest::newRow("impacted products follow the line") << "DBGridProducts" << key::Analyst;
    QTest::newRow("resources leave the list alone") << "DBGridResource" << key::Lead;
}

// Both seeded lines are completed by the same role; the lookup list is first moved to Test Lead,
// so any move after the click is visible.
void TestChangeRequestWindow::clickMovesTheRoleListOnlyInTheProductsGrid()
{
    QFETCH(QString, grid);
    QFETCH(int, roleAfterClick);

    World w;
    {
        // Both lines are completed by the Test Analyst.
        fb::Attachment att = w.app.connect();
        execute(att, QStringLiteral("insert into CHANGE_REQUEST_PRODUCT (CR_ID, PRODUCT_ID, PRJ_ID, "
                                    "COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID) values (800071, 800041, 800001, 800022, 800012)"));
        execute(att, QStringLiteral("insert into CHANGE_REQUEST_RESOURCE (CR_ID, ROLE_ID, PRJ_ID, RESOURCE_DAYS, "
                                    "COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID) values (800071, 800021, 800001, 2, 800022, 800012)"));
        att.detach();
    }
    QVERIFY(w.open());
    data::Dataset &roles = w.ds("IBQLkupProjectRole2");
    QVERIFY(roles.locate(QStringLiteral("ROLE_ID"), key::Lead));
    controls::DataGrid *g = w.grid(grid.toLatin1().constData());
    // Tab 4 is "Impacted Products" and tab 5 "Resource Requirements and Costs", in the order the
    // first test checks; the grid must be visible before its cells can be clicked.
    w.window->pages()->setCurrentWidget(w.window->pages()->widget(grid == QLatin1String("DBGridProducts") ? 4 : 5));
    QTRY_VERIFY(g->isVisible());
    // Clicks the middle of the first line's column-1 cell, as a user would.
    const QRect cell = g->visualRect(g->model()->index(0, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(roles.fieldByName(QStringLiteral("ROLE_ID"))->value().toInt(), roleAfterClick);
    w.closeWithoutSaving();
}

// Each grid is given the search that finds the key already stored in it, and the warning its post
// should raise.
void TestChangeRequestWindow::lineEnteredTwiceIsRefused_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("warning");
    QTest::newRow("issue") << "DBGridIssues" << "slow" << "Issue already added to this CR";
    QTest::newRow("product") << "DBGridProducts" << "master" << "Product already added to this CR";
    QTest::newRow("role") << "DBGridResource" << "test l" << "Role already added to this CR";
}

// Seeds one stored line in each grid, inserts a second line with the same key, fills every other
// field it needs, and checks that the post is refused with a warning while the line stays in
// insert.
void TestChangeRequestWindow::lineEnteredTwiceIsRefused()
{
    QFETCH(QString, grid);
    QFETCH(QString, search);
    QFETCH(QString, warning);

    World w;
    {
        fb::Attachment att = w.app.connect();
        execute(att, QStringLiteral("insert into CHANGE_REQUEST_ISSUE (CR_ID, ISSUE_ID) values (800071, 800051)"));
        execute(att, QStringLiteral("insert into CHANGE_REQUEST_PRODUCT (CR_ID, PRODUCT_ID, PRJ_ID, "
                                    "COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID) values (800071, 800041, 800001, 800021, 800011)"));
        execute(att, QStringLiteral("insert into CHANGE_REQUEST_RESOURCE (CR_ID, ROLE_ID, PRJ_ID, RESOURCE_DAYS, "
                                    "COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID) values (800071, 800021, 800001, 2, 800021, 800011)"));
        att.detach();
    }
    QVERIFY(w.open());
    const QByteArray name = grid.toLatin1();
    data::Dataset &lines = *w.grid(name)->tableModel()->dataSource()->dataSet();
    QCOMPARE(lines.recordCount(), 1);
    lines.insert();
    pick(w, name, 0, search);
    // Whatever else the line needs, so that only the key is wrong.
    if (lines.findField(QStringLiteral("RESOURCE_DAYS")))
        setLine(lines, "RESOURCE_DAYS", 1);
    // Only the products and resources datasets have completer fields; the description fields are
    // filled along with the keys, as the lookups would.
    if (lines.findField(QStringLiteral("COMPLETED_BY_ROLE_ID"))) {
        setLine(lines, "COMPLETED_BY_ROLE_ID", key::Lead);
        setLine(lines, "ROLE_DESCRIPTION", QStringLiteral("Test Lead"));
        setLine(lines, "COMPLETED_BY_PERSONNEL_ID", key::Ann);
        setLine(lines, "PERSON_NAME", QStringLiteral("Dr Ann Lee"));
    }

    ModalScript script;
    script.answer(QStringLiteral("OK"));
    // Each grid has its own navigator, chosen here by the grid's name.
    w.navigator(name == "DBGridIssues" ? "DBNavigatorIssues"
                : name == "DBGridProducts" ? "DBNavigatorProducts" : "DBNavigatorResource")
        ->press(controls::RecordNavigator::Post);
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts, QStringList{warning});
    QCOMPARE(lines.state(), DataSetState::Insert);
    w.closeWithoutSaving();
}

// Picking another product on a stored line must change that row, not add one: the count stays at
// one, and the committed row names the new product.
void TestChangeRequestWindow::storedLineIsChangedInPlace()
{
    World w;
    {
        fb::Attachment att = w.app.connect();
        execute(att, QStringLiteral("insert into CHANGE_REQUEST_PRODUCT (CR_ID, PRODUCT_ID, PRJ_ID, "
                                    "COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID) values (800071, 800041, 800001, 800021, 800011)"));
        att.detach();
    }
    QVERIFY(w.open());
    data::Dataset &lines = w.ds("IBDSChangeRequestProduct");
    QCOMPARE(lines.recordCount(), 1);
    // The lookup is opened on the current stored line, so the choice rewrites its product.
    pick(w, "DBGridProducts", 0, QStringLiteral("regr"));
    QCOMPARE(w.cell("DBGridProducts", 0), QStringLiteral("Regression Suite"));
    w.navigator("DBNavigatorProducts")->press(controls::RecordNavigator::Post);
    QCOMPARE(lines.state(), DataSetState::Browse);
    QCOMPARE(lines.recordCount(), 1);
    // Column 1 follows the new product once the post re-reads the line.
    QCOMPARE(w.cell("DBGridProducts", 1), QStringLiteral("Test Script"));
    // Saving commits the group, so the queries below see the change from outside the window's
    // transaction.
    QVERIFY(w.window->save());
    QCOMPARE(w.committed(QStringLiteral("select count(*) from CHANGE_REQUEST_PRODUCT where CR_ID = 800071")).toInt(), 1);
    QCOMPARE(w.committed(QStringLiteral("select PRODUCT_ID from CHANGE_REQUEST_PRODUCT where CR_ID = 800071")).toInt(),
             Script);
    w.window->close();
    QTRY_VERIFY(!w.window->isVisible());
}

// Long choices from two drop-downs, in full; the last is a 26-character agreed action.
void TestChangeRequestWindow::longChoicesAreStoredWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("choice");
    QTest::newRow("status") << "CR_STATUS" << "Deferred for further information";
    QTest::newRow("agreed action") << "AGREED_ACTION" << "Deferred for further information";
    QTest::newRow("agreed action, 26 characters") << "AGREED_ACTION" << "Deferred to future release";
}

// Chooses a long item by keyboard, saves, and checks the whole text in the database, then checks
// again in a fresh run of the program that the combo shows it whole and is wide enough for it.
void TestChangeRequestWindow::longChoicesAreStoredWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, choice);

    World w;
    QVERIFY(w.open());
    auto *combo = w.window->form().get<QComboBox>(field);
    QVERIFY(combo);
    combo->setFocus();
    // Steps down one item at a time until the wanted text is current, at most once per item, so a
    // missing choice ends the loop and fails the comparison below.
    for (int i = 0; i < combo->count() && combo->currentText() != choice; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), choice);
    // A server that refused the text would say so in a message box.
    ModalScript refusal;
    refusal.answer(QStringLiteral("OK"));
    QVERIFY(w.window->save());
    QVERIFY2(refusal.texts.isEmpty(), qPrintable(refusal.texts.join(u'\n')));
    QCOMPARE(w.committed(QStringLiteral("select %1 from CHANGE_REQUEST where CR_ID = 800071").arg(field)).toString(),
             choice);
    w.window->close();
    QTRY_VERIFY(!w.window->isVisible());

    // Read again by a new run of the program.
    w.window.reset();
    w.app.restart();
    QVERIFY(w.open());
    auto *shown = w.window->form().get<QComboBox>(field);
    QCOMPARE(shown->currentText(), choice);
    // Shows the tab that holds the combo, since a widget on a hidden tab is not visible and its
    // width would not be laid out.
    for (int i = 0; i < w.window->pages()->count(); ++i)
        if (w.window->pages()->widget(i)->isAncestorOf(shown))
            w.window->pages()->setCurrentIndex(i);
    QTRY_VERIFY(shown->isVisible());
    // The combo must be wider than the chosen text drawn in its own font, so the whole choice can
    // be seen.
    QVERIFY(shown->width() > shown->fontMetrics().horizontalAdvance(choice));
    w.window->close();
}

// Adds an issue and a product to the request through the window, saves, and then checks from the
// issue's and the product's side that each lists this request.
void TestChangeRequestWindow::issueAndProductListTheRequest()
{
    World w;
    QVERIFY(w.open());
    // "flaky" finds the issue whose number is checked below.
    pick(w, "DBGridIssues", 0, QStringLiteral("flaky"));
    w.navigator("DBNavigatorIssues")->press(controls::RecordNavigator::Post);
    // The issue's number comes with the re-read.
    QCOMPARE(w.cell("DBGridIssues", 1),
             w.committed(QStringLiteral("select ISSUE_NBR from ISSUE where ISSUE_ID = 800052")).toString());
    // Column 0 takes the product, column 2 the completing role and column 3 the person.
    pick(w, "DBGridProducts", 0, QStringLiteral("master"));
    pick(w, "DBGridProducts", 2, QStringLiteral("test l"));
    pick(w, "DBGridProducts", 3, QStringLiteral("dr"));
    w.navigator("DBNavigatorProducts")->press(controls::RecordNavigator::Post);
    QCOMPARE(w.ds("IBDSChangeRequestProduct").state(), DataSetState::Browse);
    QVERIFY(w.window->save());
    w.window->close();
    QTRY_VERIFY(!w.window->isVisible());

    // The issue chosen is the current issue; both lists follow their record.
    data::Dataset &issues = w.ds("IBDSIssue");
    // Choosing the issue in the lookup also made that issue the current record of the issues
    // dataset.
    QCOMPARE(issues.fieldByName(QStringLiteral("ISSUE_ID"))->value().toInt(), 800052);
    data::Dataset &citing = w.ds("IBQIssueChangeRequest");
    // Closed and opened again so that the query reads the committed links for the current issue,
    // not rows fetched before the save.
    citing.close();
    citing.open();
    QCOMPARE(citing.recordCount(), 1);
    QCOMPARE(citing.fieldByName(QStringLiteral("CR_ID"))->value().toInt(), Request);
    data::Dataset &naming = w.ds("IBQProductChangeRequest");
    // The products dataset is moved to Master Plan first, so the reopened query lists requests for
    // that product.
    QVERIFY(w.ds("IBDSProduct").locate(QStringLiteral("PRODUCT_ID"), Plan));
    naming.close();
    naming.open();
    QCOMPARE(naming.recordCount(), 1);
    QCOMPARE(naming.fieldByName(QStringLiteral("CR_ID"))->value().toInt(), Request);
}

// A request that has been inserted but never posted gives the sheet nothing to print.
void TestChangeRequestWindow::unpostedRequestPrintsNothing()
{
    World w;
    QVERIFY(w.app.showAndLogin());
    w.requests().insert();
    setLine(w.requests(), "CR_DESCRIPTION", QStringLiteral("Not yet stored"));
    // open(0) shows the unposted request inserted just before.
    QVERIFY(w.open(0));
    QTemporaryDir dir;
    auto ui = std::make_shared<reports::HeadlessPrintUi>();
    ui->setOutputFile(dir.filePath(QStringLiteral("none.pdf")));
    w.window->setPrintUi(ui);
    // The result of runSheet is not checked; the print interface's count of no-data messages is
    // what shows that nothing was printed.
    w.window->runSheet(reports::Device::Printer);
    QCOMPARE(ui->noDataMessages(), 1);
    // The attempt to print neither posts nor cancels the insert, and the typed description
    // survives.
    QCOMPARE(w.requests().state(), DataSetState::Insert);
    QCOMPARE(w.requests().fieldByName(QStringLiteral("CR_DESCRIPTION"))->value().toString(),
             QStringLiteral("Not yet stored"));
    w.closeWithoutSaving();
}

// QTEST_MAIN builds a full application object, which these window tests need.
QTEST_MAIN(TestChangeRequestWindow)
#include "tst_changerequestwindow.moc"
