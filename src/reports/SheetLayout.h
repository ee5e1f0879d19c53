#pragma once

#include "reports/Elements.h"
#include "reports/Layout.h"
#include "reports/RenderedDocument.h"

#include <QPageLayout>
#include <QString>

namespace corvadel::reports {

class Pipeline;

// What a run lays out: the paper, the bands in page order and the pipeline
// whose records repeat the detail band. The sheet hands these over, so the
// layout needs nothing else of it.
struct SheetPlan
{
    QPageLayout pageLayout;
    qreal marginMm = 0;
    QString documentName;
    RichTextLoader loader;
    Pipeline *main = nullptr;
    const Band &header;
    const Band &title;
    const Band &columnHeader;
    const Band &detail;
    const Band &columnFooter;
    const Band &summary;
    const Band &footer;
};

// Lays out one run of a sheet whose sources are open: the strip of detail
// bands first, then the cut into pages, then each page's frame bands with
// the page number and the now known page count.
class SheetLayout
{
public:
    explicit SheetLayout(const SheetPlan &plan);

    // blank: the single empty page of the no-data message.
    RenderedDocument run(bool blank);

private:
    const SheetPlan &m_plan;
};

} // namespace corvadel::reports
