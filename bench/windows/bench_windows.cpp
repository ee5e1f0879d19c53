// B7 open a window, B8 lookup type-ahead, B9 save: the editor windows on the
// 1,000-issue and the 100,000-issue database, each in the main window after
// a login through its own login window, on the offscreen platform.
//
// B7: from the double-click on the first row of the Issues pane until
//     FrmIssue has painted on that issue (its rich-text page decoded and
//     shown), and the same from the Change Requests pane to FrmChangeRequest
//     on a change request with 20 lines (the bench tops the newest change
//     request of the large project up to 20 lines once; they stay).
// B8: the issue lookup (the Change Request window's "Issue Lookup" over the
//     shared issue list) and the personnel lookup over the 5,000 people: the
//     whole description of the oldest issue (the last row of the list), or
//     the name of the last person, typed key by key into a freshly opened
//     list; each keystroke timed until the grid has painted.
// B9: one field of the current issue changed and saved in FrmIssue (post,
//     re-read, commit-retaining) against the same three steps as prepared
//     statements on the client library's API, alternating save by save.
//
// B10: the issue sheet with a long rich-text description, laid out and
//     printed to PDF at 30, 50 and 100 pages.
//
// Best of --reps for B7, every keystroke for B8, the median for B9, the best
// of three for B10. "--only B9" runs one of them.

#include "app/Main/FrmMain.h"
#include "controls/DataGrid.h"
#include "data/DataModule.h"
#include "data/fb/Attachment.h"
#include "data/fb/Script.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "editor/LookupDialog.h"
#include "listpane/IssuePane.h"
#include "records/Issue/FrmIssue.h"
#include "reports/DocumentPrinter.h"
#include "reports/RenderedDocument.h"
#include "reports/Sheet.h"
#include "support/BenchModule.h"
#include "support/BenchSupport.h"
#include "support/RawStatement.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <stdexcept>

using namespace corvadel;
using namespace corvadel::bench;

namespace {

constexpr int ChangeRequestLines = 20;

// Gives the newest change request of the large project (the first row of
// the Change Requests pane) related issues until it has 20 lines in all.
void topUpChangeRequest(const QString &database)
{
    fb::Attachment db = fb::Attachment::attach(database, adminUser(), adminPassword());
    fb::executeScript(db, QStringLiteral(R"(
set term ^ ;
execute block as
  declare P integer;
  declare C integer;
  declare N integer;
  declare I integer;
begin
  select PRJ_ID from PROJECT where PRJ_NAME = '%1' into :P;
  select max(CR_ID) from CHANGE_REQUEST where PRJ_ID = :P into :C;
  select (select count(*) from CHANGE_REQUEST_ISSUE where CR_ID = :C)
       + (select count(*) from CHANGE_REQUEST_PRODUCT where CR_ID = :C)
       + (select count(*) from CHANGE_REQUEST_RESOURCE where CR_ID = :C) from RDB$DATABASE into :N;
  for select ISSUE_ID from ISSUE where PRJ_ID = :P and ISSUE_NBR <= 100
      and ISSUE_ID not in (select ISSUE_ID from CHANGE_REQUEST_ISSUE where CR_ID = :C)
      order by ISSUE_NBR into :I do
  begin
    if (N >= %2) then leave;
    insert into CHANGE_REQUEST_ISSUE (CR_ID, ISSUE_ID) values (:C, :I);
    N = N + 1;
  end
end^
set term ; ^
commit;
)")
                                 .arg(largeProjectName())
                                 .arg(ChangeRequestLines));
}

// One text of the large project, read straight from the database.
QString textOf(const QString &database, const QString &sql)
{
    fb::Attachment db = fb::Attachment::attach(database, adminUser(), adminPassword());
    fb::Transaction tx(db, fb::TransactionOptions::readCommittedNoWait());
    tx.start();
    QString text;
    {
        fb::Statement statement(db, tx, sql);
        if (statement.hasParameter(QStringLiteral("NAME")))
            statement.setValue(QStringLiteral("NAME"), largeProjectName());
        statement.openCursor(tx);
        if (!statement.fetch())
            throw std::runtime_error("no row for " + sql.toStdString());
        text = statement.value(0).toString();
    }
    tx.commit();
    return text;
}

// Notes when a window of the given name has painted, then closes it.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(const QString &window) : m_name(window) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

    void start() { m_watch.restart(); m_ms = -1; m_seen = false; }
    double milliseconds() const { return m_ms; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_seen || !watched->isWidgetType())
            return false;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (window->objectName() != m_name)
            return false;
        m_seen = true;
        // The whole window is painted in this same pass; the timer runs when
        // the pass is over.
        QPointer<QWidget> shown = window;
        QTimer::singleShot(0, this, [this, shown] {
            m_ms = m_watch.milliseconds();
            if (shown)
                shown->close();
        });
        return false;
    }

private:
    QString m_name;
    Stopwatch m_watch;
    double m_ms = -1;
    bool m_seen = false;
};

struct Client
{
    QString database;
    std::unique_ptr<BenchModule> bench;
    std::unique_ptr<IssuePane> pane;
    Samples openIssue;
    Samples openChangeRequest;
    Samples issueKeys;
    Samples personKeys;
    double sheet50 = 0;
};

// Double-clicks the first row of a pane and waits for its window.
double openFromPane(Client &client, const char *pane, const char *grid, const QString &window)
{
    QTableView *view = client.pane->showPane(pane, grid);
    QCoreApplication::processEvents();
    const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
    FirstPaint painted(window);
    painted.start();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    Stopwatch limit;
    while (painted.milliseconds() < 0) {
        QCoreApplication::processEvents();
        if (limit.seconds() > 60)
            throw std::runtime_error(window.toStdString() + " did not open within 60 s");
    }
    // Whatever the closing left to do.
    QCoreApplication::processEvents();
    if (QApplication::activeModalWidget())
        throw std::runtime_error(window.toStdString() + " did not close");
    return painted.milliseconds();
}

// Types the text key by key into a lookup over a freshly opened list.
void typeIntoLookup(Client &client, const QString &dataSet, const QString &source, const QString &column,
                    const QString &text, Samples &keys)
{
    data::Dataset &list = client.bench->dataSet(dataSet);
    list.close();
    list.open();
    editor::LookupDialog dialog(client.bench->module().dataSource(source), column, QStringLiteral("Lookup"),
                                QStringLiteral("Search"), &client.pane->main());
    dialog.show();
    QCoreApplication::processEvents();
    for (const QChar c : text) {
        Stopwatch watch;
        QTest::keyClicks(dialog.searchBox(), QString(c));
        QCoreApplication::processEvents();
        keys.add(watch.milliseconds());
    }
    const QString found = list.fieldByName(column)->asString();
    if (found.compare(text, Qt::CaseInsensitive) != 0)
        throw std::runtime_error("the lookup stopped on " + found.toStdString() + " instead of "
                                 + text.toStdString());
}

void reportKeys(const QString &name, const Samples &small, const Samples &large)
{
    report(name + QStringLiteral(".keys"), double(large.size()), QStringLiteral("keys"));
    report(name + QStringLiteral(".1k.median"), small.median(), QStringLiteral("ms"));
    report(name + QStringLiteral(".1k.max"), small.percentile(100), QStringLiteral("ms"));
    report(name + QStringLiteral(".100k.median"), large.median(), QStringLiteral("ms"));
    report(name + QStringLiteral(".100k.max"), large.percentile(100), QStringLiteral("ms"));
    report(name + QStringLiteral(".ratio.median_100k_1k"), large.median() / small.median(), QStringLiteral("x"));
}

// B9: the window's save against the three steps on prepared statements.
void measureSave(Client &client, int saves)
{
    data::TDModBase &module = client.bench->module();
    client.pane->showPane("FrameIssueList", "DBGridIssues");
    data::Dataset &issues = client.bench->issues();
    issues.first();
    const int issueId = issues.fieldByName(QStringLiteral("ISSUE_ID"))->asInteger();
    const QString original = issues.fieldByName(QStringLiteral("ISSUE_DESCRIPTION"))->asString();

    records::FrmIssue window(module, &client.pane->main());
    window.show();
    QCoreApplication::processEvents();
    auto *description = window.findChild<QLineEdit *>(QStringLiteral("DBEditISSUE_DESCRIPTION"));
    auto *save = window.findChild<QToolButton *>(QStringLiteral("ToolbarButton972"));
    if (!description || !save)
        throw std::logic_error("FrmIssue lacks its description field or its Save button");

    fb::Attachment rawDb = fb::Attachment::attach(client.database, adminUser(), adminPassword());
    fb::Transaction rawTx(rawDb, fb::TransactionOptions::readCommittedNoWait());
    rawTx.start();
    const auto &sql = issues.statements();
    RawStatement update(rawDb, rawTx, QStringLiteral("update ISSUE set ISSUE_DESCRIPTION = :ISSUE_DESCRIPTION "
                                                     "where ISSUE_ID = :ISSUE_ID"));
    RawStatement reread(rawDb, rawTx, sql.refresh);
    // The raw peer edits another issue of the same project, so that neither
    // waits for the other's lock.
    issues.next();
    const int rawIssueId = issues.fieldByName(QStringLiteral("ISSUE_ID"))->asInteger();
    const QString rawOriginal = issues.fieldByName(QStringLiteral("ISSUE_DESCRIPTION"))->asString();
    issues.first();

    Samples ours;
    Samples raw;
    for (int i = 0; i < saves; ++i) {
        const QString text = original.left(60) + QStringLiteral(" #%1").arg(i);
        description->setFocus();
        description->selectAll();
        QTest::keyClicks(description, text.right(3));
        Stopwatch watch;
        save->click();
        ours.add(watch.milliseconds());
        if (issues.isEditing() || issues.fieldByName(QStringLiteral("ISSUE_ID"))->asInteger() != issueId)
            throw std::runtime_error("the save left the issue in edit or moved away from it");

        watch.restart();
        update.setText(QStringLiteral("ISSUE_DESCRIPTION"), text.toUtf8());
        update.setInteger(QStringLiteral("ISSUE_ID"), rawIssueId);
        update.execute();
        reread.setInteger(QStringLiteral("ISSUE_ID"), rawIssueId);
        reread.open();
        while (reread.fetch()) {
        }
        reread.close();
        rawTx.commitRetaining();
        raw.add(watch.milliseconds());
    }
    // Both issues get their description back.
    description->selectAll();
    QTest::keyClicks(description, original);
    save->click();
    update.setText(QStringLiteral("ISSUE_DESCRIPTION"), rawOriginal.toUtf8());
    update.setInteger(QStringLiteral("ISSUE_ID"), rawIssueId);
    update.execute();
    rawTx.commit();
    window.hide();

    report(QStringLiteral("B9.saves"), saves, QStringLiteral("saves"));
    report(QStringLiteral("B9.ours.median"), ours.median(), QStringLiteral("ms"));
    report(QStringLiteral("B9.ours.p95"), ours.percentile(95), QStringLiteral("ms"));
    report(QStringLiteral("B9.raw.median"), raw.median(), QStringLiteral("ms"));
    report(QStringLiteral("B9.raw.p95"), raw.percentile(95), QStringLiteral("ms"));
    report(QStringLiteral("B9.ratio.median_ours_raw"), ours.median() / raw.median(), QStringLiteral("x"));
}

// A rich-text description of the given number of paragraphs, each a few
// lines long, some words bold.
QByteArray longDescription(int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int i = 1; i <= paragraphs; ++i) {
        rtf += "\\b Finding " + QByteArray::number(i) + ".\\b0  The signalling interface at the depot "
               "throat drops its heartbeat when the interlocking is under load; the supplier's logs show the "
               "watchdog restarting the link after two seconds, which the timetable cannot absorb at peak. "
               "Mitigation agreed at the design review: a second link and a longer grace period.\\par ";
    }
    return rtf + "}";
}

// B10: the issue sheet of FrmIssue with a long description (posted, not
// saved: the sheet query reads the Project transaction, which sees it),
// laid out and printed to a PDF file; 30, 50 and 100 pages.
void measureSheets(Client &client, int reps)
{
    data::TDModBase &module = client.bench->module();
    client.pane->showPane("FrameIssueList", "DBGridIssues");
    data::Dataset &issues = client.bench->issues();
    issues.first();
    records::FrmIssue window(module, &client.pane->main());
    reports::Sheet *sheet = window.sheet();
    if (!sheet)
        throw std::logic_error("FrmIssue has no sheet");
    const auto describe = [&](int paragraphs) {
        issues.edit();
        issues.fieldByName(QStringLiteral("ISSUE_DETAILED_DESCRIPTION"))->setValue(longDescription(paragraphs));
        issues.post();
        return sheet->render().pageCount();
    };
    // Paragraphs per page, from a first try.
    const int probe = 200;
    const double perPage = double(probe) / describe(probe);
    QTemporaryDir dir;
    for (const int wanted : {30, 50, 100}) {
        int paragraphs = int(perPage * wanted);
        int pages = describe(paragraphs);
        for (int attempt = 0; attempt < 4 && pages != wanted; ++attempt)
            pages = describe(paragraphs += int((wanted - pages) * perPage) + (pages < wanted ? 1 : -1));
        Samples layout;
        Samples print;
        for (int rep = 0; rep < reps; ++rep) {
            Stopwatch watch;
            const reports::RenderedDocument document = sheet->render();
            layout.add(watch.milliseconds());
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("issue-%1.pdf").arg(wanted)));
            reports::preparePrinter(printer, document);
            watch.restart();
            if (reports::printDocument(document, printer, 1, nullptr) != reports::PrintResult::Printed)
                throw std::runtime_error("the issue sheet did not print");
            print.add(watch.milliseconds());
        }
        const QString prefix = QStringLiteral("B10.issue_sheet.p%1.").arg(wanted);
        report(prefix + QStringLiteral("pages"), pages, QStringLiteral("pages"));
        report(prefix + QStringLiteral("layout"), layout.best(), QStringLiteral("ms"));
        report(prefix + QStringLiteral("pdf"), print.best(), QStringLiteral("ms"));
        report(prefix + QStringLiteral("total"), layout.best() + print.best(), QStringLiteral("ms"));
        if (wanted == 50)
            client.sheet50 = layout.best() + print.best();
        if (wanted == 100)
            report(QStringLiteral("B10.ratio.pages_100_50"), (layout.best() + print.best()) / client.sheet50,
                   QStringLiteral("x"));
    }
    module.cancelGroup(data::Group::Project);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int reps = repetitions(args, 7);
    // "--only B9" runs that one (for a profiler); every one by default.
    const QString only = option(args, QStringLiteral("only"), QString());
    const auto runs = [&](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    Client clients[2];
    clients[0].database = option(args, QStringLiteral("small"), benchDatabase(SmallIssueCount));
    clients[1].database = option(args, QStringLiteral("large"), benchDatabase(LargeIssueCount));

    try {
        for (Client &c : clients) {
            topUpChangeRequest(c.database);
            c.bench = std::make_unique<BenchModule>(c.database);
            c.pane = std::make_unique<IssuePane>(*c.bench);
        }

        // B7: the windows opened from their panes, the databases alternating.
        for (int rep = 0; rep < reps && runs("B7"); ++rep) {
            for (Client &c : clients) {
                c.openIssue.add(openFromPane(c, "FrameIssueList", "DBGridIssues", QStringLiteral("FrmIssue")));
                c.openChangeRequest.add(openFromPane(c, "FrameChangeRequests", "DBGridChangeRequests",
                                                     QStringLiteral("FrmChangeRequest")));
            }
        }
        if (runs("B7")) {
            const int lines = textOf(clients[1].database, QStringLiteral(
                "select (select count(*) from CHANGE_REQUEST_ISSUE where CR_ID = C.CR_ID) "
                "+ (select count(*) from CHANGE_REQUEST_PRODUCT where CR_ID = C.CR_ID) "
                "+ (select count(*) from CHANGE_REQUEST_RESOURCE where CR_ID = C.CR_ID) "
                "from CHANGE_REQUEST C where C.CR_ID = (select max(CR_ID) from CHANGE_REQUEST "
                "where PRJ_ID = (select PRJ_ID from PROJECT where PRJ_NAME = :NAME))")).toInt();
            report(QStringLiteral("B7.issue.1k"), clients[0].openIssue.best(), QStringLiteral("ms"));
            report(QStringLiteral("B7.issue.100k"), clients[1].openIssue.best(), QStringLiteral("ms"));
            report(QStringLiteral("B7.ratio.issue_100k_1k"), clients[1].openIssue.best() / clients[0].openIssue.best(),
                   QStringLiteral("x"));
            report(QStringLiteral("B7.change_request_lines"), lines, QStringLiteral("lines"));
            report(QStringLiteral("B7.change_request.1k"), clients[0].openChangeRequest.best(), QStringLiteral("ms"));
            report(QStringLiteral("B7.change_request.100k"), clients[1].openChangeRequest.best(), QStringLiteral("ms"));
            report(QStringLiteral("B7.ratio.change_request_100k_1k"),
                   clients[1].openChangeRequest.best() / clients[0].openChangeRequest.best(), QStringLiteral("x"));
        }

        // B8: the oldest issue of the large project is the last row of its
        // list; the last person in the register's order likewise.
        for (Client &c : clients) {
            if (!runs("B8"))
                break;
            const QString oldest = textOf(c.database, QStringLiteral(
                "select ISSUE_DESCRIPTION from ISSUE where ISSUE_NBR = 1 "
                "and PRJ_ID = (select PRJ_ID from PROJECT where PRJ_NAME = :NAME)"));
            typeIntoLookup(c, QStringLiteral("IBDSIssue"), QStringLiteral("DSIssue"),
                           QStringLiteral("ISSUE_DESCRIPTION"), oldest, c.issueKeys);
            data::Dataset &people = c.bench->dataSet(QStringLiteral("IBDSPersonnel"));
            people.last();
            const QString last = people.fieldByName(QStringLiteral("PERSON_NAME"))->asString();
            typeIntoLookup(c, QStringLiteral("IBDSPersonnel"), QStringLiteral("DSPersonnel"),
                           QStringLiteral("PERSON_NAME"), last, c.personKeys);
        }
        if (runs("B8")) {
            reportKeys(QStringLiteral("B8.issue"), clients[0].issueKeys, clients[1].issueKeys);
            reportKeys(QStringLiteral("B8.person"), clients[0].personKeys, clients[1].personKeys);
        }

        // B9 on the large project.
        if (runs("B9"))
            measureSave(clients[1], reps * 30);
        if (runs("B10"))
            measureSheets(clients[1], 3);
    } catch (const std::exception &error) {
        note(QStringLiteral("bench_windows: %1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    return 0;
}
