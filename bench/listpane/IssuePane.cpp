/*
 * Opens the main window for a benchmark and logs in as the administrator through its own login
 * window, then shows a list pane and hands out its grid. The constructor runs a timer that fills
 * in and submits the login window whenever it is the active modal one. Meanwhile it pumps events
 * until the main window reports a login and no modal window is left. showPane turns a pane name
 * into its index in the pane table, asks the main window to show that pane, and finds the named
 * grid in it.
 */
#include "listpane/IssuePane.h"

#include "app/Main/FrmMain.h"
#include "app/Main/PaneTable.h"
#include "controls/DataGrid.h"
#include "support/BenchModule.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace corvadel::bench {

namespace {

// Returns the pane's index in the pane table, found by a linear name search; an unknown name
// throws logic_error.
int paneCode(const char *pane)
{
    const auto &table = app::paneTable();
    for (int code = 0; code < app::PaneCount; ++code)
        if (QLatin1String(table[std::size_t(code)].pane) == QLatin1String(pane))
            return code;
    throw std::logic_error(std::string("the main window has no pane ") + pane);
}

// Types the administrator's credentials into the login window when it is
// up, and presses Login.
void answerLogin()
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window || window->objectName() != QLatin1String("FrmLogin"))
        return;
    auto *user = window->findChild<QLineEdit *>(QStringLiteral("EditUserName"));
    auto *password = window->findChild<QLineEdit *>(QStringLiteral("EditPassword"));
    auto *login = window->findChild<QPushButton *>(QStringLiteral("Button1"));
    if (!user || !password || !login)
        throw std::logic_error("the login window lacks its fields");
    user->setText(adminUser());
    password->setText(adminPassword());
    login->click();
}

} // namespace

IssuePane::IssuePane(BenchModule &bench) : m_main(std::make_unique<app::FrmMain>(bench.module()))
{
    // Ticks before the login window appears, or after it closes, do nothing, because answerLogin
    // acts only on an active modal widget named FrmLogin.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, &answerLogin);
    answer.start();
    m_main->resize(1024, 700);
    m_main->show();
    m_main->activateWindow();
    Stopwatch limit;
    // Waiting for no modal widget as well keeps the loop going past the login itself. A
    // "LoginFailed" window or more than 60 s throws.
    while (!m_main->isLoggedIn() || QApplication::activeModalWidget()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (QWidget *w = QApplication::activeModalWidget(); w && w->objectName() == QLatin1String("LoginFailed"))
            throw std::runtime_error("the login failed");
        if (limit.seconds() > 60)
            throw std::runtime_error("no login within 60 s");
    }
    answer.stop();
    m_grid = showPane("FrameIssueList", "DBGridIssues");
}

QTableView *IssuePane::showPane(const char *pane, const char *grid)
{
    m_main->showPane(paneCode(pane));
    auto *shown = m_main->findChild<controls::DataGrid *>(QLatin1String(grid));
    // A grid that exists but is hidden also throws, since the pane was not really shown.
    if (!shown || !shown->isVisible())
        throw std::logic_error(std::string("the pane ") + pane + " shows no grid " + grid);
    return shown;
}

IssuePane::~IssuePane() = default;

} // namespace corvadel::bench
