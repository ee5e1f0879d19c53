// The user windows over a real database and the real server's accounts,
// after a real login: a systems manager adds, changes, renames and removes
// users whose accounts follow; any other user changes their own password
// and nothing else. Every account a test creates has a name unique to this
// run and is removed again, also when the test fails.

#include "editor/EditorWorld.h"
#include "support/ServerAccounts.h"

#include "admin/FrmSystemUser.h"
#include "admin/FrmSystemUserBrowse.h"
#include "admin/FrmUserPasswordAdmin.h"
#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"

#include <QCheckBox>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using data::DataSetState;

namespace {

// Suffixes A, B, R and O are the only ones the tests ask for, so different tests share names. That
// is safe only because cleanup calls removeAll on this same object after every test function and
// data row, so no account of an earlier test is left when the next one starts.
const TestAccounts Accounts("CVLUA", {"A", "B", "R", "O"});

// A thin wrapper over Accounts.name, so each call with the same suffix gives the same name within
// one run. The rename test, for example, uses "A" for the old name and "R" for the new one.
QString accountName(const char *suffix)
{
    return Accounts.name(suffix);
}

// The seed of the main window's tests with user rows of the given names.
QString seedWithUsers(const QStringList &names, const QString &manager = QStringLiteral("No "))
{
    // Builds on appSeed and adds one insert per name, so the seeded world also has these user
    // rows. Every row gets the same forename, surname and login count, and the manager flag
    // exactly as passed. Two names give rows with ids 800091 and 800092.
    QString seed = QString::fromLatin1(appSeed());
    // The id grows by one for each name, so rows in the same seed never share a key.
    int id = 800091;
    for (const QString &name : names)
        seed += QStringLiteral("insert into SYSTEM_USER (USER_ID, USER_NAME, FORENAME_FIRST, SURNAME, NBR_LOGINS, "
                               "SYSTEMS_MANAGER) values (%1, '%2', 'Alan', 'Kay', 3, '%3');\n")
                    .arg(id++)
                    .arg(name, manager);
    // The commit is appended once after all inserts, so the rows are committed before the
    // application reads them.
    return seed + QStringLiteral("commit;\n");
}

// Without a window manager nothing gives the window back its activation
// when a message box over it has gone; a user's click would.
void reactivate(QWidget *window)
{
    window->activateWindow();
    // QVERIFY returns from this helper only, so a failure is recorded and the calling test carries
    // on to its next step.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QLineEdit *edit(QWidget *window, const char *name)
{
    // Looks the box up by its object name. The tests bear out that DBEdit1 holds the user name,
    // DBEdit3 the first forename and DBEdit5 the surname.
    return named<QLineEdit>(window, QLatin1String(name));
}

// The user window on the current (or new) user row, shown as the list
// window would show it.
struct UserWindow
{
    // Built over the world's data module, with the main window as parent. The window shows
    // whatever row the user dataset has current when the constructor runs, so tests locate or
    // insert before building it.
    explicit UserWindow(AppWorld &world) : window(*world.module, world.main.get())
    {
        // Shown modeless, so the test drives it directly instead of through a ModalScript handler.
        window.show();
        // A window never shown makes every later step fail; say why here.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the user window was not shown");
    }
    // Ends the window whatever state the test left it in, without saving.
    ~UserWindow()
    {
        // A test may already have closed the window itself, and then there is nothing to answer.
        if (!window.isVisible())
            return;
        // Closing a window with pending changes asks whether to save them; this script answers No
        // to that question, so the destructor never commits what the test typed.
        ModalScript script;
        script.answer(QStringLiteral("No"));
        window.close();
    }
    // A member rather than a base class, so the destructor body closes it while it still exists,
    // before the member itself is destroyed.
    admin::FrmSystemUser window;
};

int committedCount(AppWorld &world, const QString &userName)
{
    // Reads the committed count of rows with exactly this user name. The tests use it to tell a
    // row still only in the dataset (count 0) from one saved to the database (count 1).
    return committed(world, QStringLiteral("select count(*) from SYSTEM_USER where USER_NAME = '%1'").arg(userName))
        .toInt();
}

} // namespace

// Every slot builds its own AppWorld, so no dataset state carries from one test to the next. Only
// the server accounts outlive a world, and cleanup removes them.
class UserAdminTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test function.
    void initTestCase() { CORVADEL_REQUIRE_SERVER(); }
    // QtTest calls this after every test function and every data row, also after a failed check.
    void cleanup();

    void managerAddsAUserFromTheList();
    void placeholderPasswordsLeaveThePasswordAlone();
    void mismatchedPasswordsSaveNothing_data();
    void mismatchedPasswordsSaveNothing();
    void blankInTheNameWarnsAndTheAccountIsRefused();
    void renameNamesTheMissingAccountAndKeepsTheRow();
    void passwordTypedForOneUserStaysWithIt();
    void deletingFromTheListRemovesTheAccount_data();
    void deletingFromTheListRemovesTheAccount();
    void listRefusesWithoutTheRight_data();
    void listRefusesWithoutTheRight();
    void otherUsersChangeTheirOwnPasswordOnly_data();
    void otherUsersChangeTheirOwnPasswordOnly();
};

void UserAdminTest::cleanup()
{
    Accounts.removeAll();
}

// The whole road: "User Admin" in the main window, New in the list, the
// user window, Save and close.
void UserAdminTest::managerAddsAUserFromTheList()
{
    // The default world, after showAndLogin, is logged in with the systems manager right, which
    // the list and user windows need.
    AppWorld world;
    QVERIFY(world.showAndLogin());
    const QString name = accountName("A");

    ModalScript script;
    QString listCaption, userCaption;
    QStringList titles, startingBoxes, masked;
    bool pendingAfterSave = true;
    // Runs when the list window comes up modal. It notes the caption and grid titles, then presses
    // New, which opens the user window handled below; the list is closed only once that returns.
    script.on<admin::FrmSystemUserBrowse>(QStringLiteral("FrmSystemUserBrowse"), [&](admin::FrmSystemUserBrowse *list) {
        listCaption = list->windowTitle();
        QAbstractItemModel *model = list->grid()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        clickButton(list, QStringLiteral("ToolbarButtonNew"));
        list->close();
    });
    // Runs when the user window comes up from the list's New. Everything it needs is read inside
    // the handler, because the window is gone by the time the outer test checks.
    script.on<admin::FrmSystemUser>(QStringLiteral("FrmSystemUser"), [&](admin::FrmSystemUser *w) {
        userCaption = w->windowTitle();
        startingBoxes = {w->passwordBox()->text(), w->confirmBox()->text()};
        // Typed as name.toLower(); the select, the account lookup and the login check below all
        // use name itself.
        retype(edit(w, "DBEdit1"), name.toLower());
        retype(edit(w, "DBEdit3"), QStringLiteral("Ada"));
        retype(edit(w, "DBEdit5"), QStringLiteral("Byron"));
        // The checked box is what makes SYSTEMS_MANAGER read "Yes" in the committed row below.
        named<QCheckBox>(w, QStringLiteral("DBCheckBox1"))->click();
        retype(w->passwordBox(), QStringLiteral("Pw-new1"));
        retype(w->confirmBox(), QStringLiteral("Pw-new1"));
        masked << w->passwordBox()->displayText() << w->confirmBox()->displayText();
        // Read straight after the save and before the close, so a false value shows that the save
        // itself cleared the reference data group's pending flag.
        clickButton(w, QStringLiteral("ToolbarButton972"));
        pendingAfterSave = world.module->pendingChanges(data::Group::RefData);
        w->close();
    });
    clickButton(world.main.get(), QStringLiteral("ToolbarButtonUserAdmin"));
    // Spins the event loop until both handlers have run, the list's and the user window's.
    QTRY_VERIFY(script.done());

    QCOMPARE(listCaption, QStringLiteral("System User Administration"));
    QCOMPARE(titles, (QStringList{"User Name", "Forename (1)", "Forename (2)", "Surname", "No. of Logins",
                                  "Date Last Login", "Systems Manager"}));
    QCOMPARE(userCaption, QStringLiteral("User Admin"));
    // Opened from the list's New, both boxes show the placeholder word. After ToolbarButton971 in
    // the window itself the password box starts empty instead, as the mismatch test checks.
    QCOMPARE(startingBoxes, (QStringList{"Password", "Password"}));
    // Seven asterisks, one for each of the seven characters of "Pw-new1".
    QCOMPARE(masked, (QStringList{"*******", "*******"}));
    QVERIFY(!pendingAfterSave);
    QVERIFY(script.texts.isEmpty());   // the close asked nothing

    // The committed row's USER_ID is the key the server account must carry too: the row and the
    // account are made by the same save.
    const int id = committed(world, QStringLiteral("select USER_ID from SYSTEM_USER where USER_NAME = '%1'").arg(name))
                       .toInt();
    QVERIFY(id > 0);
    QCOMPARE(committed(world, QStringLiteral("select SYSTEMS_MANAGER from SYSTEM_USER where USER_ID = %1").arg(id))
                 .toString(),
             QStringLiteral("Yes"));
    // The account on the server must match what was typed: the user id of the row, group 0, the
    // forename from DBEdit3 and the surname from DBEdit5.
    const fb::UserAccount account = securityService().displayUser(name);
    QCOMPARE(account.userId, std::optional<int>(id));
    QCOMPARE(account.groupId, std::optional<int>(0));
    QCOMPARE(account.firstName, std::optional<QString>(QStringLiteral("Ada")));
    QCOMPARE(account.lastName, std::optional<QString>(QStringLiteral("Byron")));
    QVERIFY(canLogIn(world.db, name, QStringLiteral("Pw-new1")));
}

void UserAdminTest::placeholderPasswordsLeaveThePasswordAlone()
{
    const QString name = accountName("B");
    // The server account exists before the world starts, with a known password, so the test can
    // tell whether the save changed it.
    addAccount(name, QStringLiteral("Pw-old1"));
    AppWorld world(seedWithUsers({name}));
    QVERIFY(world.showAndLogin());
    data::Dataset &users = world.ds(QStringLiteral("IBDSSystemUser"));
    QVERIFY(users.locate(QStringLiteral("USER_NAME"), name));
    UserWindow user(world);

    // Entering the password box is a change of the user.
    user.window.passwordBox()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(users.state(), DataSetState::Edit);
    QVERIFY(world.module->pendingChanges(data::Group::RefData));
    // A real change to save next to the untouched password boxes.
    retype(edit(&user.window, "DBEdit5"), QStringLiteral("King"));
    clickButton(&user.window, QStringLiteral("ToolbarButton972"));

    QCOMPARE(committed(world, QStringLiteral("select SURNAME from SYSTEM_USER where USER_NAME = '%1'").arg(name))
                 .toString(),
             QStringLiteral("King"));
    QCOMPARE(securityService().displayUser(name).lastName, std::optional<QString>(QStringLiteral("King")));
    // The old password still works and the placeholder word did not become the password: boxes
    // left on the placeholder change nothing on the server.
    QVERIFY(canLogIn(world.db, name, QStringLiteral("Pw-old1")));
    QVERIFY(!canLogIn(world.db, name, QStringLiteral("Password")));
}

// The boxes must agree before anything is saved; the window stays open so
// that the user can type them again.
void UserAdminTest::mismatchedPasswordsSaveNothing_data()
{
    // Two ways to save: the Save button, or Yes to the question that closing with pending changes
    // asks.
    QTest::addColumn<bool>("byClosing");
    QTest::newRow("Save") << false;
    QTest::newRow("close prompt's Yes") << true;
}

void UserAdminTest::mismatchedPasswordsSaveNothing()
{
    QFETCH(bool, byClosing);
    AppWorld world;
    QVERIFY(world.showAndLogin());
    const QString name = accountName("A");
    data::Dataset &users = world.ds(QStringLiteral("IBDSSystemUser"));
    UserWindow user(world);
    // After this the dataset is in Insert state, a new row ready for the typing below.
    clickButton(&user.window, QStringLiteral("ToolbarButton971"));
    QCOMPARE(users.state(), DataSetState::Insert);
    QCOMPARE(user.window.passwordBox()->text(), QString());   // a new user starts without one
    retype(edit(&user.window, "DBEdit1"), name);
    retype(edit(&user.window, "DBEdit3"), QStringLiteral("Ada"));
    retype(edit(&user.window, "DBEdit5"), QStringLiteral("Byron"));
    retype(user.window.passwordBox(), QStringLiteral("Pw-one1"));
    // The confirmation differs from the password, so the save must stop before anything reaches
    // the database or the server.
    retype(user.window.confirmBox(), QStringLiteral("Pw-two2"));

    ModalScript script;
    // Answers are queued in the order the boxes come: Yes to the save question first, then OK to
    // the mismatch message.
    if (byClosing)
        script.answer(QStringLiteral("Yes"));
    script.answer(QStringLiteral("OK"));
    if (byClosing)
        user.window.close();
    else
        clickButton(&user.window, QStringLiteral("ToolbarButton972"));
    // Waits until every queued answer has been used.
    QTRY_VERIFY(script.done());

    QStringList expected{QStringLiteral("Password confirmation failed, please try again.")};
    if (byClosing)
        expected.prepend(QStringLiteral("Do you want to Save changes?"));
    QCOMPARE(script.texts, expected);
    // The window stays, the row stays in Insert state with the typed name, and neither a committed
    // row nor an account exists.
    QVERIFY(user.window.isVisible());
    QCOMPARE(users.state(), DataSetState::Insert);
    QCOMPARE(edit(&user.window, "DBEdit1")->text(), name);
    QCOMPARE(committedCount(world, name), 0);
    QVERIFY(!accountExists(name));
}

void UserAdminTest::blankInTheNameWarnsAndTheAccountIsRefused()
{
    AppWorld world;
    QVERIFY(world.showAndLogin());
    data::Dataset &users = world.ds(QStringLiteral("IBDSSystemUser"));
    UserWindow user(world);
    clickButton(&user.window, QStringLiteral("ToolbarButton971"));
    QLineEdit *userName = edit(&user.window, "DBEdit1");
    // Focus first, so that the key clicks below go into the name box.
    userName->setFocus(Qt::MouseFocusReason);

    ModalScript warning;
    warning.answer(QStringLiteral("OK"));
    // The space is what brings the warning; the letters before and after it are plain typing.
    QTest::keyClicks(userName, QStringLiteral("ab c"));
    QTRY_VERIFY(warning.done());
    QCOMPARE(warning.texts, QStringList{QStringLiteral("Spaces not allowed.")});
    QCOMPARE(warning.icons.front(), QMessageBox::Warning);
    // The letters come out upper case and the space stays in the box after the warning.
    QCOMPARE(userName->text(), QStringLiteral("AB C"));
    // Without this the next typing would go to no active window once the warning box has gone.
    reactivate(&user.window);

    retype(edit(&user.window, "DBEdit3"), QStringLiteral("Ada"));
    retype(edit(&user.window, "DBEdit5"), QStringLiteral("Byron"));
    retype(user.window.passwordBox(), QStringLiteral("Pw-blank1"));
    retype(user.window.confirmBox(), QStringLiteral("Pw-blank1"));
    ModalScript refusal;
    refusal.answer(QStringLiteral("OK"));
    clickButton(&user.window, QStringLiteral("ToolbarButton972"));
    QTRY_VERIFY(refusal.done());
    // Only the count is checked, not the server's own wording of the refusal.
    QCOMPARE(refusal.texts.size(), 1);
    // The row went to the database; the account did not, and the next save
    // tries the add again.
    QCOMPARE(users.state(), DataSetState::Browse);
    QCOMPARE(users.fieldByName(QStringLiteral("USER_NAME"))->asString(), QStringLiteral("AB C"));
    // Still flagged as a new user, which is why the next save tries the add again rather than an
    // update.
    QVERIFY(world.module->newUser);
    QVERIFY(world.module->pendingChanges(data::Group::RefData));
    // The window stays open so that the name can be corrected.
    QVERIFY(user.window.isVisible());
}

// A rename posts the row and finds no account of the new name: one message
// that names it, and the row as typed, so that it can be renamed back.
void UserAdminTest::renameNamesTheMissingAccountAndKeepsTheRow()
{
    const QString name = accountName("A");
    const QString renamed = accountName("R");
    // Only the old name has an account; the new name never gets one, so the save cannot find it.
    addAccount(name, QStringLiteral("Pw-ren1"));
    AppWorld world(seedWithUsers({name}));
    QVERIFY(world.showAndLogin());
    data::Dataset &users = world.ds(QStringLiteral("IBDSSystemUser"));
    QVERIFY(users.locate(QStringLiteral("USER_NAME"), name));
    UserWindow user(world);

    retype(edit(&user.window, "DBEdit1"), renamed);
    ModalScript script;
    script.answer(QStringLiteral("OK"));
    clickButton(&user.window, QStringLiteral("ToolbarButton972"));
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts.size(), 1);
    // QVERIFY2 prints the message text itself if the new name is not in it.
    QVERIFY2(script.texts.front().contains(renamed), qPrintable(script.texts.front()));
    // The box keeps the new name as typed instead of falling back to the old one.
    QCOMPARE(edit(&user.window, "DBEdit1")->text(), renamed);
    QCOMPARE(users.state(), DataSetState::Browse);
    QCOMPARE(users.fieldByName(QStringLiteral("USER_NAME"))->asString(), renamed);
    // The row is posted but the group stays pending, so the next save sends it again.
    QVERIFY(world.module->pendingChanges(data::Group::RefData));
    QVERIFY(!accountExists(renamed));

    // Renamed back, the user saves as before.
    reactivate(&user.window);
    retype(edit(&user.window, "DBEdit1"), name);
    retype(edit(&user.window, "DBEdit5"), QStringLiteral("Lovelace"));
    // Any box would be answered OK and noted in texts, so an empty list proves none came.
    ModalScript none;
    none.answer(QStringLiteral("OK"));
    clickButton(&user.window, QStringLiteral("ToolbarButton972"));
    QVERIFY2(none.texts.isEmpty(), qPrintable(none.texts.join(u'|')));
    QVERIFY(!world.module->pendingChanges(data::Group::RefData));
    QCOMPARE(committedCount(world, name), 1);
    QCOMPARE(securityService().displayUser(name).lastName, std::optional<QString>(QStringLiteral("Lovelace")));
    // A rename back leaves the password alone: the account keeps the one it was created with.
    QVERIFY(canLogIn(world.db, name, QStringLiteral("Pw-ren1")));
}

// A password typed for one user goes with that user's post, also when the
// user moves on with the navigator, and never with the next user's.
void UserAdminTest::passwordTypedForOneUserStaysWithIt()
{
    const QString first = accountName("A");
    const QString second = accountName("B");
    // Both accounts start with their own known passwords, so the test can tell whose password
    // changed.
    addAccount(first, QStringLiteral("Pw-first1"));
    addAccount(second, QStringLiteral("Pw-second1"));
    AppWorld world(seedWithUsers({first, second}));
    QVERIFY(world.showAndLogin());
    data::Dataset &users = world.ds(QStringLiteral("IBDSSystemUser"));
    QVERIFY(users.locate(QStringLiteral("USER_NAME"), first));
    // The seeded order may not put the first user on row 0, so this decides below whether Next or
    // Prior reaches the second user.
    const bool firstIsFirst = users.currentRow() == 0;
    UserWindow user(world);

    user.window.passwordBox()->setFocus(Qt::MouseFocusReason);
    retype(user.window.passwordBox(), QStringLiteral("Pw-first2"));
    retype(user.window.confirmBox(), QStringLiteral("Pw-first2"));
    // Moving to another record posts the first user's row, and its typed password goes with that
    // post.
    user.window.navigator()->press(firstIsFirst ? controls::RecordNavigator::Next
                                                : controls::RecordNavigator::Prior);
    QCOMPARE(users.fieldByName(QStringLiteral("USER_NAME"))->asString(), second);
    // Checked before any Save: the step to the next record alone has already changed the first
    // user's password.
    QVERIFY(canLogIn(world.db, first, QStringLiteral("Pw-first2")));
    // On the second user both boxes are back on the placeholder, so nothing typed for the first is
    // left to post again.
    QCOMPARE(user.window.passwordBox()->text(), QStringLiteral("Password"));
    QCOMPARE(user.window.confirmBox()->text(), QStringLiteral("Password"));

    retype(edit(&user.window, "DBEdit5"), QStringLiteral("Turing"));
    clickButton(&user.window, QStringLiteral("ToolbarButton972"));
    QCOMPARE(securityService().displayUser(second).lastName, std::optional<QString>(QStringLiteral("Turing")));
    // Saving the second user keeps its own password, and the first user's new password never
    // reached it.
    QVERIFY(canLogIn(world.db, second, QStringLiteral("Pw-second1")));
    QVERIFY(!canLogIn(world.db, second, QStringLiteral("Pw-first2")));
}

void UserAdminTest::deletingFromTheListRemovesTheAccount_data()
{
    // Yes deletes at the second question; No keeps everything.
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void UserAdminTest::deletingFromTheListRemovesTheAccount()
{
    QFETCH(bool, yes);
    const QString name = accountName("A");
    const QString other = accountName("B");
    addAccount(name, QStringLiteral("Pw-del1"));
    addAccount(other, QStringLiteral("Pw-del2"));
    AppWorld world(seedWithUsers({name, other}));
    QVERIFY(world.showAndLogin());
    data::Dataset &users = world.ds(QStringLiteral("IBDSSystemUser"));
    // Built and shown directly over the module, without going through the main window's User Admin
    // button.
    admin::FrmSystemUserBrowse list(*world.module, world.main.get());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(users.locate(QStringLiteral("USER_NAME"), name));
    // The count before deleting, so the check below needs no fixture number.
    const int rows = users.recordCount();

    ModalScript script;
    // Answers are queued in order: OK to "Delete record?", then Yes or No to the question naming
    // the user.
    script.answer(QStringLiteral("OK")).answer(yes ? QStringLiteral("Yes") : QStringLiteral("No"));
    list.grid()->setFocus(Qt::MouseFocusReason);
    // Ctrl+Delete on the grid starts the delete.
    QTest::keyClick(list.grid(), Qt::Key_Delete, Qt::ControlModifier);
    QTRY_VERIFY(script.done());

    QCOMPARE(script.texts, (QStringList{QStringLiteral("Delete record?"),
                                        QStringLiteral("Are you sure you want to delete %1 ?").arg(name)}));
    QCOMPARE(users.recordCount(), yes ? rows - 1 : rows);
    // The account goes at once on Yes, before any save; the row leaves the database only with
    // SaveRefDataGroup below.
    QCOMPARE(accountExists(name), !yes);
    // The other user's account is untouched in both rows.
    QVERIFY(accountExists(other));
    if (yes) {
        world.module->SaveRefDataGroup();
        QCOMPARE(committedCount(world, name), 0);
        QCOMPARE(committedCount(world, other), 1);
    }
}

void UserAdminTest::listRefusesWithoutTheRight_data()
{
    // The two ways the list opens the user window: its New button, and a double-click on a record.
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("New") << false;
    QTest::newRow("double-click") << true;
}

void UserAdminTest::listRefusesWithoutTheRight()
{
    QFETCH(bool, doubleClick);
    AppWorld world(seedWithUsers({accountName("A")}));
    QVERIFY(world.showAndLogin());
    // The world logged in with the right; clearing the flag afterwards makes the list see a user
    // without it.
    world.module->systemsManager = false;
    data::Dataset &users = world.ds(QStringLiteral("IBDSSystemUser"));
    admin::FrmSystemUserBrowse list(*world.module, world.main.get());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    ModalScript script;
    script.answer(QStringLiteral("OK"));
    if (doubleClick)
        QTimer::singleShot(0, &list, [&list] { emit list.grid()->recordDoubleClicked(); });
    else
        clickButton(&list, QStringLiteral("ToolbarButtonNew"));
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts,
             QStringList{QStringLiteral("You do not have Systems Administrator Rights, Amendment not Allowed.")});
    // The refusal leaves the dataset in Browse state, with nothing pending.
    QCOMPARE(users.state(), DataSetState::Browse);
    QVERIFY(!world.module->pendingChanges(data::Group::RefData));
    // No user window was made under the list.
    QVERIFY(!list.findChild<admin::FrmSystemUser *>());
}

// A user without the right gets the password window from "User Admin". It
// changes that user's own account: never the administrator's, also for a
// user who has an account but no user row.
void UserAdminTest::otherUsersChangeTheirOwnPasswordOnly_data()
{
    QTest::addColumn<bool>("hasRow");
    QTest::newRow("user row saying No") << true;
    QTest::newRow("no user row") << false;
}

void UserAdminTest::otherUsersChangeTheirOwnPasswordOnly()
{
    QFETCH(bool, hasRow);
    const QString own = accountName("O");
    addAccount(own, QStringLiteral("Own-pw1"));
    // Either the seed with a user row for this account, with the default manager value, or the
    // plain seed with no user row at all.
    AppWorld world(hasRow ? seedWithUsers({own}) : QString::fromLatin1(appSeed()));
    {
        ModalScript login;
        // Instead of showAndLogin, the login box is answered with this account's own name and
        // password.
        typeLogin(login, own, QStringLiteral("Own-pw1"));
        world.main->show();
        world.main->activateWindow();
        // Waits up to 20000 ms for the login to finish and for no modal window to be left over it.
        QTRY_VERIFY_WITH_TIMEOUT(world.main->isLoggedIn() && login.done() && !QApplication::activeModalWidget(),
                                 20000);
    }
    // Logged in as this account, the module does not carry the systems manager right.
    QVERIFY(!world.module->systemsManager);

    // Enter presses Cancel: nothing changes.
    ModalScript script;
    QString caption;
    QStringList startingBoxes;
    script.on<admin::FrmUserPasswordAdmin>(QStringLiteral("FrmUserPasswordAdmin"), [&](admin::FrmUserPasswordAdmin *w) {
        caption = w->windowTitle();
        startingBoxes = {edit(w, "EditPassword")->text(), edit(w, "EditConfirmPassword")->text()};
        retype(edit(w, "EditPassword"), QStringLiteral("Own-new1"));
        retype(edit(w, "EditConfirmPassword"), QStringLiteral("Own-new1"));
        // Matching boxes, but the window's existing comment above tells what Return does: this
        // shows that a match alone changes nothing.
        QTest::keyClick(edit(w, "EditConfirmPassword"), Qt::Key_Return);
    });
    clickButton(world.main.get(), QStringLiteral("ToolbarButtonUserAdmin"));
    QTRY_VERIFY(script.done());
    QCOMPARE(caption, QStringLiteral("User Password Admin"));
    // The password window starts with the placeholder word in both boxes, as the user window does.
    QCOMPARE(startingBoxes, (QStringList{"Password", "Password"}));
    // The old password still works after the Return.
    QVERIFY(canLogIn(world.db, own, QStringLiteral("Own-pw1")));

    // Boxes that differ keep the window open; OK with matching ones changes
    // the password and closes it.
    bool stayedOpen = false;
    script.on<admin::FrmUserPasswordAdmin>(QStringLiteral("FrmUserPasswordAdmin"), [&](admin::FrmUserPasswordAdmin *w) {
        retype(edit(w, "EditPassword"), QStringLiteral("Own-new1"));
        retype(edit(w, "EditConfirmPassword"), QStringLiteral("Own-new2"));
        // The first OK has boxes that differ, so the window must still be open straight after it.
        named<QPushButton>(w, QStringLiteral("ButtonOK"))->click();
        // Read before the retyping, while the mismatch message has been answered and the window is
        // still up.
        stayedOpen = w->isVisible();
        retype(edit(w, "EditConfirmPassword"), QStringLiteral("Own-new1"));
        named<QPushButton>(w, QStringLiteral("ButtonOK"))->click();
    });
    // Answers the mismatch message that the first OK brings.
    script.answer(QStringLiteral("OK"));
    clickButton(world.main.get(), QStringLiteral("ToolbarButtonUserAdmin"));
    QTRY_VERIFY(script.done());
    QCOMPARE(script.texts, QStringList{QStringLiteral("Password confirmation failed, please try again.")});
    QVERIFY(stayedOpen);
    // The second OK, with matching boxes, changed this account's password.
    QVERIFY(canLogIn(world.db, own, QStringLiteral("Own-new1")));
    // The administrator the tests log in as keeps its password, with or without a user row for
    // this account.
    QVERIFY(canLogIn(world.db, TestDatabase::adminUser(), TestDatabase::adminPassword()));
}

QTEST_MAIN(UserAdminTest)
#include "tst_useradmin.moc"
