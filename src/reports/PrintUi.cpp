/*
 * Two implementations of the PrintUi seam. WidgetPrintUi shows the real Qt print dialog, a
 * progress dialog, message boxes and the preview window; each is modal and returns once closed.
 * HeadlessPrintUi shows nothing. It points the printer at a PDF file with the page ranges and
 * copies it was given, counts the dialogs and messages it would have shown, and records failure
 * reasons. It can also act as if Cancel were pressed after a set page. The two progress classes in
 * the anonymous namespace back startProgress for each.
 */
#include "reports/PrintUi.h"

#include "reports/DocumentPrinter.h"
#include "reports/PreviewWindow.h"
#include "reports/RenderedDocument.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace corvadel::reports {

namespace {

class DialogProgress : public PrintProgress
{
public:
    // The range 0..total makes the bar count printed pages.
    DialogProgress(int total, QWidget *parent)
        : m_dialog(QObject::tr("Printing..."), QObject::tr("Cancel"), 0, total, parent)
    {
        m_dialog.setObjectName(QStringLiteral("ReportProgress"));
        m_dialog.setWindowTitle(QObject::tr("Printing"));
        // Application-modal, so the rest of the program cannot be used while pages go out; only
        // Cancel responds.
        m_dialog.setWindowModality(Qt::ApplicationModal);
        // A minimum duration of 0 shows the dialog at once instead of after Qt's usual delay.
        m_dialog.setMinimumDuration(0);
        m_dialog.setValue(0);
    }

    bool pagePrinted(int done, int total) override
    {
        m_dialog.setLabelText(QObject::tr("Printed page %1 of %2").arg(done).arg(total));
        m_dialog.setValue(done);
        // Let the Cancel button be pressed between pages.
        QApplication::processEvents();
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

class CountingProgress : public PrintProgress
{
public:
    CountingProgress(int cancelAfter, int &reported)
        : m_cancelAfter(cancelAfter)
        , m_reported(reported)
    {
    }

    bool pagePrinted(int done, int) override
    {
        // Writes through to the HeadlessPrintUi's counter, which must outlive this object.
        m_reported = done;
        // Zero or less never cancels. E.g. with cancelAfter 3, pages 1 and 2 return true and page
        // 3 returns false, so three pages are painted and reported before the abort.
        return m_cancelAfter <= 0 || done < m_cancelAfter;
    }

private:
    int m_cancelAfter;
    int &m_reported;
};

} // namespace

bool WidgetPrintUi::choosePrinter(QPrinter &printer, int pageCount, int currentPage, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintCurrentPage
                      | QAbstractPrintDialog::PrintShowPageSize);
    // Offers pages 1..pageCount, and 1..1 for a document with no pages, so the maximum never falls
    // below the minimum.
    dialog.setMinMax(1, std::max(1, pageCount));
    Q_UNUSED(currentPage);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<PrintProgress> WidgetPrintUi::startProgress(int pageCount, QWidget *parent)
{
    return std::make_unique<DialogProgress>(pageCount, parent);
}

void WidgetPrintUi::noDataFound(QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("No Data Found"),
                    QStringLiteral("No data found for this report."), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("NoDataMessage"));
    box.exec();
}

void WidgetPrintUi::printFailed(const QString &reason, QWidget *parent)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Print"), reason, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("PrintFailedMessage"));
    box.exec();
}

void WidgetPrintUi::preview(const RenderedDocument &document, const PreviewPrint &print, QWidget *parent)
{
    PreviewWindow window(document, print, parent);
    window.exec();
}

bool HeadlessPrintUi::choosePrinter(QPrinter &printer, int pageCount, int, QWidget *)
{
    ++m_printDialogs;
    m_lastPageCount = pageCount;
    if (!m_accept)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_outputFile);
    // Without ranges, the printer keeps the range it already had.
    if (!m_ranges.isEmpty()) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString(m_ranges));
    }
    // printSequence repeats pages for these copies only when the printer cannot make them itself.
    printer.setCopyCount(m_copies);
    printer.setCollateCopies(m_collate);
    return true;
}

std::unique_ptr<PrintProgress> HeadlessPrintUi::startProgress(int, QWidget *)
{
    // Reset for each run, so pagesReported counts only the latest print.
    m_pagesReported = 0;
    return std::make_unique<CountingProgress>(m_cancelAfter, m_pagesReported);
}

void HeadlessPrintUi::noDataFound(QWidget *)
{
    ++m_noDataMessages;
}

void HeadlessPrintUi::printFailed(const QString &reason, QWidget *)
{
    m_failures << reason;
}

void HeadlessPrintUi::preview(const RenderedDocument &document, const PreviewPrint &print, QWidget *)
{
    ++m_previews;
    m_lastPageCount = document.pageCount();
    if (m_printFromPreview) {
        // Calls the print command with page 1 as the current page and no window, as a press of
        // Print in the preview would.
        print(1, nullptr);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_outputFile);
    // Like the preview's PDF save, this writes every page, with page 1 as the current page.
    printDocument(document, printer, 1, nullptr);
}

} // namespace corvadel::reports
