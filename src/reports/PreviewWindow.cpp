/*
 * A modal preview dialog over a rendered document. A QPrintPreviewWidget draws through the
 * window's own high-resolution printer and asks paintPages to paint every page whenever the
 * preview is rebuilt. The toolbar's actions move between pages, change the zoom, hand the current
 * page to the caller's print command, save a PDF or close the window. The page label is refreshed
 * after each move and whenever the preview widget reports a change. The window holds only a
 * reference to the document, so the document must outlive it.
 */
#include "reports/PreviewWindow.h"

#include "reports/DocumentPrinter.h"
#include "reports/RenderedDocument.h"
#include "reports/Units.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace corvadel::reports {

PreviewWindow::PreviewWindow(const RenderedDocument &document, PreviewPrint print, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_print(std::move(print))
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(tr("Print Preview - %1").arg(document.name()));
    // Done before the preview widget is built, so pages are shown on the document's paper,
    // orientation and margins.
    preparePrinter(*m_printer, document);

    auto *toolbar = new QToolBar(this);
    // Each action gets an object name so tests and tooling can find and trigger it.
    auto addAction = [&](const QString &name, const QString &text, auto slot) {
        QAction *action = toolbar->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addAction(QStringLiteral("PreviewFirst"), tr("First"), [this] { showPage(1); });
    // Targets out of range, such as page 0 from Prior on the first page, are clamped by showPage.
    addAction(QStringLiteral("PreviewPrior"), tr("Prior"), [this] { showPage(currentPage() - 1); });
    addAction(QStringLiteral("PreviewNext"), tr("Next"), [this] { showPage(currentPage() + 1); });
    addAction(QStringLiteral("PreviewLast"), tr("Last"), [this] { showPage(pageCount()); });
    toolbar->addSeparator();
    addAction(QStringLiteral("PreviewWholePage"), tr("Whole Page"), [this] { m_view->fitInView(); });
    addAction(QStringLiteral("PreviewPageWidth"), tr("Page Width"), [this] { m_view->fitToWidth(); });
    addAction(QStringLiteral("Preview100"), tr("100 %"), [this] {
        m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_view->setZoomFactor(1.0);
    });
    toolbar->addSeparator();
    addAction(QStringLiteral("PreviewPrint"), tr("Print..."), [this] {
        // With no print command set, the action does nothing.
        if (m_print)
            m_print(currentPage(), this);
    });
    // People mail their reports: the document as a PDF file of their choice.
    addAction(QStringLiteral("PreviewSavePdf"), tr("Save as PDF..."), [this] { askAndSave(); });
    addAction(QStringLiteral("PreviewClose"), tr("Close"), [this] { accept(); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("PreviewPageLabel"));
    toolbar->addSeparator();
    toolbar->addWidget(m_pageLabel);

    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("PreviewPages"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    // paintRequested comes from the preview widget each time it rebuilds its pages, including the
    // updatePreview call below.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paintPages);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::updatePageLabel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    layout->addWidget(m_view, 1);
    resize(900, 1000);
    // Lay the pages out now, so the page count is known before the window shows.
    m_view->updatePreview();
    m_view->fitInView();
    updatePageLabel();
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::currentPage() const
{
    return m_view->currentPage();
}

int PreviewWindow::pageCount() const
{
    return m_view->pageCount();
}

bool PreviewWindow::saveAsPdf(const QString &path) const
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_document);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // A fresh printer keeps its default range of all pages, so the current page only matters if
    // the range were set to it. A document with no pages gives NothingSelected and so returns
    // false.
    return printDocument(m_document, printer, currentPage(), nullptr) == PrintResult::Printed;
}

void PreviewWindow::askAndSave()
{
    QFileDialog dialog(this, tr("Save as PDF"));
    dialog.setObjectName(QStringLiteral("PreviewSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(tr("PDF documents (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(m_document.name() + QStringLiteral(".pdf"));
    // A cancelled dialog, or one with no file chosen, saves nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (saveAsPdf(path))
        return;
    // Reached only when the write failed; the dialog can be opened again to pick another place.
    QMessageBox box(QMessageBox::Warning, tr("Save as PDF"),
                    tr("The report could not be saved as %1. Check that the folder exists and that you may write "
                       "to it, then save again.")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("PreviewSaveFailed"));
    box.exec();
}

void PreviewWindow::paintPages(QPrinter *printer)
{
    // Paints every page whatever page range the printer holds; the preview always shows the whole
    // document.
    QPainter painter(printer);
    const qreal scale = printer->resolution() / kLayoutDpi;
    for (int i = 0; i < m_document.pageCount(); ++i) {
        // A new page goes before every page but the first, so n document pages make n preview
        // pages.
        if (i > 0)
            printer->newPage();
        m_document.paintPage(painter, i, scale);
    }
}

void PreviewWindow::showPage(int page)
{
    // Clamped into 1..pageCount, with 1 as the floor even with no pages; e.g. Next on page 4 of 4
    // stays on 4.
    m_view->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageLabel();
}

void PreviewWindow::updatePageLabel()
{
    // Both numbers come from the preview widget, so the label matches what it shows.
    m_pageLabel->setText(tr("Page %1 of %2").arg(currentPage()).arg(pageCount()));
}

} // namespace corvadel::reports
