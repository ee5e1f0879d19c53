// The project window and its record sheet over a real database after a real
// login: money as the platform writes it, the remaining spends in the window,
// the Active Project pane and the printed sheet, the delete confirmation, the
// end date that cannot be emptied, a duplicate name, and the Projects pane's
// double-click.

#include "app/Panes/ListPane.h"
#include "editor/EditorWorld.h"
#include "reports/PdfProbe.h"

#include "controls/DataGrid.h"
#include "controls/DataText.h"
#include "editor/EditActions.h"
#include "records/Project/FrmProject.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;
using records::FrmProject;

// Each test builds its own Opened and database, so no records or window state carry over between
// tests.
class TestProjectWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CORVADEL_REQUIRE_SERVER();
        CORVADEL_REQUIRE_PREREQUISITE(pdfprobe::toolsAvailable(),
                                      "pdftotext/pdfinfo (poppler-utils) are needed to read the printed sheets back");
    }

    void moneyIsTypedAsThePlatformWritesIt_data();
    void moneyIsTypedAsThePlatformWritesIt();
    void remainingSpendInWindowPaneAndSheet_data();
    void remainingSpendInWindowPaneAndSheet();
    void sheetPrintsTheActiveProjectOnly();
    void deleteConfirmationNamesTheProjectNumber_data();
    void deleteConfirmationNamesTheProjectNumber();
    void endDateCanBeChangedButNotEmptied();
    void duplicateNameKeepsWhatWasTyped();
    void projectsPaneDoubleClickOpensTheProject();
};

namespace {

// Apollo, Borealis and Cygnus of the shared seed, and two projects with
// figures of their own: Dorado overspent on capital, Eridanus with a large
// revenue budget.
QString seed()
{
    // Dorado's capital remaining is 1000 - 1250 = -250 and its revenue remaining is 500 - 500 = 0.
    // Eridanus has 1234567.5 - 0.1 = 1234567.4 of revenue left and no reference, end date or
    // capital figures.
    return QString::fromLatin1(appSeed()) + QStringLiteral(R"(
insert into PROJECT (PRJ_ID, PRJ_NAME, PRJ_REF, START_DATE, END_DATE, PRJ_STATUS, PRJ_CAP_BUDGET, PRJ_CAP_SPEND_TO_DATE,
  PRJ_REV_BUDGET, PRJ_REV_SPEND_TO_DATE)
  values (800004, 'Dorado', 'DO-4', '2024-04-02', '2025-09-30', 'Suspended', 1000, 1250, 500, 500);
insert into PROJECT (PRJ_ID, PRJ_NAME, START_DATE, PRJ_STATUS, PRJ_REV_BUDGET, PRJ_REV_SPEND_TO_DATE)
  values (800005, 'Eridanus', '2024-05-06', 'In Progress', 1234567.5, 0.1);
commit;
)");
}

// Holds the world, the window and a temporary directory for PDFs, which lives as long as the
// Opened that printed them.
struct Opened
{
    AppWorld world{seed()};
    std::unique_ptr<FrmProject> window;
    QTemporaryDir dir;

    // The project is located by PRJ_NAME. The default, Apollo, is the row the money test later
    // reads back by key 800001.
    bool open(const QString &project = QStringLiteral("Apollo"))
    {
        if (!world.showAndLogin())
            return false;
        if (!world.ds(QStringLiteral("IBDSProject")).locate(QStringLiteral("PRJ_NAME"), project))
            return false;
        window = std::make_unique<FrmProject>(*world.module, world.main.get());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    data::Dataset &projects() const { return world.ds(QStringLiteral("IBDSProject")); }
    // Computed figures use the same prefix, e.g. DBEditRevRemainingSpend.
    QLineEdit *edit(const char *field) const
    {
        return named<QLineEdit>(window.get(), QStringLiteral("DBEdit") + QLatin1String(field));
    }
    // Prints the window's sheet to a PDF and gives its path.
    QString print()
    {
        // A new headless UI is made for each print, and the counter numbers the files
        // project-1.pdf, project-2.pdf and so on, so a second print in one test does not overwrite
        // the first. An empty path means runSheet failed or the UI recorded failures.
        auto ui = std::make_shared<reports::HeadlessPrintUi>();
        const QString pdf = dir.filePath(QStringLiteral("project-%1.pdf").arg(++m_prints));
        ui->setOutputFile(pdf);
        window->setPrintUi(ui);
        if (!window->runSheet(reports::Device::Printer) || !ui->failures().isEmpty())
            return {};
        return pdf;
    }
    void closeWithoutSaving()
    {
        ModalScript no;
        no.answer(QStringLiteral("No"));
        window->close();
        QTRY_VERIFY(!window->isVisible());
    }

private:
    int m_prints = 0;
};

// The figures printed under a table's headings: the line below the one
// holding `heading` (the first heading word of the table).
QStringList figuresUnder(const std::vector<pdfprobe::Word> &words, const QString &heading)
{
    // Looks for the first word equal to heading, then picks the word on the same page with the
    // smallest y that is more than 2 units below it. The line holding that word is returned using
    // lineOf with a tolerance of 2. The result is empty if the heading or any word below it is
    // missing.
    const pdfprobe::Word *head = pdfprobe::find(words, heading);
    if (!head)
        return {};
    const pdfprobe::Word *below = nullptr;
    for (const pdfprobe::Word &w : words)
        if (w.page == head->page && w.y > head->y + 2 && (!below || w.y < below->y))
            below = &w;
    return below ? pdfprobe::lineOf(words, *below, 2) : QStringList();
}

} // namespace

void TestProjectWindow::moneyIsTypedAsThePlatformWritesIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    // The typed strings are built with the default locale, so these rows follow whatever locale
    // the test runs in.
    const QLocale locale;
    QTest::newRow("plain digits") << QStringLiteral("1250") << 1250.0;
    QTest::newRow("with decimals") << locale.toString(1250.75, 'f', 2) << 1250.75;
    QTest::newRow("as the field shows money") << locale.toCurrencyString(98765.4) << 98765.4;
    QTest::newRow("a negative amount") << locale.toCurrencyString(-12.5) << -12.5;
}

void TestProjectWindow::moneyIsTypedAsThePlatformWritesIt()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    Opened o;
    QVERIFY(o.open());
    QLineEdit *budget = o.edit("PRJ_REV_BUDGET");
    retype(budget, typed);
    // Tab moves the focus out, which is what puts the typed text into the field before it is read.
    QTest::keyClick(budget, Qt::Key_Tab);
    QCOMPARE(o.projects().fieldByName(QStringLiteral("PRJ_REV_BUDGET"))->asFloat(), stored);
    // Shown back as the platform writes money, the remaining spend too.
    QCOMPARE(budget->text(), QLocale().toCurrencyString(stored));
    // The remaining revenue is expected to equal the new budget, so Apollo's revenue spend takes
    // nothing off.
    QCOMPARE(o.edit("RevRemainingSpend")->text(), QLocale().toCurrencyString(stored));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    // The value is read back by key 800001, which is Apollo, the project that was opened.
    QCOMPARE(committed(o.world, QStringLiteral("select PRJ_REV_BUDGET from PROJECT where PRJ_ID = 800001")).toDouble(),
             stored);
    o.window->close();
}

void TestProjectWindow::remainingSpendInWindowPaneAndSheet_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<double>("capital");
    QTest::addColumn<double>("revenue");
    QTest::addColumn<QStringList>("capitalLine");   // budget, spend, remaining as printed
    QTest::addColumn<QStringList>("revenueLine");
    // The printed lines are budget, spend and remaining, e.g. £1,000.00 less £1,250.00 leaves
    // -£250.00, while 500 less 500 leaves £0.00.
    QTest::newRow("overspent") << "Dorado" << -250.0 << 0.0
                               << QStringList{"£1,000.00", "£1,250.00", "-£250.00"}
                               << QStringList{"£500.00", "£500.00", "£0.00"};
    // Empty figures print nothing; what remains of nothing is 0.
    QTest::newRow("no figures") << "Borealis" << 0.0 << 0.0 << QStringList{"£0.00"} << QStringList{"£0.00"};
    // 1234567.5 - 0.1 prints as £1,234,567.40, with both group separators.
    QTest::newRow("thousands and a fraction")
        << "Eridanus" << 0.0 << 1234567.4 << QStringList{"£0.00"}
        << QStringList{"£1,234,567.50", "£0.10", "£1,234,567.40"};
}

void TestProjectWindow::remainingSpendInWindowPaneAndSheet()
{
    QFETCH(QString, project);
    QFETCH(double, capital);
    QFETCH(double, revenue);
    QFETCH(QStringList, capitalLine);
    QFETCH(QStringList, revenueLine);

    Opened o;
    QVERIFY(o.open(project));
    const QLocale locale;
    // The window, the Active Project pane and the printed sheet each show the same remaining
    // figures.
    QCOMPARE(o.edit("CapRemainingSpend")->text(), locale.toCurrencyString(capital));
    QCOMPARE(o.edit("RevRemainingSpend")->text(), locale.toCurrencyString(revenue));
    // The remaining spend is computed, so its edit is read-only.
    QVERIFY(o.edit("CapRemainingSpend")->isReadOnly());

    QWidget *pane = o.world.main->pane(1);   // the Active Project pane
    QVERIFY(pane);
    QCOMPARE(named<QLineEdit>(pane, QStringLiteral("DBTextCapRemainingSpend"))->text(),
             locale.toCurrencyString(capital));
    QCOMPARE(named<QLineEdit>(pane, QStringLiteral("DBTextRevRemainingSpend"))->text(),
             locale.toCurrencyString(revenue));

    // The sheet is printed for the current record and its capital and revenue lines are read back.
    const QString pdf = o.print();
    QVERIFY(!pdf.isEmpty());
    const auto words = pdfprobe::words(pdf);
    QCOMPARE(figuresUnder(words, QStringLiteral("Capital")), capitalLine);
    QCOMPARE(figuresUnder(words, QStringLiteral("Revenue")), revenueLine);
    o.window->close();
}

void TestProjectWindow::sheetPrintsTheActiveProjectOnly()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("Dorado")));
    QString pdf = o.print();
    QVERIFY(!pdf.isEmpty());
    // Only Dorado's page is printed, not one page per project.
    QCOMPARE(pdfprobe::pageCount(pdf), 1);
    auto words = pdfprobe::words(pdf);
    const QString text = pdfprobe::text(pdf);
    QVERIFY2(text.contains(QStringLiteral("Corvadel - Active Project")), qPrintable(text));
    const pdfprobe::Word *caption = pdfprobe::find(words, QStringLiteral("Project:"));
    QVERIFY(caption);
    QCOMPARE(pdfprobe::lineOf(words, *caption, 2), (QStringList{"Project:", "Dorado"}));
    const pdfprobe::Word *start = pdfprobe::find(words, QStringLiteral("Start:"));
    QVERIFY(start);
    // The start date with the month's short name, the end date with its full one.
    QCOMPARE(pdfprobe::lineOf(words, *start, 2), (QStringList{"Start:", "02", "Apr", "2024", "Status:", "Suspended"}));
    const pdfprobe::Word *end = pdfprobe::find(words, QStringLiteral("End:"));
    QVERIFY(end);
    QCOMPARE(pdfprobe::lineOf(words, *end, 2), (QStringList{"End:", "30", "September", "2025"}));
    const pdfprobe::Word *reference = pdfprobe::find(words, QStringLiteral("Reference:"));
    QVERIFY(reference);
    // The caption is two words, so lineOf gives Project and Reference: ahead of the value.
    QCOMPARE(pdfprobe::lineOf(words, *reference, 2), (QStringList{"Project", "Reference:", "DO-4"}));
    // None of the other projects' names may appear on the sheet.
    for (const char *other : {"Apollo", "Borealis", "Cygnus", "Eridanus"})
        QVERIFY2(!text.contains(QLatin1String(other)), other);
    QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    // The window stayed on its project.
    QCOMPARE(o.projects().fieldByName(QStringLiteral("PRJ_NAME"))->asString(), QStringLiteral("Dorado"));

    // Another project in the window, another sheet.
    auto *navigator = named<QWidget>(o.window.get(), QStringLiteral("DBNavigator1"));
    // Next moves the window to Eridanus, the project after Dorado.
    QTest::mouseClick(named<QToolButton>(navigator, QStringLiteral("Next")), Qt::LeftButton);
    QCOMPARE(o.edit("PRJ_NAME")->text(), QStringLiteral("Eridanus"));
    // The second print goes to a new numbered file, so the sheet read back below is the new one.
    pdf = o.print();
    QVERIFY(!pdf.isEmpty());
    words = pdfprobe::words(pdf);
    caption = pdfprobe::find(words, QStringLiteral("Project:"));
    QVERIFY(caption);
    QCOMPARE(pdfprobe::lineOf(words, *caption, 2), (QStringList{"Project:", "Eridanus"}));
    QVERIFY(!pdfprobe::text(pdf).contains(QStringLiteral("Dorado")));
    o.window->close();
}

void TestProjectWindow::deleteConfirmationNamesTheProjectNumber_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("messages");   // after the confirmation
    QTest::addColumn<bool>("deleted");
    // Borealis can be kept or deleted. Apollo is refused, so its confirmation is followed by the
    // in-use message that OK answers.
    QTest::newRow("No keeps it") << "Borealis" << 800002 << QStringList{"No"} << QStringList{} << false;
    QTest::newRow("Yes deletes it") << "Borealis" << 800002 << QStringList{"Yes"} << QStringList{} << true;
    QTest::newRow("in use") << "Apollo" << 800001 << QStringList{"Yes", "OK"}
                            << QStringList{"Project is in use, Deletion not allowed"} << false;
}

void TestProjectWindow::deleteConfirmationNamesTheProjectNumber()
{
    QFETCH(QString, project);
    QFETCH(int, key);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);

    Opened o;
    QVERIFY(o.open(project));
    ModalScript script;
    for (const QString &answer : answers)
        script.answer(answer);
    clickButton(o.window.get(), QStringLiteral("ToolbarButton977"));
    QTRY_VERIFY(script.done());
    // The first text is always the confirmation naming the project's key, e.g. delete 800002 ?,
    // followed by that row's messages.
    QCOMPARE(script.texts, QStringList{QStringLiteral("Are you sure you want to delete %1 ?").arg(key)} + messages);
    QCOMPARE(script.icons.front(), QMessageBox::Warning);
    QVERIFY(script.unanswered.isEmpty());
    QCOMPARE(o.projects().state(), DataSetState::Browse);
    // When the project is kept, the window stays on the same record.
    if (!deleted)
        QCOMPARE(o.projects().fieldByName(QStringLiteral("PRJ_ID"))->asInteger(), key);
    // The window is saved before the database is counted, so the count shows what reached the
    // database.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QCOMPARE(committed(o.world, QStringLiteral("select count(*) from PROJECT where PRJ_ID = %1").arg(key)).toInt(),
             deleted ? 0 : 1);
    o.window->close();
}

void TestProjectWindow::endDateCanBeChangedButNotEmptied()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("Dorado")));
    QLineEdit *end = o.edit("END_DATE");
    // The end date is shown as a two-digit day, the full month name and the year.
    QCOMPARE(end->text(), QStringLiteral("30 September 2025"));
    QVERIFY(end->isReadOnly());

    // Keys and the edit actions cannot clear it.
    end->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), end);
    end->selectAll();
    QTest::keyClick(end, Qt::Key_Delete);
    QTest::keyClick(end, Qt::Key_Backspace);
    // The Cut action is disabled while the end date has the focus.
    QVERIFY(!editor::EditActions::of(o.world.module.get()).cut()->isEnabled());
    QTest::keyClick(end, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(end, Qt::Key_Tab);
    QCOMPARE(end->text(), QStringLiteral("30 September 2025"));
    QCOMPARE(o.projects().state(), DataSetState::Browse);

    // The date button changes it.
    ModalScript script;
    // The handler clicks day 9 of the month the calendar shows. The expected date below is built
    // from today's year and month, so the test expects the calendar to open on the current month.
    script.on<editor::FrmCalendar>(QStringLiteral("FrmCalendar"),
                                   [](editor::FrmCalendar *picker) { clickDay(picker->calendar(), 9); });
    clickButton(o.window.get(), QStringLiteral("DateButtonEND_DATE"));
    QTRY_VERIFY(script.done());
    const QDate today = QDate::currentDate();
    // For a run in March 2025 this is 9 March 2025, shown as 09 March 2025.
    const QDate picked(today.year(), today.month(), 9);
    QCOMPARE(end->text(), picked.toString(QStringLiteral("dd MMMM yyyy")));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QCOMPARE(committed(o.world, QStringLiteral("select END_DATE from PROJECT where PRJ_ID = 800004")).toDate(), picked);
    o.window->close();
}

void TestProjectWindow::duplicateNameKeepsWhatWasTyped()
{
    Opened o;
    QVERIFY(o.open(QStringLiteral("Borealis")));
    retype(o.edit("PRJ_NAME"), QStringLiteral("Apollo"));
    retype(o.edit("PRJ_REF"), QStringLiteral("BO-2"));
    ModalScript script;
    script.answer(QStringLiteral("OK"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QTRY_VERIFY(script.done());
    // The save is refused with one warning that OK dismisses.
    QCOMPARE(script.texts, QStringList{QStringLiteral("Project with this name already Exists")});
    QCOMPARE(script.icons.front(), QMessageBox::Warning);
    // Nothing of what was typed is lost, and the record is still being edited.
    QVERIFY(o.window->isVisible());
    // The record is still in Edit, the typed texts are kept, and the current key is still
    // Borealis's.
    QCOMPARE(o.projects().state(), DataSetState::Edit);
    QCOMPARE(o.edit("PRJ_NAME")->text(), QStringLiteral("Apollo"));
    QCOMPARE(o.edit("PRJ_REF")->text(), QStringLiteral("BO-2"));
    QCOMPARE(o.projects().fieldByName(QStringLiteral("PRJ_ID"))->asInteger(), key::Borealis);
    // The database still holds the old name.
    QCOMPARE(committed(o.world, QStringLiteral("select PRJ_NAME from PROJECT where PRJ_ID = 800002")).toString(),
             QStringLiteral("Borealis"));

    // Corrected, it saves. The user clicks back into the window first (the
    // offscreen platform gives the focus back to no window by itself).
    o.window->activateWindow();
    QTRY_VERIFY(o.window->isActiveWindow());
    retype(o.edit("PRJ_NAME"), QStringLiteral("Borealis II"));
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    // One concatenated select checks that both the new name and the reference were saved together.
    QCOMPARE(committed(o.world, QStringLiteral("select PRJ_NAME || '/' || PRJ_REF from PROJECT where PRJ_ID = 800002"))
                 .toString(),
             QStringLiteral("Borealis II/BO-2"));
    o.window->close();
}

void TestProjectWindow::projectsPaneDoubleClickOpensTheProject()
{
    AppWorld world(seed());
    QVERIFY(world.showAndLogin());
    app::FrmMain &m = *world.main;
    // Clicking this button is expected to bring up the pane holding DBGridProjects.
    named<QToolButton>(&m, QStringLiteral("ToolbarButtonProjects"))->click();
    auto *grid = named<controls::DataGrid>(&m, QStringLiteral("DBGridProjects"));
    QVERIFY(grid);
    int row = -1;
    // The row whose first column reads Cygnus is looked up by text; if more than one matches, the
    // last one is used.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 0).data().toString() == QLatin1String("Cygnus"))
            row = r;
    QVERIFY(row >= 0);

    QString title;
    QString name;
    DataSetState state = DataSetState::Inactive;
    QString statusWhileOpen;
    ModalScript script;
    // The handler records everything while the modal project window is open, then closes it so the
    // double-click can return.
    script.on<FrmProject>(QStringLiteral("FrmProject"), [&](FrmProject *window) {
        title = window->windowTitle();
        name = named<QLineEdit>(window, QStringLiteral("DBEditPRJ_NAME"))->text();
        state = window->mainDataSet().state();
        QStringList texts;
        for (QLabel *l : world.main->statusBar()->findChildren<QLabel *>())
            texts << l->text();
        // All status-bar labels are joined with '|' so a single contains() can look for the
        // project name in any of them.
        statusWhileOpen = texts.join(QLatin1Char('|'));
        window->close();
    });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    QTRY_VERIFY(script.done());
    QCOMPARE(title, QStringLiteral("Project"));
    QCOMPARE(name, QStringLiteral("Cygnus"));
    QCOMPARE(state, DataSetState::Browse);
    QVERIFY2(statusWhileOpen.contains(QStringLiteral("Cygnus")), qPrintable(statusWhileOpen));
    // Opening and closing the project window left no pending Project change.
    QVERIFY(!world.module->pendingChanges(data::Group::Project));
    // The closed window was deleted, since FrmMain has no FrmProject children left.
    QVERIFY(m.findChildren<FrmProject *>().isEmpty());
}

QTEST_MAIN(TestProjectWindow)
#include "tst_projectwindow.moc"
