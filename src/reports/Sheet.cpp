/*
 * Runs a banded sheet. render opens the sheet's close-when-done sources through a scoped
 * SourceSession, lays out every page with SheetLayout, then restores and closes those sources.
 * print sends that document either to the printer or to the preview, and the preview's print
 * command calls printDocument again. printDocument goes through the PrintUi: first the printer
 * choice, then progress, then any failure message, and it maps the print result onto a RunOutcome.
 * m_ui is shared by all of these steps and is never null, because both the constructor and
 * setPrintUi supply the widget dialogs.
 */
#include "reports/Sheet.h"

#include "reports/DocumentPrinter.h"
#include "reports/PrintUi.h"
#include "reports/RecordSource.h"
#include "reports/SheetLayout.h"

#include <QPageSize>
#include <QPrinter>

#include <algorithm>

namespace corvadel::reports {

namespace {

// Opens the close-when-done sources for one run and, however the run ends,
// leaves detail sources following their masters' current records and closes
// what it was asked to close.
class SourceSession
{
public:
    explicit SourceSession(const std::vector<std::unique_ptr<Pipeline>> &pipelines)
        : m_pipelines(pipelines)
    {
        for (const auto &pipeline : m_pipelines) {
            RecordSource &source = pipeline->source();
            // A source is opened and recorded only if it is not already open, so a source that was
            // open before the run is left open by finish.
            if (pipeline->closeWhenDone() && !source.isOpen()) {
                source.open();
                m_opened.push_back(&source);
            }
        }
        // Every pipeline is rewound once all the sources this run opens are open, including
        // pipelines whose sources were already open.
        for (const auto &pipeline : m_pipelines)
            pipeline->rewind();
    }

    ~SourceSession()
    {
        // On the normal path render has already called finish. The destructor only finishes a run
        // that was left by an exception.
        if (m_finished)
            return;
        try {
            finish();
        } catch (...) {
            // Already unwinding from the run's own failure, which is the one to report.
        }
    }

    void finish()
    {
        m_finished = true;
        for (const auto &pipeline : m_pipelines) {
            pipeline->setRow(-1);
            // Only pipelines flagged as following a master are relinked, and their flag is cleared
            // so a later run does not relink them unless it is set again.
            if (!pipeline->followedMaster())
                continue;
            pipeline->clearFollowedMaster();
            const Pipeline *master = pipeline->master();
            // Relinking needs both sources open. It runs before the closing loop below, so a
            // master opened by this run is still open here.
            if (pipeline->source().isOpen() && master->source().isOpen())
                pipeline->source().followMaster(master->source(), master->source().currentRow());
        }
        // Only what this run opened is closed: a dataset that was open
        // before stays open for the windows that show it.
        for (RecordSource *source : m_opened)
            if (source->isOpen())
                source->close();
        // After the list is cleared, a second call closes nothing.
        m_opened.clear();
    }

private:
    // This refers to the sheet's own vector, so a session must not outlive the sheet; render keeps
    // it as a local.
    const std::vector<std::unique_ptr<Pipeline>> &m_pipelines;
    std::vector<RecordSource *> m_opened;
    bool m_finished = false;
};

} // namespace

Sheet::Sheet()
    : m_ui(std::make_shared<WidgetPrintUi>())
{
}

Sheet::~Sheet() = default;

QPageLayout Sheet::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::Letter), m_orientation,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

QSizeF Sheet::textSizeMm() const
{
    const QSizeF paper = pageLayout().fullRect(QPageLayout::Millimeter).size();
    return QSizeF(paper.width() - 2 * kMarginMm, paper.height() - 2 * kMarginMm);
}

Pipeline &Sheet::addPipeline(RecordSource &source)
{
    m_pipelines.push_back(std::make_unique<Pipeline>(source));
    return *m_pipelines.back();
}

void Sheet::setPrintUi(std::shared_ptr<PrintUi> ui)
{
    // A null ui restores the default widget dialogs, so printUi() can always dereference m_ui.
    m_ui = ui ? std::move(ui) : std::make_shared<WidgetPrintUi>();
}

RenderedDocument Sheet::render(bool *noData)
{
    // The callback runs before the session opens any source.
    if (m_beforePrint)
        m_beforePrint();
    SourceSession session(m_pipelines);
    // A sheet without a main pipeline is never treated as having no data.
    const bool empty = m_main && m_main->isEmpty();
    if (noData)
        *noData = empty;
    // A blank single page is laid out only when there is no data and the behaviour asks for the
    // message; with Frame, an empty run still lays out the header, footer and once-only bands.
    RenderedDocument document =
        SheetLayout(SheetPlan{pageLayout(), kMarginMm, documentName(), m_loader, m_main, m_header, m_title,
                              m_columnHeader, m_detail, m_columnFooter, m_summary, m_footer})
            .run(empty && m_noData == NoDataBehaviour::MessageAndBlankPage);
    // finish is called explicitly so that a failure while closing reaches the caller; the
    // destructor would swallow it.
    session.finish();
    return document;
}

RunOutcome Sheet::print(QWidget *parent)
{
    bool noData = false;
    const RenderedDocument document = render(&noData);
    // The message comes before the blank page is printed or previewed.
    if (noData && m_noData == NoDataBehaviour::MessageAndBlankPage)
        m_ui->noDataFound(parent);

    RunOutcome outcome;
    if (m_device == Device::Printer) {
        outcome = printDocument(document, 1, parent);
    } else {
        // The preview's print command reprints this same document from the page the preview shows,
        // and that call's outcome is dropped; the run still reports Previewed.
        m_ui->preview(
            document, [this, &document](int currentPage, QWidget *window) { printDocument(document, currentPage, window); },
            parent);
        outcome.status = RunOutcome::Status::Previewed;
    }
    outcome.pageCount = document.pageCount();
    outcome.noData = noData;
    return outcome;
}

RunOutcome Sheet::printDocument(const RenderedDocument &document, int currentPage, QWidget *parent)
{
    RunOutcome outcome;
    outcome.pageCount = document.pageCount();
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, document);
    // A cancelled choice returns Cancelled with the page count, without printing or showing any
    // message.
    if (!m_ui->choosePrinter(printer, document.pageCount(), currentPage, parent)) {
        outcome.status = RunOutcome::Status::Cancelled;
        return outcome;
    }
    // The layout is made for this paper; the dialog's choice of printer or
    // file stays, its paper does not.
    preparePrinter(printer, document);
    const std::unique_ptr<PrintProgress> progress = m_ui->startProgress(document.pageCount(), parent);
    // The qualified name calls the free printDocument, not this member.
    switch (reports::printDocument(document, printer, currentPage, progress.get())) {
    case PrintResult::Printed:
        outcome.status = RunOutcome::Status::Printed;
        break;
    case PrintResult::Cancelled:
        outcome.status = RunOutcome::Status::Cancelled;
        break;
    case PrintResult::Failed:
        outcome.status = RunOutcome::Status::Failed;
        outcome.failure = QStringLiteral("The printer could not print the sheet. Check that it is switched on "
                                         "and ready, then print again.");
        break;
    // For example, choosing pages 5 to 6 of a 3-page sheet gives "…which has 3 page(s)."
    case PrintResult::NothingSelected:
        outcome.status = RunOutcome::Status::Failed;
        outcome.failure = QStringLiteral("Nothing was printed: the pages chosen are not in the sheet, which has "
                                         "%1 page(s).")
                              .arg(document.pageCount());
        break;
    }
    // Both kinds of failure are shown to the user; a cancellation is not.
    if (outcome.status == RunOutcome::Status::Failed)
        m_ui->printFailed(outcome.failure, parent);
    return outcome;
}

} // namespace corvadel::reports
