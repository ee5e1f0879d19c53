// The editor-window frame on the project window, opened over a real database
// after a real login: the close prompt, the typing rules of its fields, the
// shared edit actions, the date picker, and how the main window opens it.

#include "EditorWorld.h"

#include "app/Editors/EditorWindows.h"
#include "controls/DBComboBox.h"
#include "controls/StatePane.h"
#include "data/Errors.h"
#include "editor/EditActions.h"
#include "editor/PickedDate.h"
#include "records/Project/FrmProject.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QStatusBar>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;
using records::FrmProject;

// Qt Test runs each private slot as a test. A slot with a `_data` companion runs once per row of
// that table, and the slot reads the row's columns by name with QFETCH.
class TestEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, so the macro's check covers all tests in the class.
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }

    void closePrompt_data();
    void closePrompt();
    void textFieldStopsAtTheFieldSize_data();
    void textFieldStopsAtTheFieldSize();
    void remainingSpendFollowsTheTypedFigure();
    void editActionsFollowTheFocusedControl();
    void datePicker_data();
    void datePicker();
    void newMenuOpensTheWindowOnANewRecord();
    void failingWindowLeavesNoRowInInsert();
    void navigatingChangesTheActiveProjectBehindTheWindow();
    void keyboardAloneWalksTheTypingOrder();
    void everyControlHasAnAccessibleName();
};

namespace {

// `window` is declared after `world`, so it is destroyed first, while the module and main window
// it was built with still exist.
struct Opened
{
    AppWorld world;
    std::unique_ptr<FrmProject> window;

    // Returns false at the first step that fails. Callers wrap it in QVERIFY, so a failed login or
    // a window that never appears fails the test instead of being used.
    bool open()
    {
        if (!world.showAndLogin())
            return false;
        window = std::make_unique<FrmProject>(*world.module, world.main.get());
        window->show();
        // Waits until the window is exposed, so later focus changes and clicks reach a mapped
        // window.
        return QTest::qWaitForWindowExposed(window.get());
    }
    // Looks the line edit up by object name, "DBEdit" plus the field. For example, "PRJ_NAME"
    // gives "DBEditPRJ_NAME", the name that also appears in the typing-order test.
    QLineEdit *edit(const char *field) const
    {
        return named<QLineEdit>(window.get(), QStringLiteral("DBEdit") + QLatin1String(field));
    }
};

} // namespace

// Each row pairs what was done before closing with what must follow: whether the question
// appeared, whether the window hid, the dataset state and the stored name. An empty answer means
// no reply is queued.
void TestEditorWindow::closePrompt_data()
{
    QTest::addColumn<QString>("change");    // what the user did before closing
    QTest::addColumn<QString>("answer");    // the button pressed in the question, if asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<int>("stateAfter");

    // States are kept as int because the column is int; `closePrompt` compares
    // `int(project.state())` against them.
    const int browse = int(DataSetState::Browse);
    const int edit = int(DataSetState::Edit);
    QTest::newRow("browsing only") << "none" << "" << false << true << "Apollo" << browse;
    // Cancel must leave the window open, the dataset in Edit and the typed text in the field,
    // while the stored name stays "Apollo".
    QTest::newRow("typed, Cancel keeps window and edit") << "typed" << "Cancel" << true << false << "Apollo" << edit;
    QTest::newRow("typed, Yes saves") << "typed" << "Yes" << true << true << "Apollo II" << browse;
    QTest::newRow("typed, No cancels the group") << "typed" << "No" << true << true << "Apollo" << browse;
    QTest::newRow("saved, then closed") << "saved" << "" << false << true << "Apollo II" << browse;
    // Only the issue dataset is touched here, yet the question is still asked. Answering No leaves
    // both the project name and the issue description unstored.
    QTest::newRow("another window of the group") << "other" << "No" << true << true << "Apollo" << browse;
}

void TestEditorWindow::closePrompt()
{
    QFETCH(QString, change);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(QString, storedName);
    QFETCH(int, stateAfter);

    Opened o;
    QVERIFY(o.open());
    data::Dataset &project = o.world.ds(QStringLiteral("IBDSProject"));
    // Every row's expected stored name is measured against this starting value, so the test first
    // checks that the current project is "Apollo".
    QCOMPARE(project.fieldByName(QStringLiteral("PRJ_NAME"))->asString(), QStringLiteral("Apollo"));

    // The "saved" row also types first, so that the toolbar click that follows has something to
    // write.
    if (change == QLatin1String("typed") || change == QLatin1String("saved"))
        retype(o.edit("PRJ_NAME"), QStringLiteral("Apollo II"));   // still in the field, not yet written
    // The row expects this click to store "Apollo II" and leave no pending change, so the close
    // that follows asks nothing.
    if (change == QLatin1String("saved"))
        clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    if (change == QLatin1String("other")) {
        // An issue edited elsewhere raises the Project group's flag.
        data::Dataset &issue = o.world.ds(QStringLiteral("IBDSIssue"));
        issue.edit();
        issue.fieldByName(QStringLiteral("ISSUE_DESCRIPTION"))->setValue(QStringLiteral("Changed elsewhere"));
    }

    // The script must exist before `close()` so it is in place when the question opens. Only rows
    // that expect a question queue a reply.
    ModalScript script;
    if (!answer.isEmpty())
        script.answer(answer);
    o.window->close();
    // Lets the events raised by the close run before anything is checked.
    QTest::qWait(50);

    // `texts` collects each question shown, so exactly one entry is expected when asked and none
    // otherwise.
    QCOMPARE(script.texts.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(script.texts.first(), QStringLiteral("Do you want to Save changes?"));
    QCOMPARE(o.window->isVisible(), !closed);
    QCOMPARE(int(project.state()), stateAfter);
    if (!closed)
        QCOMPARE(o.edit("PRJ_NAME")->text(), QStringLiteral("Apollo II"));
    // Reads the stored value of the row that the table's names refer to, independent of what the
    // window shows.
    QCOMPARE(committed(o.world, QStringLiteral("select PRJ_NAME from PROJECT where PRJ_ID = 800001")).toString(),
             storedName);
    // The issue's change must also have been discarded: its stored description stays "Slow build".
    if (change == QLatin1String("other"))
        QCOMPARE(committed(o.world, QStringLiteral("select ISSUE_DESCRIPTION from ISSUE where ISSUE_ID = 800051"))
                     .toString(),
                 QStringLiteral("Slow build"));
    // The Cancel row leaves the window open with an edit pending. It is closed again with No so
    // that no open window or pending edit outlives the test.
    if (!closed) {
        ModalScript no;
        no.answer(QStringLiteral("No"));
        o.window->close();
        QTRY_VERIFY(!o.window->isVisible());
    }
}

// The sizes are the lengths that both the edit and the stored column are expected to hold at most.
void TestEditorWindow::textFieldStopsAtTheFieldSize_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("size");
    QTest::newRow("project name") << "PRJ_NAME" << 80;
    QTest::newRow("project reference") << "PRJ_REF" << 40;
}

void TestEditorWindow::textFieldStopsAtTheFieldSize()
{
    QFETCH(QString, field);
    QFETCH(int, size);
    Opened o;
    QVERIFY(o.open());
    QLineEdit *edit = o.edit(field.toLatin1().constData());
    // Types 25 characters past the limit, for example 105 for PRJ_NAME, and expects exactly 80 to
    // remain.
    retype(edit, QString(size + 25, QLatin1Char('x')));
    QCOMPARE(edit->text().size(), size);
    // Saves and then asks the database for `char_length`, so the limit is checked in what was
    // stored and not only on screen.
    clickButton(o.window.get(), QStringLiteral("ToolbarButton972"));
    QCOMPARE(committed(o.world, QStringLiteral("select char_length(%1) from PROJECT where PRJ_ID = 800001").arg(field))
                 .toInt(),
             size);
}

// The remaining figure is budget minus spend: 1000 − 250 = 750 at open, and 1000 − 1250 = −250
// once 1250 is typed.
void TestEditorWindow::remainingSpendFollowsTheTypedFigure()
{
    // Apollo: capital budget 1000, spend 250.
    Opened o;
    QVERIFY(o.open());
    QLineEdit *spend = o.edit("PRJ_CAP_SPEND_TO_DATE");
    QLineEdit *remaining = o.edit("CapRemainingSpend");
    // Compared in the current locale's currency format, so the check does not depend on which
    // locale the run uses.
    QCOMPARE(remaining->text(), QLocale().toCurrencyString(750.0));
    retype(spend, QStringLiteral("1250"));
    QTest::keyClick(spend, Qt::Key_Tab);   // the figure is accepted when the field is left
    // Leaving the field must both put the dataset into Edit and update the computed field at once.
    QCOMPARE(o.world.ds(QStringLiteral("IBDSProject")).state(), DataSetState::Edit);
    QCOMPARE(o.world.ds(QStringLiteral("IBDSProject")).fieldByName(QStringLiteral("CapRemainingSpend"))->asFloat(),
             -250.0);
    QCOMPARE(remaining->text(), QLocale().toCurrencyString(-250.0));
    QVERIFY(remaining->isReadOnly());
    // The dataset is in Edit, so closing asks a question; answering No discards the typed spend.
    ModalScript no;
    no.answer(QStringLiteral("No"));
    o.window->close();
}

// The actions are shared through the module. Their enabled state must follow the focused control,
// its selection and the clipboard.
void TestEditorWindow::editActionsFollowTheFocusedControl()
{
    Opened o;
    QVERIFY(o.open());
    editor::EditActions &actions = editor::EditActions::of(o.world.module.get());
    QLineEdit *name = o.edit("PRJ_NAME");
    QLineEdit *ref = o.edit("PRJ_REF");
    QLineEdit *key = o.edit("PRJ_ID");
    // Clearing the clipboard makes Paste start disabled; any text left there would enable it.
    QApplication::clipboard()->clear();

    name->setFocus();
    // Focus moves through the event loop, so the comparison is retried until it arrives.
    QTRY_COMPARE(QApplication::focusWidget(), name);
    // With nothing selected and nothing typed, all four actions must be off.
    name->deselect();
    QVERIFY(!actions.cut()->isEnabled());
    QVERIFY(!actions.copy()->isEnabled());
    QVERIFY(!actions.paste()->isEnabled());
    QVERIFY(!actions.undo()->isEnabled());

    name->selectAll();
    QVERIFY(actions.cut()->isEnabled());
    QVERIFY(actions.copy()->isEnabled());
    clickButton(o.window.get(), QStringLiteral("ToolbarButton975"));   // Copy
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Apollo"));
    // Paste turns on as soon as the copy puts "Apollo" on the clipboard.
    QVERIFY(actions.paste()->isEnabled());

    ref->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), ref);
    ref->selectAll();
    clickButton(o.window.get(), QStringLiteral("ToolbarButton976"));   // Paste over "AP-1"
    QCOMPARE(ref->text(), QStringLiteral("Apollo"));
    // Pasting counts as a change: the dataset enters Edit and Undo becomes available.
    QCOMPARE(o.world.ds(QStringLiteral("IBDSProject")).state(), DataSetState::Edit);
    QVERIFY(actions.undo()->isEnabled());
    clickButton(o.window.get(), QStringLiteral("ToolbarButton974"));   // Undo
    // Undo restores the field's earlier text, "AP-1".
    QCOMPARE(ref->text(), QStringLiteral("AP-1"));

    ref->selectAll();
    clickButton(o.window.get(), QStringLiteral("ToolbarButton973"));   // Cut
    QCOMPARE(ref->text(), QString());
    // Cut empties the field and replaces "Apollo" on the clipboard with the cut text.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("AP-1"));

    // A read-only field can be copied from, not cut or pasted into.
    key->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), key);
    key->selectAll();
    QVERIFY(actions.copy()->isEnabled());
    QVERIFY(!actions.cut()->isEnabled());
    QVERIFY(!actions.paste()->isEnabled());

    // The cut left a pending edit, so the close is answered No to discard it.
    ModalScript no;
    no.answer(QStringLiteral("No"));
    o.window->close();
}

void TestEditorWindow::datePicker_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("monthsOn");   // month of the picked day, from this month
    QTest::addColumn<int>("day");        // 0: nothing picked
    const QDate today = QDate::currentDate();
    Q_UNUSED(today);
    // `monthsOn` counts months from today's month, and `day` 0 means nothing is picked.
    QTest::newRow("a day of the shown month") << "day" << 0 << 15;
    QTest::newRow("next-month arrow, then a day") << "next,day" << 1 << 10;
    // Clicking the first grid cell, a trailing day of the previous month, only turns the calendar
    // back and keeps it open; day 5 is then picked in that month, hence −1.
    QTest::newRow("a greyed day only turns the month") << "greyed,day" << -1 << 5;
    QTest::newRow("closed without a pick") << "close" << 0 << 0;
}

void TestEditorWindow::datePicker()
{
    QFETCH(QString, clicks);
    QFETCH(int, monthsOn);
    QFETCH(int, day);

    Opened o;
    QVERIFY(o.open());
    data::Dataset &project = o.world.ds(QStringLiteral("IBDSProject"));
    const QDate before = project.fieldByName(QStringLiteral("END_DATE"))->asDate();
    // A stale picked date must not be written by a picker closed without a pick.
    editor::setPickedDate(QDate(2001, 2, 3));

    // Filled inside the handler while the picker is modal, and checked only after the script
    // reports it is done.
    bool stayedOpenAfterGreyed = false;
    int shownMonthAfterGreyed = 0;
    int firstCellDay = 0;
    QString title;
    bool weekNumbers = false;
    ModalScript script;
    // The steps record what they see and always end the picker, so that a
    // failure is reported rather than left waiting on an open window.
    script.on<editor::FrmCalendar>(QStringLiteral("FrmCalendar"), [&](editor::FrmCalendar *picker) {
        // The handler applies the comma-separated clicks in order. For example, "next,day" clicks
        // the next-month arrow and then day 10.
        title = picker->windowTitle();
        QCalendarWidget *calendar = picker->calendar();
        weekNumbers = calendar->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers;
        for (const QString &click : clicks.split(QLatin1Char(','))) {
            if (click == QLatin1String("day")) {
                clickDay(calendar, day);
            } else if (click == QLatin1String("next")) {
                QTest::mouseClick(named<QToolButton>(calendar, QStringLiteral("qt_calendar_nextmonth")),
                                  Qt::LeftButton);
                // Gives the calendar time to show the new month before a day is clicked in it.
                QTest::qWait(20);
            } else if (click == QLatin1String("greyed")) {
                const QList<QModelIndex> cells = calendarCells(calendar);
                // The check `firstCellDay > 20` later uses this value to confirm the click landed
                // on a day outside the shown month.
                firstCellDay = cells.isEmpty() ? 0 : cells.first().data().toInt();   // the previous month's end
                clickCell(calendar, cells.first());
                // Recorded straight after the greyed click, before the following day click ends
                // the pick.
                stayedOpenAfterGreyed = picker->isVisible();
                shownMonthAfterGreyed = calendar->monthShown();
            } else if (click == QLatin1String("close")) {
                picker->close();
            }
        }
        // The "close" row has already closed the picker. In every other row the picker is closed
        // here if still visible, so the script can finish.
        if (picker->isVisible() && !clicks.endsWith(QLatin1String("close")))
            picker->close();
    });
    // The date button opens the picker, and QTRY waits until the handler has run to its end.
    clickButton(o.window.get(), QStringLiteral("DateButtonEND_DATE"));
    QTRY_VERIFY(script.done());
    QCOMPARE(title, QStringLiteral("Select Date"));
    QVERIFY(weekNumbers);
    if (clicks.startsWith(QLatin1String("greyed"))) {
        QVERIFY(firstCellDay > 20);
        QVERIFY(stayedOpenAfterGreyed);
        QCOMPARE(shownMonthAfterGreyed, QDate::currentDate().addMonths(-1).month());
    }
    // Without a pick, the dataset stays in Browse, END_DATE is unchanged, and the stale picked
    // date is neither written nor cleared.
    if (day == 0) {
        QCOMPARE(project.state(), DataSetState::Browse);
        QCOMPARE(project.fieldByName(QStringLiteral("END_DATE"))->asDate(), before);
        QCOMPARE(editor::pickedDate(), QDate(2001, 2, 3));
    } else {
        // Builds the expected date from today's month moved by `monthsOn`. Days 5, 10 and 15 exist
        // in every month, so the constructed date is always valid.
        const QDate month = QDate::currentDate().addMonths(monthsOn);
        const QDate expected(month.year(), month.month(), day);
        QCOMPARE(project.state(), DataSetState::Edit);
        QCOMPARE(project.fieldByName(QStringLiteral("END_DATE"))->asDate(), expected);
        // The field shows a two-digit day, the full month name and a four-digit year.
        QCOMPARE(o.edit("END_DATE")->text(), expected.toString(QStringLiteral("dd MMMM yyyy")));
    }
    ModalScript no;
    no.answer(QStringLiteral("No"));
    o.window->close();
}

// Triggering the menu action opens the project window on a new record. The handler records the
// state, the default status and the focus as shown, then types a name, saves and closes.
void TestEditorWindow::newMenuOpensTheWindowOnANewRecord()
{
    AppWorld world;
    QVERIFY(world.showAndLogin());
    auto *entry = world.main->findChild<QAction *>(QStringLiteral("NewProject"));
    QVERIFY(entry);
    QVERIFY(entry->isEnabled());

    // Starts as Inactive, so a handler that never ran fails the Insert comparison.
    data::DataSetState stateWhenShown = DataSetState::Inactive;
    QString statusWhenShown;
    QString focusedWhenShown;
    ModalScript script;
    script.on<FrmProject>(QStringLiteral("FrmProject"), [&](FrmProject *window) {
        data::Dataset &project = window->mainDataSet();
        stateWhenShown = project.state();
        statusWhenShown = named<QComboBox>(window, QStringLiteral("DBComboBoxPRJ_STATUS"))->currentText();
        // No widget may have focus, so a null focus widget is recorded as an empty name.
        focusedWhenShown = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClicks(named<QWidget>(window, QStringLiteral("DBEditPRJ_NAME")), QStringLiteral("Zephyr"));
        window->save();
        window->close();
    });
    entry->trigger();
    QTRY_VERIFY(script.done());
    // The typing order starts at the project name.
    QCOMPARE(focusedWhenShown, QStringLiteral("DBEditPRJ_NAME"));
    QCOMPARE(stateWhenShown, DataSetState::Insert);
    QCOMPARE(statusWhenShown, QStringLiteral("Not Started"));
    // Exactly one stored row carries the new name, so the save wrote it once.
    QCOMPARE(committed(world, QStringLiteral("select count(*) from PROJECT where PRJ_NAME = 'Zephyr'")).toInt(), 1);
    // The new project is the active project.
    QCOMPARE(world.ds(QStringLiteral("IBDSProject")).fieldByName(QStringLiteral("PRJ_NAME"))->asString(),
             QStringLiteral("Zephyr"));
}

// Registers a window whose construction throws. Opening it on a new record must then return false,
// show the error once and leave the issue dataset as it was.
void TestEditorWindow::failingWindowLeavesNoRowInInsert()
{
    AppWorld world;
    QVERIFY(world.showAndLogin());
    data::Dataset &issues = world.ds(QStringLiteral("IBDSIssue"));
    // The row count is remembered to prove that no inserted row is left behind.
    const int rows = issues.recordCount();
    QVERIFY(!world.module->pendingChanges(data::Group::Project));
    world.main->windows().add(QStringLiteral("FrmBroken"), [](data::TDModBase &, QWidget *) -> std::unique_ptr<QDialog> {
        throw data::DataSetError(QStringLiteral("The window could not be built"));
    });

    ModalScript script;
    // The error message is answered OK so the open call can return.
    script.answer(QStringLiteral("OK"));
    QVERIFY(!world.main->windows().openOnNewRecord(QStringLiteral("IBDSIssue"), QStringLiteral("FrmBroken"),
                                                   world.main.get()));
    // The only message shown is the exception's own text.
    QCOMPARE(script.texts, QStringList{QStringLiteral("The window could not be built")});
    QCOMPARE(issues.state(), DataSetState::Browse);
    QCOMPARE(issues.recordCount(), rows);
    // The Project group has no pending changes afterwards, just as before.
    QVERIFY(!world.module->pendingChanges(data::Group::Project));
}

void TestEditorWindow::navigatingChangesTheActiveProjectBehindTheWindow()
{
    Opened o;
    QVERIFY(o.open());
    auto *status = o.world.main->statusBar();
    // Joins the text of every label in the status bar with '|', so `contains` finds the project
    // name in any pane.
    auto statusText = [status] {
        QStringList texts;
        for (QLabel *l : status->findChildren<QLabel *>())
            texts << l->text();
        return texts.join(QLatin1Char('|'));
    };
    QVERIFY2(statusText().contains(QStringLiteral("Apollo")), qPrintable(statusText()));
    auto *navigator = named<QWidget>(o.window.get(), QStringLiteral("DBNavigator1"));
    // The navigator's Next button moves to "Borealis". The name edit and the status bar must both
    // follow.
    QTest::mouseClick(named<QToolButton>(navigator, QStringLiteral("Next")), Qt::LeftButton);
    QCOMPARE(o.edit("PRJ_NAME")->text(), QStringLiteral("Borealis"));
    QVERIFY2(statusText().contains(QStringLiteral("Borealis")), qPrintable(statusText()));
    // The project-scoped datasets followed: Borealis has no issues.
    QCOMPARE(o.world.ds(QStringLiteral("IBDSIssue")).recordCount(), 0);
    // Nothing was edited, so the close needs no reply; QTRY waits until the window hides.
    o.window->close();
    QTRY_VERIFY(!o.window->isVisible());
}

void TestEditorWindow::keyboardAloneWalksTheTypingOrder()
{
    Opened o;
    QVERIFY(o.open());
    // Opening already puts focus on the project name, the start of the typing order.
    QCOMPARE(QApplication::focusWidget(), o.edit("PRJ_NAME"));
    QStringList visited;
    // Twelve Tab presses cover ten controls and the tab bar, and the last press shows that the
    // order wraps back to the name.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        visited << (w ? w->objectName() : QStringLiteral("<none>"));
    }
    QCOMPARE(visited, (QStringList{
                          "DBEditPRJ_REF", "DBEditSTART_DATE", "DateButtonSTART_DATE", "DBEditEND_DATE",
                          "DateButtonEND_DATE", "DBComboBoxPRJ_STATUS", "DBEditPRJ_CAP_BUDGET",
                          "DBEditPRJ_CAP_SPEND_TO_DATE", "DBEditPRJ_REV_BUDGET", "DBEditPRJ_REV_SPEND_TO_DATE",
                          // the page tabs, then round again
                          "qt_tabwidget_tabbar", "DBEditPRJ_NAME"}));
    o.window->close();
}

void TestEditorWindow::everyControlHasAnAccessibleName()
{
    Opened o;
    QVERIFY(o.open());
    QStringList unnamed;
    for (QWidget *w : o.window->findChildren<QWidget *>()) {
        // Line edits, combo boxes, buttons and item views count as controls, and only those
        // visible within the window are checked.
        const bool control = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                             || qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w);
        if (!control || !w->isVisibleTo(o.window.get()) || w->inherits("QTabBar"))
            continue;
        // Either an accessible name or a tooltip is enough. A failure lists each offender as
        // objectName/className.
        if (w->accessibleName().isEmpty() && w->toolTip().isEmpty())
            unnamed << w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // Toolbar buttons say their hints.
    QCOMPARE(named<QWidget>(o.window.get(), QStringLiteral("ToolbarButton979"))->accessibleName(),
             QStringLiteral("Print"));
    QCOMPARE(o.edit("PRJ_NAME")->accessibleName(), QStringLiteral("Project Name"));
    o.window->close();
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
