// The reports window over a real database after a real login: reached from
// the main window's Reports button, every choice printed and read back from
// its PDF, and the shared datasets (current records, an open edit) left as
// they were by every run.

#include "editor/EditorWorld.h"
#include "reports/PdfProbe.h"

#include "app/Reports/FrmReports.h"
#include "reports/DisplayFormat.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using app::FrmReports;
using app::ReportChoice;

// Lets ReportChoice travel in QTest data columns and through QFETCH; initTestCase also registers
// it at run time.
Q_DECLARE_METATYPE(ReportChoice)

namespace {

// Apollo gets a second product with no reviews, a second change request and
// priced resource lines; a role with odd flag values; a skill.
const char *const Extra = R"(
insert into PRODUCT (PRODUCT_ID, PRODUCT_DESCRIPTION, PRODUCT_TYPE_ID, PRJ_ID) values (800042, 'Zeta Spec', 800031, 800001);
insert into CHANGE_REQUEST (CR_ID, CR_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID, CR_STATUS)
  values (800072, 'New reports', '2024-01-25', 800001, 800021, 800011, 'Approved');
insert into CHANGE_REQUEST_PRODUCT (CR_ID, PRODUCT_ID, PRJ_ID, COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID)
  values (800071, 800041, 800001, 800021, 800011);
insert into CHANGE_REQUEST_PRODUCT (CR_ID, PRODUCT_ID, PRJ_ID, COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID)
  values (800072, 800042, 800001, 800021, 800011);
insert into ROLES values (800023, 'Odd Flags', 'yes', 'YES', null, 'Yes');
insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE) values (800001, 800023, 1234.5);
insert into CHANGE_REQUEST_RESOURCE (CR_ID, ROLE_ID, PRJ_ID, RESOURCE_DAYS, COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID)
  values (800071, 800021, 800001, 3, 800021, 800011);
insert into CHANGE_REQUEST_RESOURCE (CR_ID, ROLE_ID, PRJ_ID, RESOURCE_DAYS, COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID)
  values (800071, 800022, 800001, 2, 800021, 800011);
insert into CHANGE_REQUEST_RESOURCE (CR_ID, ROLE_ID, PRJ_ID, RESOURCE_DAYS, COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID)
  values (800072, 800022, 800001, 5, 800021, 800011);
insert into CHANGE_REQUEST_RESOURCE (CR_ID, ROLE_ID, PRJ_ID, RESOURCE_DAYS, COMPLETED_BY_ROLE_ID, COMPLETED_BY_PERSONNEL_ID)
  values (800072, 800023, 800001, 1, 800021, 800011);
insert into SKILL (SKILL_ID, SKILL_DESCRIPTION, SKILL_CATEGORY) values (800091, 'Firebird SQL', 'Technical');
commit;
)";

// Roles and a person, but no project at all.
const char *const NoProjects = R"(
insert into ROLES values (800021, 'Test Lead', 'Yes', 'No', 'No', 'Yes');
commit;
)";

// One logged-in application over a database built from a seed, plus a temporary folder that
// receives each run's PDF; every test makes its own, so no state carries over between slots or
// data rows.
struct Reporting
{
    // The default seed is the application's seed followed by Extra, so Extra's rows may reference
    // ids it never inserts (project 800001, role 800021, person 800011, change request 800071,
    // product 800041); noProject passes its own seed in place of both.
    explicit Reporting(const QString &seed = QString::fromLatin1(appSeed()) + QString::fromLatin1(Extra))
        : world(seed)
    {
    }

    // Tests QVERIFY this before touching any dataset or window.
    bool login() { return world.showAndLogin(); }
    // Returns a reference to the dataset the world holds under that name, so locating or editing
    // through it changes the application's own state.
    data::Dataset &ds(const char *name) const { return world.ds(QLatin1String(name)); }

    // Runs the choice from a reports window by its toolbar button; the
    // dialogs are answered by `ui`, which writes the document to a PDF.
    QString run(ReportChoice choice, const QString &name, reports::Device device = reports::Device::Printer)
    {
        // A fresh headless UI per run, so printDialogs, previews and noDataMessages count only
        // this run's dialogs.
        ui = std::make_shared<reports::HeadlessPrintUi>();
        // The PDF lands in this Reporting's temporary folder and goes when the folder does.
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        ui->setOutputFile(pdf);
        // The window is a local, destroyed when run returns, so every call starts from a new
        // window.
        FrmReports window(*world.module, world.main.get());
        window.setPrintUi(ui);
        window.show();
        window.choose(choice);
        // ToolbarButton979 is the print button and ToolbarButton9710 the preview button, as
        // reportsButtonOpensTheWindow reads them; the device only picks which one is clicked.
        clickButton(&window, device == reports::Device::Printer ? QStringLiteral("ToolbarButton979")
                                                                : QStringLiteral("ToolbarButton9710"));
        // An empty string means the UI wrote no file; every caller checks this before reading the
        // PDF.
        return QFile::exists(pdf) ? pdf : QString();
    }

    AppWorld world;
    // Deleted with the Reporting, taking every PDF it holds.
    QTemporaryDir dir;
    // Kept after run returns so tests can read its dialog counters; the next run replaces it.
    std::shared_ptr<reports::HeadlessPrintUi> ui;
};

// Splits the PDF's extracted text per line, collapses each line's whitespace and drops blank
// lines, so offsets such as reviews1 + 2 count only printed lines.
QStringList linesOf(const QString &pdf)
{
    QStringList lines;
    for (const QString &line : pdfprobe::text(pdf).split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

// Index of the first line at or after from that contains text, or -1; callers check >= 0 or
// compare positions, e.g. second > first.
qsizetype lineWith(const QStringList &lines, const QString &text, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

// Keeps only the ballot boxes U+2611 (ticked) and U+2610 (empty) in their order, so "Test Lead ☑ ☐
// ☐ ☑" reduces to the four glyphs flagsTickedExactlyForYes compares.
QString glyphsOf(const QString &line)
{
    QString glyphs;
    for (QChar c : line)
        if (c == QChar(0x2611) || c == QChar(0x2610))
            glyphs += c;
    return glyphs;
}

// Value of the field on the dataset's current record, used as that record's identity when checking
// a run left each cursor where it was.
QVariant keyOf(const data::Dataset &ds, const char *field)
{
    return ds.fieldByName(QLatin1String(field))->value();
}

} // namespace

// Each slot builds its own Reporting and logs in, so nothing is shared between slots or data rows.
class TestReportsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportsButtonOpensTheWindow();
    void everyChoicePrints_data();
    void everyChoicePrints();
    void productsWithTheirNestedLists();
    void flagsTickedExactlyForYes_data();
    void flagsTickedExactlyForYes();
    void issueLogNewestFirst();
    void changeRequestGrandTotal();
    void runLeavesSharedDatasetsAlone_data();
    void runLeavesSharedDatasetsAlone();
    void emptyProjectPrintsItsFrame_data();
    void emptyProjectPrintsItsFrame();
    void noProject_data();
    void noProject();
};

void TestReportsWindow::initTestCase()
{
    qRegisterMetaType<ReportChoice>();
    CORVADEL_REQUIRE_SERVER();
    // Every report is read back through poppler's pdftotext and pdfinfo, so the tools are required
    // once here for all slots.
    CORVADEL_REQUIRE_PREREQUISITE(pdfprobe::toolsAvailable(),
                                  "pdftotext/pdfinfo (poppler-utils) are needed to read the reports back");
}

void TestReportsWindow::reportsButtonOpensTheWindow()
{
    Reporting r;
    QVERIFY(r.login());
    // The Reports button must exist on the main window and be enabled straight after login.
    auto *button = named<QToolButton>(r.world.main.get(), QStringLiteral("ToolbarButtonReports"));
    QVERIFY(button && button->isEnabled());

    // Noted while the window is open; checked after it has closed.
    QString title;
    QString groupTitle;
    QStringList choices;
    QString checked;
    // Each flag starts at the value its check rejects, so a handler that never ran cannot pass.
    bool helpEnabled = true;
    bool printEnabled = false;
    bool previewEnabled = false;
    ModalScript script;
    // Runs when a dialog named FrmReports appears: records its title, group caption, radio
    // captions, the checked one and the three buttons' states, then closes it.
    script.on<QDialog>(QStringLiteral("FrmReports"), [&](QDialog *window) {
        title = window->windowTitle();
        if (auto *group = window->findChild<QGroupBox *>(QStringLiteral("RadioGroupReports")))
            groupTitle = group->title();
        for (QRadioButton *radio : window->findChildren<QRadioButton *>()) {
            choices << radio->text();
            if (radio->isChecked())
                checked = radio->text();
        }
        auto enabled = [window](const char *name) {
            auto *b = window->findChild<QToolButton *>(QLatin1String(name));
            return b && b->isEnabled();
        };
        helpEnabled = enabled("ToolbarButton978");
        printEnabled = enabled("ToolbarButton979");
        previewEnabled = enabled("ToolbarButton9710");
        window->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(script.done());

    QCOMPARE(title, QStringLiteral("Corvadel Reporting"));
    QCOMPARE(groupTitle, QStringLiteral("Select Report:"));
    // The eleven captions in the order the window's radio buttons are found.
    QCOMPARE(choices, (QStringList{"All Projects", "Active Project", "Products", "Risks", "Issues", "Change Requests",
                                   "Quality Reviews", "Roles", "Skills", "Product Types", "Project Roles"}));
    QCOMPARE(checked, QStringLiteral("All Projects"));
    // Help is present but disabled, while print and preview are both enabled.
    QVERIFY(!helpEnabled);
    QVERIFY(printEnabled && previewEnabled);
    // Destroyed once closed.
    QTRY_VERIFY(r.world.main->findChildren<FrmReports *>().isEmpty());
}

// Each row gives the choice, the title printed after "Corvadel - ", whether the page is landscape,
// fragments that must print and one that must not; the absent one belongs elsewhere, e.g.
// "Borealis" when only the active project prints, or "Project:" in lists not grouped by project.
void TestReportsWindow::everyChoicePrints_data()
{
    QTest::addColumn<ReportChoice>("choice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("absent");
    QTest::newRow("All Projects") << ReportChoice::AllProjects << "All Projects" << true
                                  << QStringList{"Apollo", "Borealis", "Cygnus", "£1,000.00", "£750.00", "Total"}
                                  << "Project:";
    QTest::newRow("Active Project") << ReportChoice::ActiveProject << "Active Project" << false
                                    << QStringList{"Project: Apollo", "Status: In Progress", "AP-1", "£1,000.00",
                                                   "£750.00"}
                                    << "Borealis";
    QTest::newRow("Products") << ReportChoice::Products << "Products" << true
                              << QStringList{"Project: Apollo", "Master Plan", "Zeta Spec", "800081", "Formal"}
                              << "Cygnus";
    QTest::newRow("Risks") << ReportChoice::Risks << "Risks" << false
                           << QStringList{"Project: Apollo", "Supplier late", "Raised by: Dr Ann Lee",
                                          "Countermeasures:"}
                           << "Slow build";
    QTest::newRow("Issues") << ReportChoice::Issues << "Issues" << false
                            << QStringList{"Project: Apollo", "Slow build", "Flaky tests", "Licence count", "Query"}
                            << "Cygnus scope";
    QTest::newRow("Change Requests") << ReportChoice::ChangeRequests << "Change Requests" << false
                                     << QStringList{"Project: Apollo", "Faster build", "New reports",
                                                    "Awaiting Review", "Grand Total"}
                                     << "Slow build";
    QTest::newRow("Quality Reviews") << ReportChoice::QualityReviews << "Quality Reviews" << true
                                     << QStringList{"Project: Apollo", "800081", "Master Plan", "10 Feb 2024"}
                                     << "Zeta Spec";
    QTest::newRow("Roles") << ReportChoice::Roles << "Roles" << false
                           << QStringList{"Test Lead", "Test Analyst", "Odd Flags", "Mgt."} << "Project:";
    QTest::newRow("Skills") << ReportChoice::Skills << "Skills" << false
                            << QStringList{"Firebird SQL Technical", "Category"} << "Project:";
    QTest::newRow("Product Types") << ReportChoice::ProductTypes << "Product Types" << false
                                   << QStringList{"Test Script Formal", "Review Type"} << "Project:";
    // Apollo's roles with their daily rates; Extra's Odd Flags role at 1234.5 prints as $1,234.50.
    QTest::newRow("Project Roles") << ReportChoice::ProjectRoles << "Project Roles" << true
                                   << QStringList{"Project: Apollo", "Role Description: Test Lead", "Dr Ann Lee",
                                                  "Daily Rate: $250.00", "$1,234.50", "Person in Role"}
                                   << "Status:";
}

void TestReportsWindow::everyChoicePrints()
{
    QFETCH(ReportChoice, choice);
    QFETCH(QString, title);
    QFETCH(bool, landscape);
    QFETCH(QStringList, expected);
    QFETCH(QString, absent);
    Reporting r;
    QVERIFY(r.login());
    const QString pdf = r.run(choice, QStringLiteral("report"));
    QVERIFY(!pdf.isEmpty());
    // One print dialog answered, and no "no data" message for any choice over the seeded project.
    QCOMPARE(r.ui->printDialogs(), 1);
    QCOMPARE(r.ui->noDataMessages(), 0);
    const QSizeF page = pdfprobe::pageSize(pdf);
    // Orientation is read from the page size: landscape means wider than tall.
    QCOMPARE(page.width() > page.height(), landscape);
    // simplified() turns the whole document into one line, so a fragment that extraction breaks
    // across lines still matches.
    const QString text = pdfprobe::text(pdf).simplified();
    QVERIFY2(text.startsWith(QStringLiteral("Corvadel - ") + title), qPrintable(text));
    for (const QString &fragment : expected)
        QVERIFY2(text.contains(fragment), qPrintable(fragment + QStringLiteral(" not in:\n") + text));
    QVERIFY2(!text.contains(absent), qPrintable(absent + QStringLiteral(" in:\n") + text));
    // The first page's footer must name the real page count, e.g. "Page 1 of 2" in a two-page PDF.
    QVERIFY(text.contains(QStringLiteral("Page 1 of %1").arg(pdfprobe::pageCount(pdf))));
}

void TestReportsWindow::productsWithTheirNestedLists()
{
    Reporting r;
    QVERIFY(r.login());
    const QString pdf = r.run(ReportChoice::Products, QStringLiteral("products"));
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = linesOf(pdf);
    const qsizetype first = lineWith(lines, QStringLiteral("Product Description: Master Plan"));
    const qsizetype second = lineWith(lines, QStringLiteral("Product Description: Zeta Spec"));
    // Both products must print, Master Plan before Zeta Spec; the second's line marks where the
    // first's section ends.
    QVERIFY2(first >= 0 && second > first, qPrintable(lines.join(u'\n')));

    // Under each product: the reviews' title and heads, its reviews, then
    // the change requests' title and heads and its requests.
    auto section = [&](qsizetype from, qsizetype to) { return lines.mid(from, to - from); };
    const QStringList one = section(first, second);
    const QStringList two = section(second, lines.size());
    const qsizetype reviews1 = lineWith(one, QStringLiteral("Quality Reviews"));
    const qsizetype requests1 = lineWith(one, QStringLiteral("Change Requests"));
    // Index 0 of each section is the product's own line, so a heading at 0 or missing fails.
    QVERIFY2(reviews1 > 0 && requests1 > reviews1, qPrintable(one.join(u'\n')));
    QVERIFY(one[reviews1 + 1].startsWith(QStringLiteral("QR No. Sched. Rev. Date")));
    // Review 800081 with its date is the first line after the heads.
    QVERIFY2(one[reviews1 + 2].startsWith(QStringLiteral("800081 10 Feb 2024")), qPrintable(one.join(u'\n')));
    // Searching from requests1 places 800071 under the change requests title, not above it.
    QVERIFY2(lineWith(one, QStringLiteral("800071 Faster build"), requests1) > requests1, qPrintable(one.join(u'\n')));
    // Extra links 800072 only to Zeta Spec, so it must not print under Master Plan.
    QVERIFY(lineWith(one, QStringLiteral("800072")) < 0);

    const qsizetype reviews2 = lineWith(two, QStringLiteral("Quality Reviews"));
    QVERIFY2(reviews2 > 0, qPrintable(two.join(u'\n')));
    QVERIFY(two[reviews2 + 1].startsWith(QStringLiteral("QR No.")));
    // No review lines: the change requests follow the heads at once.
    QVERIFY2(two[reviews2 + 2].startsWith(QStringLiteral("Change Requests")), qPrintable(two.join(u'\n')));
    // reviews2 + 3 holds the requests' heads and + 4 the first request, 800072.
    QVERIFY2(two[reviews2 + 4].startsWith(QStringLiteral("800072 New reports")), qPrintable(two.join(u'\n')));
    // Review 800081 belongs to Master Plan only.
    QVERIFY(lineWith(two, QStringLiteral("800081")) < 0);
}

void TestReportsWindow::flagsTickedExactlyForYes_data()
{
    QTest::addColumn<ReportChoice>("choice");
    QTest::addColumn<QString>("anchor");   // the line the role is named on
    QTest::addColumn<int>("offset");       // the flags follow it on this many lines
    QTest::addColumn<QString>("glyphs");   // QA, Mgt., Bus., IT
    const QString yes(QChar(0x2611));
    const QString no(QChar(0x2610));
    QTest::newRow("Roles: Yes No No Yes") << ReportChoice::Roles << "Test Lead" << 0 << yes + no + no + yes;
    // Only an exact "Yes" ticks a box: "yes", "YES" and null all print empty, so of Odd Flags'
    // four values only the last is ticked.
    QTest::newRow("Roles: yes YES null Yes") << ReportChoice::Roles << "Odd Flags" << 0 << no + no + no + yes;
    // The project roles print the flags on the line below the role's name,
    // which the text extraction may split where the glyphs sit.
    QTest::newRow("Project Roles: Yes No No Yes")
        << ReportChoice::ProjectRoles << "Role Description: Test Lead" << 2 << yes + no + no + yes;
    QTest::newRow("Project Roles: yes YES null Yes")
        << ReportChoice::ProjectRoles << "Role Description: Odd Flags" << 2 << no + no + no + yes;
}

void TestReportsWindow::flagsTickedExactlyForYes()
{
    QFETCH(ReportChoice, choice);
    QFETCH(QString, anchor);
    QFETCH(int, offset);
    QFETCH(QString, glyphs);
    Reporting r;
    QVERIFY(r.login());
    const QString pdf = r.run(choice, QStringLiteral("flags"));
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = linesOf(pdf);
    const qsizetype at = lineWith(lines, anchor);
    // The bounds check keeps lines.mid below within the anchor and the offset lines after it.
    QVERIFY2(at >= 0 && at + offset < lines.size(), qPrintable(lines.join(u'\n')));
    // The anchor line and the offset lines after it are joined with spaces, so glyphs split across
    // lines by extraction are still read in order; offset 2 joins three lines.
    QCOMPARE(glyphsOf(lines.mid(at, offset + 1).join(u' ')), glyphs);
}

void TestReportsWindow::issueLogNewestFirst()
{
    Reporting r;
    QVERIFY(r.login());
    // The numbers the database gave the issues, newest first.
    fb::Attachment att = r.world.connect();
    QStringList expected;
    // "rows n to n" returns only the nth row of the descending order, so the three queries give
    // Apollo's three newest issues as "number type description".
    for (int i = 0; i < 3; ++i)
        expected << scalar(att, QStringLiteral("select ISSUE_NBR || ' ' || ISSUE_TYPE || ' ' || ISSUE_DESCRIPTION "
                                               "from ISSUE where PRJ_ID = 800001 order by ISSUE_NBR desc "
                                               "rows %1 to %1")
                                    .arg(i + 1))
                        .toString();
    att.detach();
    QVERIFY(!expected.contains(QString()));

    // Device::Screen clicks the preview button; the headless UI still writes the PDF and counts
    // one preview.
    const QString pdf = r.run(ReportChoice::Issues, QStringLiteral("issues"), reports::Device::Screen);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(r.ui->previews(), 1);
    QStringList printed;
    // A line starting with digits and a space is taken as an issue row; headings and the "Page"
    // footer start otherwise.
    static const QRegularExpression numbered(QStringLiteral("^\\d+ "));
    for (const QString &line : linesOf(pdf))
        if (numbered.match(line).hasMatch())
            printed << line;
    // Exactly the three fetched rows must print; an issue from another project or a repeated row
    // changes the count.
    QCOMPARE(printed.size(), expected.size());
    for (qsizetype i = 0; i < printed.size(); ++i)
        QVERIFY2(printed[i].startsWith(expected[i]), qPrintable(printed.join(u'\n')));
}

void TestReportsWindow::changeRequestGrandTotal()
{
    Reporting r;
    QVERIFY(r.login());
    // Each request's total as its window shows it, the request being current.
    data::Dataset &requests = r.ds("IBDSChangeRequest");
    std::map<int, qint64> totals;
    for (int id : {800071, 800072}) {
        // locate makes the request current, and totalCost works on the current request, so each
        // pass reads one request's total.
        QVERIFY(requests.locate(QStringLiteral("CR_ID"), id));
        totals[id] = r.world.module->totalCost();
    }
    // Totals come in ten-thousandths: 3 × 250 + 2 × 400 = 1,550.00, held as 15,500,000.
    QCOMPARE(totals[800071], qint64(15500000));   // 3 days at 250, 2 at 400
    QCOMPARE(totals[800072], qint64(32345000));   // 5 days at 400, 1 at 1,234.50
    // Pound sign, thousands separators and two decimals; negatives get a leading minus before the
    // sign.
    const QString pounds = QString::fromUtf8("£#,0.00;-£#,0.00");

    const QString pdf = r.run(ReportChoice::ChangeRequests, QStringLiteral("requests"));
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = linesOf(pdf);
    // Each request's line must end with its total, e.g. 15500000 / 10000 = 1550 prints as
    // "£1,550.00".
    for (const auto &[id, total] : totals) {
        const qsizetype at = lineWith(lines, QString::number(id));
        QVERIFY2(at >= 0 && lines[at].endsWith(reports::format::number(double(total) / 10000.0, pounds)),
                 qPrintable(lines.join(u'\n')));
    }
    const qsizetype grand = lineWith(lines, QStringLiteral("Grand Total"));
    QVERIFY2(grand >= 0, qPrintable(lines.join(u'\n')));
    // The whole line must be the sum: 1,550.00 + 3,234.50 prints "Grand Total £4,784.50".
    QCOMPARE(lines[grand], QStringLiteral("Grand Total ")
                               + reports::format::number(double(totals[800071] + totals[800072]) / 10000.0, pounds));
}

// One row per entry the reports window offers, named by its caption, so a new entry is covered
// without touching this test.
void TestReportsWindow::runLeavesSharedDatasetsAlone_data()
{
    QTest::addColumn<ReportChoice>("choice");
    for (const app::ReportEntry &entry : app::reportEntries())
        QTest::newRow(entry.caption) << entry.choice;
}

void TestReportsWindow::runLeavesSharedDatasetsAlone()
{
    QFETCH(ReportChoice, choice);
    Reporting r;
    QVERIFY(r.login());
    // The user stands on records other than the first ones...
    QVERIFY(r.ds("IBDSProduct").locate(QStringLiteral("PRODUCT_ID"), 800042));
    QVERIFY(r.ds("IBDSChangeRequest").locate(QStringLiteral("CR_ID"), 800071));
    QVERIFY(r.ds("IBDSProjectRole").locate(QStringLiteral("ROLE_ID"), 800022));
    QVERIFY(r.ds("IBDSRole").locate(QStringLiteral("ROLE_ID"), 800023));
    QVERIFY(r.ds("IBDSIssue").locate(QStringLiteral("ISSUE_ID"), 800052));
    // ...with a change typed into the active project and one into an issue,
    // neither posted.
    data::Dataset &project = r.ds("IBDSProject");
    data::Dataset &issues = r.ds("IBDSIssue");
    // The edits stay unposted so the run's effect on them can be seen: posted, cancelled or kept.
    project.edit();
    project.fieldByName(QStringLiteral("PRJ_NAME"))->setValue(QStringLiteral("Typed Name"));
    issues.edit();
    issues.fieldByName(QStringLiteral("ISSUE_DESCRIPTION"))->setValue(QStringLiteral("Typed words"));
    // Each dataset's name with the key field whose value identifies its current record.
    const std::vector<std::pair<const char *, const char *>> current{
        {"IBDSProject", "PRJ_ID"},        {"IBDSProduct", "PRODUCT_ID"},
        {"IBDSChangeRequest", "CR_ID"},   {"IBDSProjectRole", "ROLE_ID"},
        {"IBDSRole", "ROLE_ID"},          {"IBDSIssue", "ISSUE_ID"},
        {"IBDSRisk", "RISK_ID"},          {"IBDSQualityReview", "QR_ID"},
        {"IBDSProjectRolePerson", "PERSONNEL_ID"}, {"IBDSSkill", "SKILL_ID"}};
    std::vector<QVariant> before;
    for (const auto &[name, key] : current)
        before.push_back(keyOf(r.ds(name), key));

    const QString pdf = r.run(choice, QStringLiteral("alone"));
    QVERIFY(!pdf.isEmpty());

    for (size_t i = 0; i < current.size(); ++i)
        QVERIFY2(keyOf(r.ds(current[i].first), current[i].second) == before[i], current[i].first);
    QCOMPARE(project.state(), data::DataSetState::Edit);
    QCOMPARE(project.fieldByName(QStringLiteral("PRJ_NAME"))->asString(), QStringLiteral("Typed Name"));
    QCOMPARE(issues.state(), data::DataSetState::Edit);
    QVERIFY(issues.isModified());
    QCOMPARE(issues.fieldByName(QStringLiteral("ISSUE_DESCRIPTION"))->asString(), QStringLiteral("Typed words"));
    // The typed project change still counts as pending after the run.
    QVERIFY(r.world.module->pendingChanges(data::Group::Project));
    // What prints is what was posted, not what is being typed.
    const QString text = pdfprobe::text(pdf).simplified();
    QVERIFY(!text.contains(QStringLiteral("Typed")));
    // The database still holds Apollo, so the run did not post the typed name.
    QCOMPARE(committed(r.world, QStringLiteral("select PRJ_NAME from PROJECT where PRJ_ID = 800001")).toString(),
             QStringLiteral("Apollo"));
    // The unposted edits are dropped before the Reporting is destroyed.
    project.cancel();
    issues.cancel();
}

// Each row names a report and a line its frame prints even when the project has none of Apollo's
// records.
void TestReportsWindow::emptyProjectPrintsItsFrame_data()
{
    QTest::addColumn<ReportChoice>("choice");
    QTest::addColumn<QString>("heading");   // what the frame shows with no records
    QTest::newRow("Products") << ReportChoice::Products << "Status: Not Started";
    QTest::newRow("Risks") << ReportChoice::Risks << "Status: Not Started";
    QTest::newRow("Issues") << ReportChoice::Issues << "Issue No. Type Description";
    // With no change requests the grand total prints as zero.
    QTest::newRow("Change Requests") << ReportChoice::ChangeRequests << "Grand Total £0.00";
    QTest::newRow("Quality Reviews") << ReportChoice::QualityReviews << "QR No. Product";
    QTest::newRow("Project Roles") << ReportChoice::ProjectRoles << "Project: Borealis";
}

void TestReportsWindow::emptyProjectPrintsItsFrame()
{
    QFETCH(ReportChoice, choice);
    QFETCH(QString, heading);
    Reporting r;
    QVERIFY(r.login());
    // Borealis becomes the current project, and the report follows it.
    QVERIFY(r.ds("IBDSProject").locate(QStringLiteral("PRJ_ID"), key::Borealis));
    const QString pdf = r.run(choice, QStringLiteral("empty"));
    QVERIFY(!pdf.isEmpty());
    // An empty project is not a no-data case: no message and a single page.
    QCOMPARE(r.ui->noDataMessages(), 0);
    QCOMPARE(pdfprobe::pageCount(pdf), 1);
    const QString text = pdfprobe::text(pdf).simplified();
    for (const QString &expected : {QStringLiteral("Project: Borealis"), heading, QStringLiteral("Page 1 of 1")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    // None of Apollo's names or records may leak into Borealis's report.
    for (const QString &apollos : {QStringLiteral("Apollo"), QStringLiteral("Master Plan"), QStringLiteral("Supplier"),
                                   QStringLiteral("Slow build"), QStringLiteral("Faster build"), QStringLiteral("800081"),
                                   QStringLiteral("Role Description:")})
        QVERIFY2(!text.contains(apollos), qPrintable(text));
}

// With no project at all, Risks raises its no-data message while Issues and Active Project still
// print their frame.
void TestReportsWindow::noProject_data()
{
    QTest::addColumn<ReportChoice>("choice");
    QTest::addColumn<bool>("message");
    QTest::newRow("Risks: no data message") << ReportChoice::Risks << true;
    QTest::newRow("Issues: the frame") << ReportChoice::Issues << false;
    QTest::newRow("Active Project: the frame") << ReportChoice::ActiveProject << false;
}

void TestReportsWindow::noProject()
{
    QFETCH(ReportChoice, choice);
    QFETCH(bool, message);
    // This seed replaces the default, so neither the application seed nor Extra is loaded.
    Reporting r{QString::fromLatin1(NoProjects)};
    QVERIFY(r.login());
    QVERIFY(r.ds("IBDSProject").isEmpty());
    const QString pdf = r.run(choice, QStringLiteral("none"));
    QVERIFY(!pdf.isEmpty());
    // Exactly one message when the row expects it, none otherwise.
    QCOMPARE(r.ui->noDataMessages(), message ? 1 : 0);
    QCOMPARE(pdfprobe::pageCount(pdf), 1);
    const QString text = pdfprobe::text(pdf).simplified();
    // The no-data case still gives a one-page PDF, but one with no text on it.
    QCOMPARE(text.isEmpty(), message);
    if (!message)
        QVERIFY2(text.startsWith(QStringLiteral("Corvadel - ")) && text.contains(QStringLiteral("Page 1 of 1")),
                 qPrintable(text));
}

QTEST_MAIN(TestReportsWindow)
#include "tst_reportswindow.moc"
