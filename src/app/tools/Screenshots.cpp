// Takes pictures of the program's windows on a small made-up database: the
// splash, the login window, the main window on each of its nine panes, every
// editor window page by page with the first page of its record sheet, the
// invitation review window, the user windows and the about window, as PNG
// files in the folder given (default "screenshots"). The database is created for the run and dropped after.
//
//   corvadel-screenshots [folder]
//
// Runs on any platform plugin; scripts/screenshots runs it under Xvfb.

#include "admin/FrmSystemUser.h"
#include "admin/FrmSystemUserBrowse.h"
#include "admin/FrmUserPasswordAdmin.h"
#include "app/About/FrmAbout.h"
#include "app/Artwork.h"
#include "app/Login/FrmLogin.h"
#include "app/Main/FrmMain.h"
#include "app/Main/NavigationTree.h"
#include "app/MessagePrompt.h"
#include "app/Panes/ListPanes.h"
#include "app/Reports/FrmReports.h"
#include "app/Splash/SplashForm.h"
#include "app/Startup.h"
#include "controls/DataGrid.h"
#include "corvadel_config.h"
#include "data/DataModule.h"
#include "data/fb/Attachment.h"
#include "data/fb/Script.h"
#include "editor/FrmCalendar.h"
#include "editor/LookupDialog.h"
#include "editor/ModalWindow.h"
#include "editor/EditorWindow.h"
#include "records/ChangeRequest/FrmChangeRequest.h"
#include "records/Issue/FrmIssue.h"
#include "records/Personnel/FrmPersonnel.h"
#include "records/Product/FrmProduct.h"
#include "records/ProductType/FrmProductType.h"
#include "records/Project/FrmProject.h"
#include "records/ProjectRole/FrmProjectRole.h"
#include "records/QualityReview/FrmInvitation.h"
#include "records/QualityReview/FrmQualityReview.h"
#include "records/QualityReview/Invitation.h"
#include "records/Risk/FrmRisk.h"
#include "records/Role/FrmRole.h"
#include "records/Skill/FrmSkills.h"
#include "reports/DocumentPrinter.h"
#include "reports/RenderedDocument.h"
#include "reports/Sheet.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <QToolButton>

#include <cstdio>

using namespace corvadel;

namespace {

// Fixed keys above what the generator hands out for the starting reference
// data; the generator is moved past them at the end.
const char *const Seed = R"sql(
insert into PROJECT (PRJ_ID, PRJ_REF, PRJ_NAME, START_DATE, END_DATE, PRJ_STATUS, PRJ_CAP_BUDGET,
  PRJ_REV_BUDGET, PRJ_CAP_SPEND_TO_DATE, PRJ_REV_SPEND_TO_DATE)
  values (5001, 'FIN-0412', 'Ledger Consolidation', '2024-02-05', '2025-03-28', 'In Progress',
  180000, 42000, 96250.5, 18400);
insert into PROJECT (PRJ_ID, PRJ_REF, PRJ_NAME, START_DATE, END_DATE, PRJ_STATUS, PRJ_CAP_BUDGET,
  PRJ_REV_BUDGET, PRJ_CAP_SPEND_TO_DATE, PRJ_REV_SPEND_TO_DATE)
  values (5002, 'OPS-0077', 'Warehouse Scanner Rollout', '2024-06-17', null, 'Not Started',
  64000, 12000, 0, 0);
insert into PROJECT (PRJ_ID, PRJ_REF, PRJ_NAME, START_DATE, END_DATE, PRJ_STATUS)
  values (5003, 'HR-0019', 'Timesheet Portal', '2023-09-11', '2024-04-30', 'Completed');

insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME, INITIALS, APPOINTMENT,
  DEPARTMENT, TEL_NBR, MOBILE_NBR, FAX_NBR, PAGER_NBR, EMAIL_ADDR)
  values (5101, 'Ms Priya Raman', 'Ms', 'Priya', 'Raman', 'PR', 'Programme Manager', 'IT Services',
  '0161 496 0101', '07700 900101', '0161 496 0199', null, 'p.raman@example.org');
insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME, INITIALS, APPOINTMENT,
  DEPARTMENT, TEL_NBR, MOBILE_NBR, EMAIL_ADDR)
  values (5102, 'Mr Tomasz Wilk', 'Mr', 'Tomasz', 'Wilk', 'TW', 'Senior Developer', 'IT Services',
  '0161 496 0102', '07700 900102', 't.wilk@example.org');
insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME, INITIALS, APPOINTMENT,
  DEPARTMENT, TEL_NBR, EMAIL_ADDR)
  values (5103, 'Dr Helen Okafor', 'Dr', 'Helen', 'Okafor', 'HO', 'Finance Director', 'Finance',
  '0161 496 0103', 'h.okafor@example.org');
insert into PERSONNEL (PERSONNEL_ID, PERSON_NAME, TITLE, FORENAME_FIRST, SURNAME, INITIALS, APPOINTMENT,
  DEPARTMENT, TEL_NBR, PAGER_NBR, EMAIL_ADDR)
  values (5104, 'Mrs Ann Lister', 'Mrs', 'Ann', 'Lister', 'AL', 'Test Analyst', 'Quality',
  '0161 496 0104', '04459 1104', 'a.lister@example.org');

insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE)
  select 5001, ROLE_ID, 650 from ROLES where ROLE_DESCRIPTION = 'Project Manager';
insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE)
  select 5001, ROLE_ID, 480 from ROLES where ROLE_DESCRIPTION = 'Developer';
insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE)
  select 5001, ROLE_ID, 420.5 from ROLES where ROLE_DESCRIPTION = 'Tester';
insert into PROJECT_ROLE (PRJ_ID, ROLE_ID, DAILY_RATE)
  select 5001, ROLE_ID, 0 from ROLES where ROLE_DESCRIPTION = 'Project Executive';
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID, SCHEDULED_START_DATE, ACTUAL_START_DATE)
  select 5001, ROLE_ID, 5102, '2024-02-05', '2024-02-12' from ROLES where ROLE_DESCRIPTION = 'Developer';
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID, SCHEDULED_START_DATE, ACTUAL_START_DATE, END_DATE)
  select 5001, ROLE_ID, 5101, '2024-02-05', '2024-02-05', '2024-05-31' from ROLES where ROLE_DESCRIPTION = 'Developer';
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID, SCHEDULED_START_DATE)
  select 5001, ROLE_ID, 5101, '2024-02-05' from ROLES where ROLE_DESCRIPTION = 'Project Manager';
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID, SCHEDULED_START_DATE)
  select 5001, ROLE_ID, 5104, '2024-04-01' from ROLES where ROLE_DESCRIPTION = 'Tester';
insert into PROJECT_ROLE_PERSON (PRJ_ID, ROLE_ID, PERSONNEL_ID)
  select 5001, ROLE_ID, 5103 from ROLES where ROLE_DESCRIPTION = 'Project Executive';

insert into PRODUCT (PRODUCT_ID, PRODUCT_DESCRIPTION, PRODUCT_TYPE_ID, PRJ_ID, ROLE_ID, OWNER_PERSONNEL_ID, LOCATION)
  select 5201, 'Consolidation Business Case', PRODUCT_TYPE_ID, 5001,
    (select ROLE_ID from ROLES where ROLE_DESCRIPTION = 'Project Executive'), 5103, 'Finance share: /cases/ledger'
  from PRODUCT_TYPE where PRODUCT_TYPE_DESCRIPTION = 'Business Case';
insert into PRODUCT (PRODUCT_ID, PRODUCT_DESCRIPTION, PRODUCT_TYPE_ID, PRJ_ID, ROLE_ID, OWNER_PERSONNEL_ID, LOCATION)
  select 5202, 'Posting Engine Design', PRODUCT_TYPE_ID, 5001,
    (select ROLE_ID from ROLES where ROLE_DESCRIPTION = 'Developer'), 5102, 'docs/design/posting.odt'
  from PRODUCT_TYPE where PRODUCT_TYPE_DESCRIPTION = 'Design Document';
insert into PRODUCT (PRODUCT_ID, PRODUCT_DESCRIPTION, PRODUCT_TYPE_ID, PRJ_ID, ROLE_ID, OWNER_PERSONNEL_ID, LOCATION)
  select 5203, 'Month-end Test Plan', PRODUCT_TYPE_ID, 5001,
    (select ROLE_ID from ROLES where ROLE_DESCRIPTION = 'Tester'), 5104, 'docs/test/month-end.ods'
  from PRODUCT_TYPE where PRODUCT_TYPE_DESCRIPTION = 'Test Plan';

insert into ISSUE (ISSUE_ID, ISSUE_TYPE, ISSUE_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID,
  RAISED_BY_PERSONNEL_ID, OWNER_ROLE_ID, OWNER_PERSONNEL_ID, ISSUE_STATUS)
  select 5301, 'Issue', 'Old ledger export truncates account codes', '2024-03-14', 5001, ROLE_ID, 5102,
    ROLE_ID, 5102, 'Open' from ROLES where ROLE_DESCRIPTION = 'Developer';
insert into ISSUE (ISSUE_ID, ISSUE_TYPE, ISSUE_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID,
  RAISED_BY_PERSONNEL_ID, OWNER_ROLE_ID, OWNER_PERSONNEL_ID, ISSUE_STATUS)
  select 5302, 'Change Request', 'Add VAT summary to the month-end pack', '2024-04-02', 5001, ROLE_ID, 5101,
    ROLE_ID, 5101, 'Suspended' from ROLES where ROLE_DESCRIPTION = 'Project Manager';
insert into ISSUE (ISSUE_ID, ISSUE_TYPE, ISSUE_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID,
  RAISED_BY_PERSONNEL_ID, ISSUE_STATUS)
  select 5303, 'Query', 'Which cost centres close early in March?', '2024-04-19', 5001, ROLE_ID, 5104,
    'Closed' from ROLES where ROLE_DESCRIPTION = 'Tester';

insert into RISK (RISK_ID, RISK_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID,
  OWNER_ROLE_ID, OWNER_PERSONNEL_ID, RISK_STATUS)
  select 5401, 'Year-end freeze delays the cut-over', '2024-02-20', 5001, ROLE_ID, 5101, ROLE_ID, 5101, 'Open'
  from ROLES where ROLE_DESCRIPTION = 'Project Manager';
insert into RISK (RISK_ID, RISK_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID,
  OWNER_ROLE_ID, OWNER_PERSONNEL_ID, RISK_STATUS)
  select 5402, 'Key developer on leave during testing', '2024-03-01', 5001, ROLE_ID, 5101, ROLE_ID, 5102, 'Closed'
  from ROLES where ROLE_DESCRIPTION = 'Developer';

insert into CHANGE_REQUEST (CR_ID, CR_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID,
  PRIORITY, CR_STATUS, OWNER_ROLE_ID, OWNER_PERSONNEL_ID)
  select 5501, 'VAT summary page in month-end pack', '2024-04-05', 5001, ROLE_ID, 5101, 'Medium',
    'Awaiting Review', ROLE_ID, 5101 from ROLES where ROLE_DESCRIPTION = 'Project Manager';
insert into CHANGE_REQUEST (CR_ID, CR_DESCRIPTION, DATE_RAISED, PRJ_ID, RAISED_BY_ROLE_ID, RAISED_BY_PERSONNEL_ID,
  PRIORITY, CR_STATUS, OWNER_ROLE_ID, OWNER_PERSONNEL_ID)
  select 5502, 'Keep ten-digit account codes', '2024-03-18', 5001, ROLE_ID, 5102, 'High',
    'Approved', ROLE_ID, 5102 from ROLES where ROLE_DESCRIPTION = 'Developer';

insert into QUALITY_REVIEW (QR_ID, PRJ_ID, PRODUCT_ID, SCHEDULED_REVIEW_DATE, FACILITATED_BY_ROLE_ID,
  FACILITATED_BY_PERSONNEL_ID, VERSION_FOR_REVIEW, SIGNED_OFF_VERSION, SIGN_OFF_DATE, QR_STATUS, OWNER_ROLE_ID,
  OWNER_PERSONNEL_ID)
  select 5601, 5001, 5202, '2024-05-09', ROLE_ID, 5101, '0.3', '1.0', '2024-05-20', 'Signed Off', ROLE_ID, 5101
  from ROLES where ROLE_DESCRIPTION = 'Project Manager';
insert into QUALITY_REVIEW (QR_ID, PRJ_ID, PRODUCT_ID, SCHEDULED_REVIEW_DATE, FACILITATED_BY_ROLE_ID,
  FACILITATED_BY_PERSONNEL_ID, VERSION_FOR_REVIEW, QR_STATUS, OWNER_ROLE_ID, OWNER_PERSONNEL_ID)
  select 5602, 5001, 5203, '2024-06-13', ROLE_ID, 5104, '0.9', 'Scheduled', ROLE_ID, 5104
  from ROLES where ROLE_DESCRIPTION = 'Tester';
update QUALITY_REVIEW set MEETING_LOCATION = 'Room 4.12, Finance block' where QR_ID = 5602;
insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID,
  ACCEPTED_INVITATION_DATE, REVIEW_COMMENTS_RECEIVED_DATE, ATTENDED_REVIEW)
  select 5602, 5001, ROLE_ID, 5102, '2024-06-03', '2024-06-11', 'Yes' from ROLES where ROLE_DESCRIPTION = 'Developer';
insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID,
  ACCEPTED_INVITATION_DATE, ATTENDED_REVIEW)
  select 5602, 5001, ROLE_ID, 5103, '2024-06-04', 'No' from ROLES where ROLE_DESCRIPTION = 'Project Executive';
insert into QUALITY_REVIEW_INVOLVEMENT (QR_ID, PRJ_ID, INVOLVEMENT_ROLE_ID, INVOLVEMENT_PERSONNEL_ID)
  select 5602, 5001, ROLE_ID, 5101 from ROLES where ROLE_DESCRIPTION = 'Project Manager';

insert into SYSTEM_USER (USER_ID, USER_NAME, FORENAME_FIRST, FORENAME_SECOND, SURNAME, NBR_LOGINS,
  LAST_LOGIN_DATE, SYSTEMS_MANAGER) values (5701, 'PRAMAN', 'Priya', null, 'Raman', 41, '2024-06-14', 'Yes');
insert into SYSTEM_USER (USER_ID, USER_NAME, FORENAME_FIRST, FORENAME_SECOND, SURNAME, NBR_LOGINS,
  LAST_LOGIN_DATE, SYSTEMS_MANAGER) values (5702, 'DOKAFOR', 'Daniel', 'Chukwuemeka', 'Okafor', 7, '2024-06-12', 'No ');

alter sequence GEN_UNIQUE_ID restart with 10000;
)sql";

// Reads the whole file and decodes it as UTF-8. A file that cannot be opened throws
// std::runtime_error naming its path, which main reports before dropping the database.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// Walks through the windows as a user would, one step per turn of whatever
// event loop runs (the login and about windows run their own).
class Photographer : public QObject
{
public:
    // Starts stepping at once. The timer fires every 50 ms, and the 60-second deadline that step
    // checks counts from here, so the login and every picture must fit within it.
    Photographer(data::TDModBase &module, app::FrmMain &main, const QString &folder)
        : m_module(module), m_main(main), m_folder(folder)
    {
        connect(&m_tick, &QTimer::timeout, this, &Photographer::step);
        m_tick.start(50);
        m_deadline.start();
    }

    // The number of pictures, sheets and steps that went wrong; main adds one more when the event
    // loop ended with a non-zero code.
    int failures() const { return m_failures; }

private:
    // Grabs the widget as it is now and writes it as <folder>/<name>.png. A failed write is
    // counted and reported rather than thrown, so the run goes on.
    void save(QWidget *widget, const QString &name)
    {
        // Lets pending layout and paint work run first, so a page just switched to, or a window
        // just shown, is drawn before it is grabbed.
        QApplication::processEvents();
        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        if (!widget->grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ++m_failures;
            return;
        }
        // Each written file's path goes to standard output and each failure to standard error.
        std::printf("%s\n", qPrintable(path));
    }

    // A tab caption as part of a file name: "Budget", "Properties", ...
    static QString fileWord(QString caption)
    {
        // Drops the mnemonic ampersands and turns each run of other non-alphanumeric characters
        // into one underscore: "&Budget Details" becomes "Budget_Details", and "Notes && Links"
        // becomes "Notes_Links".
        caption.remove(QLatin1Char('&'));
        caption.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return caption;
    }

    // The sheet as a PDF file, and its first page as a picture beside it.
    void saveSheet(reports::Sheet &sheet, const QString &name)
    {
        // The sheet is rendered once; that one document gives both the PDF and the page count
        // printed at the end.
        const QString pdf = QDir(m_folder).filePath(name + QStringLiteral(".pdf"));
        const reports::RenderedDocument document = sheet.render();
        // A high-resolution PDF printer writes straight to <folder>/<name>.pdf; preparePrinter is
        // given the document before anything is printed.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        reports::preparePrinter(printer, document);
        // Any result other than Printed counts as a failure and leaves no picture.
        if (reports::printDocument(document, printer, 1, nullptr) != reports::PrintResult::Printed) {
            std::fprintf(stderr, "could not print %s\n", qPrintable(pdf));
            ++m_failures;
            return;
        }
        // The picture's path without its suffix. With -singlefile, pdftoppm writes exactly this
        // path plus ".png", so "20-FrmProject-sheet" gives "20-FrmProject-sheet.png" beside the
        // PDF.
        const QString png = QDir(m_folder).filePath(name);
        // Renders only the first page (-f 1 -l 1) at 60 dots per inch. A non-zero result,
        // including pdftoppm not starting or crashing, counts as a failure.
        if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                           QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png}) != 0) {
            std::fprintf(stderr, "could not turn %s into a picture\n", qPrintable(pdf));
            ++m_failures;
            return;
        }
        // The page count reported is the whole document's, though only page one became a picture.
        std::printf("%s (%d pages)\n", qPrintable(png + QStringLiteral(".png")), document.pageCount());
    }

    // Ends the run. The state goes to Done so any later tick does nothing, and
    // QApplication::exit(1) makes the event loop return 1, which main adds to the failures.
    void fail(const char *what)
    {
        std::fprintf(stderr, "screenshots: %s\n", what);
        ++m_failures;
        m_state = State::Done;
        QApplication::exit(1);
    }

    void step()
    {
        // Sixty seconds from construction for the whole walk. step is reached only from the timer,
        // so a long synchronous step is not cut short; the limit is checked on the next tick.
        if (m_deadline.elapsed() > 60000)
            return fail("timed out");
        // The modal window in front, if any, tells which stage the program is at; the timer keeps
        // ticking inside the login's and the about window's own event loops.
        QWidget *modal = QApplication::activeModalWidget();
        switch (m_state) {
        case State::Login:
            // Without a window manager nothing gives the main window the
            // focus that makes it active (and so opens the login).
            if (!modal && !m_main.isActiveWindow())
                m_main.activateWindow();
            // Nothing happens until the login is the modal window; earlier ticks only keep
            // activating the main window.
            if (auto *login = qobject_cast<app::FrmLogin *>(modal)) {
                // The state moves on before the click, so a tick run while the login closes never
                // types into it a second time.
                m_state = State::Panes;
                QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("EditUserName")), QStringLiteral("sysdba"));
                QTest::keyClicks(login->findChild<QLineEdit *>(QStringLiteral("EditPassword")),
                                 QString::fromUtf8(config::adminPassword));
                save(login, QStringLiteral("01-login"));
                // The login is grabbed with both fields filled, and only then is its Button1
                // clicked.
                login->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
            }
            break;
        case State::Panes:
            // Any modal window at this point, such as an error message, would block every later
            // picture, so the run stops.
            if (modal)
                return fail("a message box stood in the way after the login");
            // Waits across ticks until the main window reports a completed login.
            if (!m_main.isLoggedIn())
                break;
            // All the panes, editors, user windows and reports are photographed within this one
            // tick, since none needs a loop of its own. The state is set first so that later ticks
            // look for the about window.
            m_state = State::About;
            photographPanes();
            photographEditors();
            photographUserWindows();
            photographReports();
            // Opened from a turn of its own: a timer is not run again while
            // its handler is still running, and the about window's event
            // loop would otherwise run inside this one.
            QTimer::singleShot(0, &m_main, [this] {
                // Opens the about window, whose own event loop runs here until step accepts it in
                // the About state.
                m_main.findChild<QAction *>(QStringLiteral("MenuAboutCorvadel"))->trigger();
                // Reached only after the about window closes; this ends application.exec in main
                // with code 0.
                QApplication::quit();
            });
            break;
        case State::About:
            // Saves the about window once it is the modal one, then accepts it. Accepting ends the
            // window's event loop and lets the queued lambda go on to quit.
            if (auto *about = qobject_cast<app::FrmAbout *>(modal)) {
                m_state = State::Done;
                save(about, QStringLiteral("12-about"));
                about->accept();
            }
            break;
        case State::Done:
            break;
        }
    }

    // Clicks each pane's toolbar button from the pane table in order and grabs the whole main
    // window after each one, then adds the Active Project pane's second page.
    void photographPanes()
    {
        // The first project is the one with the most to show.
        for (int code = 0; code < app::PaneCount; ++code) {
            // Each entry gives the button's object name and the pane's name for the file.
            const app::PaneInfo &info = app::paneTable()[std::size_t(code)];
            m_main.findChild<QToolButton *>(QLatin1String(info.button))->click();
            // Pane code 2 gets its second role selected (row 1) when the grid has at least two
            // rows; with fewer, it is photographed as it comes.
            if (code == 2) {
                // A role with people in it, and the lower grid below it.
                auto *roles = m_main.findChild<controls::DataGrid *>(QStringLiteral("DBGridRoles"));
                if (roles && roles->model()->rowCount() > 1)
                    roles->selectRow(1);
            }
            // The file number is the pane code plus 2, zero-padded to two digits: code 0 gives
            // "02-main-<pane>", leaving 00 and 01 for the splash and the login.
            save(&m_main, QStringLiteral("%1-main-%2").arg(code + 2, 2, 10, QLatin1Char('0'))
                              .arg(QLatin1String(info.pane)));
        }
        // The Active Project pane's second page.
        m_main.findChild<QToolButton *>(QStringLiteral("ToolbarButtonActiveProject"))->click();
        m_main.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        save(&m_main, QStringLiteral("11-main-FrameActiveProject-Properties"));
        // Set back to the first page so the shots taken after this see the pane as it opens.
        m_main.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    }

    // Every editor window on the first project's records: each page of its
    // page control, then the first page of its record sheet.
    struct EditorShot
    {
        // The file-name part after the number.
        const char *name;
        // Builds the window on the module with the given parent.
        editor::WindowFactory make;
    };

    // Built once, on the first call. The order here fixes the numbers 20 to 30 in the file names.
    static const std::vector<EditorShot> &editorShots()
    {
        static const std::vector<EditorShot> shots = {
            {"FrmProject", editor::factoryOf<records::FrmProject>()},
            {"FrmSkills", editor::factoryOf<records::FrmSkills>()},
            {"FrmRole", editor::factoryOf<records::FrmRole>()},
            {"FrmProductType", editor::factoryOf<records::FrmProductType>()},
            {"FrmPersonnel", editor::factoryOf<records::FrmPersonnel>()},
            {"FrmProjectRole", editor::factoryOf<records::FrmProjectRole>()},
            {"FrmProduct", editor::factoryOf<records::FrmProduct>()},
            {"FrmIssue", editor::factoryOf<records::FrmIssue>()},
            {"FrmRisk", editor::factoryOf<records::FrmRisk>()},
            {"FrmChangeRequest", editor::factoryOf<records::FrmChangeRequest>()},
            {"FrmQualityReview", editor::factoryOf<records::FrmQualityReview>()},
        };
        return shots;
    }

    void photographEditors()
    {
        // The Projects pane is brought to the front before any editor window is built.
        m_main.findChild<QToolButton *>(QStringLiteral("ToolbarButtonProjects"))->click();
        int number = 20;
        for (const EditorShot &shot : editorShots()) {
            const QString prefix = QStringLiteral("%1-%2").arg(number++).arg(QLatin1String(shot.name));
            // Each window is owned here and destroyed at the end of its iteration, after it has
            // been hidden.
            std::unique_ptr<QDialog> window = shot.make(m_module, &m_main);
            window->show();
            // A window with a PageControl1 is photographed once per page, named by page number and
            // tab caption, as in "20-FrmProject-1-Budget". A window without one gives a single
            // "<number>-<name>" picture.
            if (auto *pages = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))) {
                for (int page = 0; page < pages->count(); ++page) {
                    pages->setCurrentIndex(page);
                    save(window.get(), QStringLiteral("%1-%2-%3").arg(prefix).arg(page + 1)
                                           .arg(fileWord(pages->tabText(page))));
                }
                // Back to the first page before the sheet is made.
                pages->setCurrentIndex(0);
            } else {
                save(window.get(), prefix);
            }
            // Only EditorWindow descendants that have a sheet add "<prefix>-sheet.pdf" and a
            // picture of its first page.
            if (auto *editorWindow = qobject_cast<editor::EditorWindow *>(window.get()); editorWindow && editorWindow->sheet())
                saveSheet(*editorWindow->sheet(), prefix + QStringLiteral("-sheet"));
            // Hidden, not closed: closing would ask about the group's changes.
            window->hide();
        }
        // The invitation to the current review's reviewers, as the user
        // checks it before it goes out.
        {
            // The message is built from the current rows of the quality review and involvement
            // data sets, as they stand after the editor windows.
            const mail::MailMessage message =
                records::prepareInvitation(*m_module.dataSet(QStringLiteral("IBDSQualityReview")),
                                           *m_module.dataSet(QStringLiteral("IBDSQualityReviewInvolvement")));
            // Given the Sendmail route, the window is only shown and grabbed, then destroyed as
            // the block ends.
            records::FrmInvitation invitation(message, mail::Route::Sendmail, &m_main);
            invitation.show();
            save(&invitation, QStringLiteral("42-FrmInvitation"));
        }
        // The calendar and the lookup take 40 and 41 and the invitation 42, whatever order they
        // are made in.
        editor::FrmCalendar picker(&m_main);
        picker.show();
        save(&picker, QStringLiteral("40-FrmCalendar"));
        picker.hide();
        // A lookup on the DSSkill data source by its SKILL_DESCRIPTION field, with the title and
        // prompt given here.
        editor::LookupDialog lookup(m_module.dataSource(QStringLiteral("DSSkill")), QStringLiteral("SKILL_DESCRIPTION"),
                                    QStringLiteral("Skills Lookup"), QStringLiteral("Select Skill for Person"), &m_main);
        lookup.show();
        save(&lookup, QStringLiteral("41-LookupDialog"));
        lookup.hide();
    }

    // The user windows, shown without their event loops of their own.
    void photographUserWindows()
    {
        {
            // Each window lives in its own block, so it is destroyed before the next one is built.
            admin::FrmSystemUserBrowse browse(m_module, &m_main);
            browse.show();
            save(&browse, QStringLiteral("13-system-user-browse"));
        }
        {
            admin::FrmSystemUser user(m_module, &m_main);
            user.show();
            save(&user, QStringLiteral("14-system-user"));
            // The second page (index 1) gives the properties picture.
            user.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
            save(&user, QStringLiteral("15-system-user-properties"));
        }
        {
            admin::FrmUserPasswordAdmin password(m_module, &m_main);
            password.show();
            save(&password, QStringLiteral("16-user-password-admin"));
        }
    }

    // The reports window, and the first page of each of its reports on the
    // first project.
    void photographReports()
    {
        // The reports window is grabbed once; the reports themselves are built straight from the
        // module, not through the window.
        app::FrmReports window(m_module, &m_main);
        window.show();
        save(&window, QStringLiteral("50-FrmReports"));
        int number = 51;
        // Numbered from 51 in the order reportEntries gives. Each name is the entry's object name
        // with its first five characters dropped.
        for (const app::ReportEntry &entry : app::reportEntries()) {
            // A report is built for the choice each entry carries and freed when the iteration
            // ends.
            const std::unique_ptr<app::Report> report = app::buildReport(m_module, entry.choice);
            saveSheet(report->sheet(), QStringLiteral("%1-report-%2")
                                           .arg(number++)
                                           .arg(QString::fromUtf8(entry.objectName).mid(5)));
        }
        window.hide();
    }

    // The stages in the order step moves through them; fail can also reach Done early.
    enum class State { Login, Panes, About, Done };

    // The data module and the main window belong to main and outlive this object.
    data::TDModBase &m_module;
    app::FrmMain &m_main;
    QString m_folder;
    // Drives step; it stops when this object is destroyed at the end of main's inner block.
    QTimer m_tick;
    // Started in the constructor; step compares its elapsed milliseconds with the 60-second limit.
    QElapsedTimer m_deadline;
    State m_state = State::Login;
    // Counted by save, saveSheet and fail.
    int m_failures = 0;
};

} // namespace

// Creates a throwaway database, fills it from the schema file and the seed, photographs the
// program on it and drops it again. Returns 0 only when nothing failed and the event loop ended
// with 0.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The first argument after the program name, or "screenshots" when there is none.
    const QString folder = application.arguments().value(1, QStringLiteral("screenshots"));
    // mkpath creates any missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    app::applyApplicationIdentity();

    const QString admin = QString::fromUtf8(config::adminUser);
    const QString password = QString::fromUtf8(config::adminPassword);
    // The database file is named by the process id on the configured server, so runs at the same
    // time do not collide; each run creates and drops its own.
    const QString database = QStringLiteral("%1:/tmp/corvadel-screenshots-%2.fdb")
                                 .arg(QString::fromUtf8(config::server))
                                 .arg(QCoreApplication::applicationPid());
    int failures = 0;
    try {
        // Created fresh with the admin account. If creation fails, nothing below runs, and the
        // outer catch attempts a drop whose own error is ignored.
        fb::Attachment creator = fb::Attachment::create(database, admin, password, 8192, false);
        try {
            fb::executeScript(creator, readFile(QStringLiteral(CORVADEL_SCHEMA_FILE)));
            fb::executeScript(creator, QString::fromUtf8(Seed));
            // The creating connection is closed before the data module opens its own.
            creator.detach();
        } catch (...) {
            // A half-filled database is dropped through the connection still open. The error then
            // goes on to the outer catch, whose second drop attempt fails quietly.
            creator.dropDatabase();
            throw;
        }

        {
            // The splash lives only in this block, so it is gone before the main window is built.
            app::SplashForm splash;
            splash.showNow();
            splash.grab().save(QDir(folder).filePath(QStringLiteral("00-splash.png")));
            std::printf("%s\n", qPrintable(QDir(folder).filePath(QStringLiteral("00-splash.png"))));
        }

        {
            app::MessagePrompt prompt;
            // The module opens on the new database with the admin account. The prompt it is given
            // is declared first so that it outlives the module.
            data::TDModBase module({database, admin, password, QString::fromUtf8(config::server)}, prompt);
            app::addDataSets(module);
            // A fixed size, so every picture of the main window has the same dimensions.
            app::FrmMain main(module);
            main.resize(1180, 720);
            // Made before show, so its timer is already running when the main window appears and
            // the login opens.
            Photographer photographer(module, main, folder);
            main.show();
            // Runs until the about lambda's quit, or fail's exit, ends the loop.
            const int code = application.exec();
            // The block then ends, destroying the photographer, main window, module and prompt in
            // that order, so the module's connection is closed before the database is dropped.
            failures = photographer.failures() + (code != 0);
        }
        fb::Attachment::attach(database, admin, password).dropDatabase();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "screenshots: %s\n", error.what());
        try {
            // Cleanup after any error. If the database was never made or is already gone, the
            // drop's own exception is swallowed and the exit code stays 1.
            fb::Attachment::attach(database, admin, password).dropDatabase();
        } catch (const std::exception &) {
        }
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
