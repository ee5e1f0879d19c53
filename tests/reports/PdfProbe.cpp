/*
 * Reads PDF files for report tests by running the pdfinfo and pdftotext command-line tools and
 * parsing what they print. pageCount and pageSize take the first matching line of pdfinfo's
 * output, and text returns the laid-out text of one page or of the whole document. words turns the
 * bounding-box output into Word records holding page, text and left, top and right coordinates,
 * and find, countOf and lineOf search that list. A failed tool run yields an empty string, so
 * callers get -1, an empty size or no words, and toolsAvailable lets a test skip when either tool
 * is not on the path.
 */
#include "PdfProbe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace pdfprobe {

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A process that fails to start, runs past 60 seconds or exits nonzero gives an empty string,
    // which every parser below treats as no match.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString unescape(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The &amp; entity is replaced last, so an escaped entity such as &amp;lt; ends up as the
    // literal text &lt; rather than as <.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

bool toolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

int pageCount(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
    // A missing or unreadable Pages line gives -1.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF pageSize(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QString text(const QString &pdf, int page)
{
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // A page of zero or less extracts the whole document, and the trailing - sends the output to
    // standard output.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

std::vector<Word> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                              QStringLiteral("-")});
    std::vector<Word> out;
    // One pattern matches either a page tag, which advances the page counter so that the first
    // page is 1, or a word with its left, top and right coordinates.
    static const QRegularExpression token(
        QStringLiteral("<page\\b|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        out.push_back({page, unescape(match.captured(4)), match.captured(1).toDouble(), match.captured(2).toDouble(),
                       match.captured(3).toDouble()});
    }
    return out;
}

const Word *find(const std::vector<Word> &words, const QString &text, int fromPage, double fromY)
{
    for (const Word &word : words) {
        // Skips words on earlier pages and words above fromY on fromPage itself, then returns the
        // first match in list order.
        if (word.page < fromPage || (word.page == fromPage && word.y < fromY))
            continue;
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

int countOf(const std::vector<Word> &words, const QString &text)
{
    int n = 0;
    for (const Word &word : words)
        n += word.text == text ? 1 : 0;
    return n;
}

QStringList lineOf(const std::vector<Word> &words, const Word &word, double tolerance)
{
    std::vector<const Word *> line;
    for (const Word &w : words)
        if (w.page == word.page && std::abs(w.y - word.y) < tolerance)
            line.push_back(&w);
    // The line holds every word on the same page within tolerance of the given word's y, the word
    // itself included, ordered left to right.
    std::sort(line.begin(), line.end(), [](const Word *a, const Word *b) { return a->x < b->x; });
    QStringList texts;
    for (const Word *w : line)
        texts << w->text;
    return texts;
}

} // namespace pdfprobe
