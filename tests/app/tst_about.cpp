// The about window and its links, with the platform's open action replaced
// by one that records what it was handed.

#include "app/About/FrmAbout.h"
#include "app/About/LinkOpener.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace corvadel;

namespace {

// Replaces the platform's open action: each URL it is handed is appended to opened, and the call
// returns succeed, true unless a test sets it otherwise.
class RecordingOpener : public app::LinkOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened << url;
        return succeed;
    }
    QList<QUrl> opened;
    bool succeed = true;
};

} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

private slots:
    void namesTheProduct();
    void linkClickOpensItsTarget_data();
    void linkClickOpensItsTarget();
    void okCloses();
};

void AboutTest::namesTheProduct()
{
    // The about window needs an opener even where no link is clicked.
    RecordingOpener opener;
    app::FrmAbout about(opener);
    QCOMPARE(about.windowTitle(), QStringLiteral("About Ardenmoor Corvadel"));
    QStringList texts;
    // Only labels with text count, so a picture-only label does not add an empty entry.
    for (QLabel *label : about.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    for (const QString &expected : {QStringLiteral("Ardenmoor Corvadel"), QStringLiteral("Version 1.0"),
                                    QStringLiteral("Visit our Web Site at:"), QStringLiteral("Contact us at:")})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // The program icon label holds a picture.
    QVERIFY(!about.findChild<QLabel *>(QStringLiteral("ProgramIcon"))->pixmap().isNull());
}

void AboutTest::linkClickOpensItsTarget_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("platformOpensIt");
    // The link text and its target are the same for the web site.
    const QString web = QStringLiteral("http://www.ardenmoor.example.com/corvadel");
    const QString mail = QStringLiteral("corvadel.support@ardenmoor.example.com");
    // The mail link shows the bare address but must hand the opener a mailto URL.
    const QString mailTo = QStringLiteral("mailto:corvadel.support@ardenmoor.example.com");
    // Each link is tried twice: once with an opener that reports success and once with one that
    // reports failure.
    QTest::newRow("web site") << "LinkWebSite" << web << web << true;
    QTest::newRow("mail") << "LinkEmail" << mail << mailTo << true;
    QTest::newRow("web site, no browser") << "LinkWebSite" << web << web << false;
    QTest::newRow("mail, no mail program") << "LinkEmail" << mail << mailTo << false;
}

void AboutTest::linkClickOpensItsTarget()
{
    QFETCH(QString, link);
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(bool, platformOpensIt);
    RecordingOpener opener;
    opener.succeed = platformOpensIt;
    app::FrmAbout about(opener);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    auto *label = about.findChild<app::LinkLabel *>(link);
    QVERIFY(label);
    // Each link shows its own address as its text.
    QCOMPARE(label->text(), text);
    const QColor before = label->palette().color(QPalette::WindowText);
    // Before a click the link is drawn in the palette's link colour.
    QCOMPARE(before, label->palette().color(QPalette::Link));
    QTest::mouseClick(label, Qt::LeftButton);

    // Exactly one URL was handed over, whichever way the opener answers.
    QCOMPARE(opener.opened, QList<QUrl>{QUrl(target)});
    // Opened: shown as visited from then on. Not opened: nothing changes,
    // nothing is said and the window stays.
    QCOMPARE(label->isVisited(), platformOpensIt);
    QCOMPARE(label->palette().color(QPalette::WindowText),
             platformOpensIt ? label->palette().color(QPalette::LinkVisited) : before);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(about.isVisible());
}

void AboutTest::okCloses()
{
    RecordingOpener opener;
    app::FrmAbout about(opener);
    about.show();
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("OKButton"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    // Return presses OK because it is the default button.
    QTest::keyClick(&about, Qt::Key_Return);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
    // Closing opens no link.
    QVERIFY(opener.opened.isEmpty());
}

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
