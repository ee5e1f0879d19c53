// The mail hand-off: the message's wire form as an independent parser reads
// it, the mailto link, and the ways a hand-over ends (sent, cancelled, no mail
// system, refused by sendmail).

#include "FakeSendmail.h"
#include "SmtpSink.h"

#include "mail/MailtoLink.h"
#include "mail/Rfc5322.h"
#include "mail/SystemMail.h"

#include <QUrlQuery>
#include <QtTest>

using namespace corvadel;
using namespace corvadel::test;
using mail::MailOutcome;

// Registering the enum as a metatype lets QTest::addColumn and QFETCH carry MailOutcome::Result
// through the handOver data table.
Q_DECLARE_METATYPE(mail::MailOutcome::Result)

class TestMail : public QObject
{
    Q_OBJECT

private slots:
    void wireFormReadsBackAsComposed_data();
    void wireFormReadsBackAsComposed();
    void plainAddresses_data();
    void plainAddresses();
    void mailtoLinkCarriesTheMessage();
    void handOver_data();
    void handOver();
};

namespace {

// Every test uses this body. Its third line holds only a space, and the message must still read
// back exactly as written here. The mailto link carries the same text with each LF turned into
// CRLF.
const QString FourLines = QStringLiteral(
    "You have been invited as a Reviewer to the above meeting.\n"
    "The Review meeting is to be held at location: Room 4\n \n"
    "Please confirm your acceptance by return of mail.\n");

// Gives scripted answers to the review. approve returns `send` and confirmSentElsewhere returns
// `sentElsewhere`. Each call is counted so handOver can check how often the review was consulted.
struct ScriptedReview : mail::MailReview
{
    bool send = true;
    bool sentElsewhere = true;
    int approvals = 0;
    int confirmations = 0;

    bool approve(const mail::MailMessage &, mail::Route) override
    {
        ++approvals;
        return send;
    }
    bool confirmSentElsewhere() override
    {
        ++confirmations;
        return sentElsewhere;
    }
};

// Returns the whole file, or an empty array when it cannot be opened, so a file sendmail never
// wrote compares as empty.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestMail::wireFormReadsBackAsComposed_data()
{
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("envelope");
    QTest::addColumn<QString>("readSubject");

    const QString plain = QStringLiteral("Quality Review Meeting - 10/02/2024 Master Plan Version: 2");
    // The expected envelope is `to` with its empty entries dropped. Here the three addresses
    // become the two non-empty ones, in their order.
    QTest::newRow("empty addresses are left out, the rest keep their order")
        << QStringList{"ann@example.org", "", "tom@example.org"} << plain
        << QStringList{"ann@example.org", "tom@example.org"} << plain;
    const QString accented = QStringLiteral("Quality Review Meeting - 10/02/2024 Qualitätsprüfung des "
                                            "Gesamtplans für die Überarbeitung Version: 2 – endgültig");
    QTest::newRow("text beyond ASCII is encoded and folded")
        << QStringList{"ann@example.org"} << accented << QStringList{"ann@example.org"} << accented;
    // The CR LF inside the subject must not end the header. The parser reads back one subject with
    // two spaces where the break was, and the header loop below checks that no Bcc line appears.
    QTest::newRow("a line break cannot start another header")
        << QStringList{"ann@example.org"} << QStringLiteral("Plan\r\nBcc: eve@example.org")
        << QStringList{"ann@example.org"} << QStringLiteral("Plan  Bcc: eve@example.org");
    // Even with every address empty, the message must parse without defects and carry no envelope
    // recipients.
    QTest::newRow("no recipients at all") << QStringList{"", ""} << plain << QStringList{} << plain;
}

void TestMail::wireFormReadsBackAsComposed()
{
    QFETCH(QStringList, to);
    QFETCH(QString, subject);
    QFETCH(QStringList, envelope);
    QFETCH(QString, readSubject);

    // With a fixed time and a +1 hour offset, the Date header can be compared as one exact string.
    // The message id is passed in and must come back unchanged.
    const QDateTime when(QDate(2024, 2, 3), QTime(9, 30), QTimeZone(3600));
    const QByteArray wire = mail::composeMessage({to, subject, FourLines}, when, "<1.2@host.example>");

    // SmtpSink::read takes a path, so the wire form is written to a file in a temporary directory
    // first.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("message.eml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(wire);
    out.close();
    const ReceivedMail read = SmtpSink::read(file);

    QVERIFY2(read.defects.isEmpty(), qPrintable(read.defects.join(u'\n')));
    QCOMPARE(read.to, envelope);
    QCOMPARE(read.subject, readSubject);
    QCOMPARE(read.text, FourLines);
    QCOMPARE(read.messageId, QStringLiteral("<1.2@host.example>"));
    QCOMPARE(read.date, QStringLiteral("Sat, 03 Feb 2024 09:30:00 +0100"));

    // Every line ends in CRLF; header lines stay short enough for any MTA.
    const QList<QByteArray> lines = wire.split('\n');
    // A message whose last line ends in CRLF leaves an empty piece after the final LF. The loop's
    // `i + 1 < size` bound skips that piece.
    QVERIFY(lines.last().isEmpty());
    bool inHeader = true;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QVERIFY2(lines[i].endsWith('\r'), lines[i].constData());
        // The first line that is only "\r" separates the header from the body. From there on, only
        // the CRLF check applies.
        if (lines[i] == "\r")
            inHeader = false;
        if (inHeader) {
            // The size includes the trailing '\r'. The plain subject has 58 characters, so
            // "Subject: " plus it is 67 and the 79 limit is enforced. For subjects longer than 60
            // characters, such as the accented one, the limit is waived.
            QVERIFY2(lines[i].size() <= 79 || subject.size() > 60, lines[i].constData());
            // A header line starting with Bcc would mean the injected line break had produced a
            // header of its own.
            QVERIFY2(!lines[i].startsWith("Bcc"), lines[i].constData());
            // Headers are US-ASCII; anything else travels as encoded words.
            for (char c : lines[i])
                QVERIFY2(uchar(c) < 0x80, lines[i].constData());
        }
    }
}

void TestMail::plainAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("plain");
    // An address counts as plain only when it is a single ASCII local@domain, with no display
    // name, list or line break.
    QTest::newRow("ordinary") << "ann.lee+qa@mail.example.org" << true;
    QTest::newRow("two in one") << "ann@example.org, eve@example.org" << false;
    QTest::newRow("with a header after it") << "ann@example.org\r\nBcc: eve@example.org" << false;
    QTest::newRow("a display name") << "Ann <ann@example.org>" << false;
    QTest::newRow("no domain") << "ann@" << false;
    QTest::newRow("no at sign") << "ann" << false;
    QTest::newRow("beyond ASCII") << QStringLiteral("zoë@example.org") << false;
}

void TestMail::plainAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, plain);
    QCOMPARE(mail::isPlainAddress(address), plain);
}

void TestMail::mailtoLinkCarriesTheMessage()
{
    // The empty middle address must vanish, and the others are joined by a bare comma. The '&' and
    // '?' in the subject must survive as part of the query value once it is fully decoded.
    const QUrl link = mail::mailtoLink({{"ann@example.org", "", "tom@example.org"},
                                        QStringLiteral("Review & sign-off – Plan?"), FourLines});
    QCOMPARE(link.scheme(), QStringLiteral("mailto"));
    QCOMPARE(link.path(), QStringLiteral("ann@example.org,tom@example.org"));
    const QUrlQuery query(link);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("Review & sign-off – Plan?"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QString(FourLines).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

// The first seven columns script the environment and the user. The rest are the expected outcome,
// whether sendmail ran, and how many times the review was asked to confirm.
void TestMail::handOver_data()
{
    QTest::addColumn<bool>("sendmailInstalled");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("complaint");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<bool>("userSends");
    QTest::addColumn<bool>("linkOpens");
    QTest::addColumn<bool>("sentElsewhere");
    QTest::addColumn<MailOutcome::Result>("result");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("sendmailRan");
    QTest::addColumn<int>("confirmations");

    const QStringList two{"ann@example.org", "tom@example.org"};
    using R = MailOutcome::Result;
    QTest::newRow("sendmail takes it") << true << 0 << "" << two << true << true << true << R::Sent << 0 << ""
                                       << true << 0;
    QTest::newRow("cancelled in the review") << true << 0 << "" << two << false << true << true << R::Cancelled
                                             << 0 << "" << false << 0;
    QTest::newRow("sendmail refuses with its status and message")
        << true << 75 << "mail queue is full" << two << true << true << true << R::Failed << 75
        << "mail queue is full" << true << 0;
    // The comma makes the address not plain. The hand-over fails with code 67 and a message naming
    // the address, and sendmail is never started.
    QTest::newRow("an address that would name others never reaches sendmail")
        << true << 0 << "" << QStringList{"ann@example.org, eve@example.org"} << true << true << true << R::Failed
        << 67 << "Unknown recipient: ann@example.org, eve@example.org" << false << 0;
    // Without sendmail, the link is opened and the review is asked once whether the mail was sent
    // elsewhere. That answer decides between Sent and Cancelled.
    QTest::newRow("no sendmail: the mail program sent it") << false << 0 << "" << two << true << true << true
                                                           << R::Sent << 0 << "" << false << 1;
    QTest::newRow("no sendmail: the mail program did not send it")
        << false << 0 << "" << two << true << true << false << R::Cancelled << 0 << "" << false << 1;
    // When opening the link also fails, the result is Unavailable and no confirmation is asked.
    QTest::newRow("no mail system at all") << false << 0 << "" << two << true << false << true << R::Unavailable
                                           << 0 << "" << false << 0;
}

void TestMail::handOver()
{
    QFETCH(bool, sendmailInstalled);
    QFETCH(int, status);
    QFETCH(QString, complaint);
    QFETCH(QStringList, to);
    QFETCH(bool, userSends);
    QFETCH(bool, linkOpens);
    QFETCH(bool, sentElsewhere);
    QFETCH(MailOutcome::Result, result);
    QFETCH(int, code);
    QFETCH(QString, error);
    QFETCH(bool, sendmailRan);
    QFETCH(int, confirmations);

    QTemporaryDir dir;
    // Without sendmail installed, the path names a file that is never created in the temporary
    // directory.
    const QString program = sendmailInstalled ? fakeSendmail(dir, status, complaint)
                                              : dir.filePath(QStringLiteral("no-sendmail-here"));
    ScriptedReview review;
    review.send = userSends;
    review.sentElsewhere = sentElsewhere;
    QList<QUrl> opened;
    // The opener records every link it is given and reports success or failure as the row says.
    mail::SystemMail systemMail(review, mail::Sendmail(program), [&](const QUrl &url) {
        opened << url;
        return linkOpens;
    });

    const mail::MailMessage message{to, QStringLiteral("Quality Review Meeting"), FourLines};
    const MailOutcome outcome = systemMail.handOver(message);

    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.error, error);
    // Every row, including the cancelled and refused ones, consults the review for approval
    // exactly once.
    QCOMPARE(review.approvals, 1);
    QCOMPARE(review.confirmations, confirmations);
    // The test treats a "stdin" file in the directory as the sign that the fake sendmail ran.
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("stdin"))), sendmailRan);
    if (sendmailRan) {
        QCOMPARE(contentOf(dir.filePath(QStringLiteral("args"))).trimmed(), QByteArray("-t -oi"));
        const QByteArray given = contentOf(dir.filePath(QStringLiteral("stdin")));
        QVERIFY(given.contains("\r\nTo: ann@example.org,\r\n tom@example.org\r\n"));
        QVERIFY(given.contains("\r\nSubject: Quality Review Meeting\r\n"));
    }
    // A link is opened only when sendmail is missing and the user approved. It is never opened
    // after a cancel or when sendmail took the message.
    QCOMPARE(opened.size(), !sendmailInstalled && userSends ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestMail)
#include "tst_mail.moc"
