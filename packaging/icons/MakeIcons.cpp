// Draws the program icon into the folders of the desktop's icon theme: PNGs
// at the theme's usual sizes and one SVG, all from the drawing the program
// uses for its own window icon, so the launcher and the window agree.
//
// usage: corvadel-icons <theme folder> <icon name>

#include "app/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <cstdio>

using namespace corvadel::app;

namespace {

const int Sizes[] = {16, 24, 32, 48, 64, 128, 256};

bool fail(const QString &message)
{
    std::fprintf(stderr, "corvadel-icons: %s\n", qPrintable(message));
    return false;
}

bool writePng(const QDir &theme, const QString &name, int size)
{
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    if (!theme.mkpath(folder))
        return fail(QStringLiteral("cannot make %1").arg(theme.filePath(folder)));
    const QString file = theme.filePath(folder + u'/' + name + QStringLiteral(".png"));
    if (!artwork::logo(size).save(file, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(file));
    return true;
}

// The largest difference of one colour channel, averaged over the pixels.
double meanDifference(const QImage &a, const QImage &b)
{
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return total / (a.width() * a.height());
}

// The SVG is the same painting recorded as vectors. Read back, it must look
// like the pixmap icon; a painting the recorder drops or misreads (a
// gradient, an arc) would otherwise ship unnoticed.
bool writeSvg(const QDir &theme, const QString &name)
{
    const QString folder = QStringLiteral("scalable/apps");
    if (!theme.mkpath(folder))
        return fail(QStringLiteral("cannot make %1").arg(theme.filePath(folder)));
    const QString file = theme.filePath(folder + u'/' + name + QStringLiteral(".svg"));
    {
        QSvgGenerator svg;
        svg.setFileName(file);
        svg.setSize(QSize(24, 24));
        svg.setViewBox(QRectF(0, 0, 24, 24));
        svg.setTitle(QStringLiteral("Corvadel"));
        QPainter painter;
        if (!painter.begin(&svg))
            return fail(QStringLiteral("cannot write %1").arg(file));
        painter.setRenderHint(QPainter::Antialiasing);
        artwork::paintEmblem(painter);
    }

    const int size = 64;
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return fail(QStringLiteral("%1 cannot be read back").arg(file));
    QImage fromSvg(size, size, QImage::Format_ARGB32_Premultiplied);
    fromSvg.fill(Qt::transparent);
    {
        QPainter painter(&fromSvg);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    const QImage drawn = artwork::logo(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double difference = meanDifference(drawn, fromSvg);
    if (difference > 4.0)
        return fail(QStringLiteral("%1 does not look like the icon (mean difference %2)").arg(file).arg(difference));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // A build step: there may be no display, and nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: corvadel-icons <theme folder> <icon name>\n");
        return 2;
    }
    const QDir theme(arguments.at(1));
    const QString name = arguments.at(2);
    for (int size : Sizes) {
        if (!writePng(theme, name, size))
            return 1;
    }
    return writeSvg(theme, name) ? 0 : 1;
}
