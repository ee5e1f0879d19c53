// What the window system is given as each window's title, read back from the
// X server: the captions exactly, with nothing appended to them.

#include "app/Login/FrmLogin.h"
#include "app/Startup.h"
#include "data/DataModule.h"
#include "editor/FrmCalendar.h"
#include "records/DataSets.h"
#include "records/Project/FrmProject.h"

#include "data/ScriptedPrompt.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace corvadel;

class TestTitleBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titleAsTheWindowSystemHasIt_data();
    void titleAsTheWindowSystemHasIt();

private:
    test::ScriptedPrompt m_prompt;
    std::unique_ptr<data::TDModBase> m_module;
};

namespace {

// The window's _NET_WM_NAME as the X server holds it.
QString serverTitle(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop did not answer>");
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("= \"(.*)\"\\s*$")).match(out);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<no title: %1>").arg(out.trimmed());
}

} // namespace

void TestTitleBars::initTestCase()
{
    // This test needs a real X server (it runs under xvfb-run) and xprop;
    // without them it fails rather than pass unchecked.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(), "xprop (x11-utils) is missing");
    app::applyApplicationIdentity();
    // A data module that is never connected: the windows only need its
    // datasets to exist.
    m_module = std::make_unique<data::TDModBase>(
        data::ConnectionSettings{QStringLiteral("localhost:/nonexistent.fdb"), QStringLiteral("SYSDBA"),
                                 QStringLiteral("x"), QStringLiteral("localhost")},
        m_prompt);
    records::addAllDataSets(*m_module);
}

void TestTitleBars::titleAsTheWindowSystemHasIt_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("login") << "FrmLogin" << "Ardenmoor Corvadel - Login";
    QTest::newRow("project") << "FrmProject" << "Project";
    QTest::newRow("date picker") << "FrmCalendar" << "Select Date";
}

void TestTitleBars::titleAsTheWindowSystemHasIt()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    std::unique_ptr<QWidget> w;
    if (window == QLatin1String("FrmLogin"))
        w = std::make_unique<app::FrmLogin>(*m_module, [] {});
    else if (window == QLatin1String("FrmProject"))
        w = std::make_unique<records::FrmProject>(*m_module);
    else
        w = std::make_unique<editor::FrmCalendar>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(serverTitle(w.get()), title);
}

QTEST_MAIN(TestTitleBars)
#include "tst_titlebars.moc"
