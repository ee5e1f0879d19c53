/*
 * Sends a rendered document to a QPrinter. preparePrinter copies the document's name and page
 * layout onto the printer before the print dialog shows. printSequence turns the dialog's choices
 * into the list of page numbers to paint. printDocument paints those pages in order, scales layout
 * units to the printer's resolution, and tells an optional progress object after each page, which
 * can cancel the job.
 */
#include "reports/DocumentPrinter.h"

#include "reports/PrintUi.h"
#include "reports/RenderedDocument.h"
#include "reports/Units.h"

#include <QPainter>
#include <QPrinter>

namespace corvadel::reports {

void preparePrinter(QPrinter &printer, const RenderedDocument &document)
{
    printer.setDocName(document.name());
    printer.setPageLayout(document.pageLayout());
    // Positions are measured from the paper's corner: the sheet places its
    // own margins. (After the page layout, which would reset this.)
    printer.setFullPage(true);
}

std::vector<int> printSequence(const QPrinter &printer, int pageCount, int currentPage)
{
    std::vector<int> pages;
    switch (printer.printRange()) {
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        for (int page = 1; page <= pageCount; ++page) {
            // With no explicit range list, the from and to pages decide. E.g. ranges "1,3-4" on a
            // 5-page document give 1, 3, 4; pages beyond the document are never listed.
            if (ranges.isEmpty() ? (page >= printer.fromPage() && page <= printer.toPage()) : ranges.contains(page))
                pages.push_back(page);
        }
        break;
    }
    case QPrinter::CurrentPage:
        // A current page outside the document leaves the list empty, which printDocument reports
        // as NothingSelected.
        if (currentPage >= 1 && currentPage <= pageCount)
            pages.push_back(currentPage);
        break;
    default:
        for (int page = 1; page <= pageCount; ++page)
            pages.push_back(page);
        break;
    }

    // Pages are repeated here only when the printer cannot make copies itself. E.g. pages 1, 2
    // with 2 copies give 1,2,1,2 collated and 1,1,2,2 otherwise.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    if (copies == 1)
        return pages;
    std::vector<int> sequence;
    sequence.reserve(pages.size() * size_t(copies));
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            sequence.insert(sequence.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            sequence.insert(sequence.end(), size_t(copies), page);
    }
    return sequence;
}

PrintResult printDocument(const RenderedDocument &document, QPrinter &printer, int currentPage,
                          PrintProgress *progress)
{
    const std::vector<int> sequence = printSequence(printer, document.pageCount(), currentPage);
    if (sequence.empty())
        return PrintResult::NothingSelected;
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintResult::Failed;
    // Converts layout units to device pixels: the printer's dots per inch over the layout's.
    const qreal scale = printer.resolution() / kLayoutDpi;
    const int total = int(sequence.size());
    for (int i = 0; i < total; ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return PrintResult::Failed;
        }
        // Sequence entries are 1-based page numbers; the document's page indices are 0-based.
        document.paintPage(painter, sequence[i] - 1, scale);
        if (progress && !progress->pagePrinted(i + 1, total)) {
            // Aborting drops the job; the painter is then ended only if it is still active.
            printer.abort();
            if (painter.isActive())
                painter.end();
            return PrintResult::Cancelled;
        }
    }
    return painter.end() ? PrintResult::Printed : PrintResult::Failed;
}

} // namespace corvadel::reports
