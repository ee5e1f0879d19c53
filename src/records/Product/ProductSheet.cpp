/*
 * Lays out product record sheets. productSheet makes a landscape sheet whose main pipeline prints
 * only the product's current record, with the review and change request pipelines mastered by it.
 * addProductBlock places the six caption and value lines and the two titled lists into a detail
 * band. It returns the lowest list and the band's bottom, so that another report can stack more
 * parts below a product.
 */
#include "records/Product/ProductSheet.h"

#include "records/SheetParts.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"
#include "reports/Units.h"

namespace corvadel::records {

using namespace corvadel::reports;
using sheet::LineMm;

std::unique_ptr<Sheet> productSheet(RecordSource &product, RecordSource &reviews, RecordSource &changeRequests)
{
    auto result = std::make_unique<Sheet>();
    result->setOrientation(QPageLayout::Landscape);
    Pipeline &main = result->addPipeline(product);
    // Only the record the product source is on prints, not every product.
    main.setRange(Range::CurrentRecord);
    main.setCloseWhenDone(true);
    result->setMainPipeline(&main);
    Pipeline &reviewLines = result->addPipeline(reviews);
    // Mastered by main, so the review lines follow the current product; the request lines below
    // follow it the same way.
    reviewLines.setMaster(&main);
    reviewLines.setCloseWhenDone(true);
    Pipeline &requestLines = result->addPipeline(changeRequests);
    requestLines.setMaster(&main);
    requestLines.setCloseWhenDone(true);

    SheetFrame frame(*result, QStringLiteral("Products"));
    frame.identifyProject(main);
    const qreal width = frame.widthMm();

    Band &detail = result->detail();
    // The band is kept together, so a product's lines and lists are not split across pages.
    detail.setKeepTogether(true);
    const ProductBlock block = addProductBlock(detail, width, main, reviewLines, requestLines, ProductLineOrder::TypeFirst);
    detail.setHeight(block.bottom);
    return result;
}

ProductBlock addProductBlock(Band &detail, qreal width, Pipeline &product, Pipeline &reviews, Pipeline &requests,
                             ProductLineOrder order)
{
    struct Line
    {
        const char *caption;
        const char *field;
    };
    const Line type{"Product Type:", "PRODUCT_TYPE_DESCRIPTION"};
    const Line description{"Product Description:", "PRODUCT_DESCRIPTION"};
    const bool typeFirst = order == ProductLineOrder::TypeFirst;
    // Only the first two lines change with `order`; the other four are always in the same order.
    const Line lines[] = {typeFirst ? type : description, typeFirst ? description : type,
                          {"Review Type:", "REVIEW_TYPE"}, {"Owner Role:", "ROLE_DESCRIPTION"},
                          {"Owner:", "PERSON_NAME"},       {"Location:", "LOCATION"}};
    QStringList captions;
    for (const Line &line : lines)
        captions << QString::fromUtf8(line.caption);
    // One caption width for all six captions, so every value starts in the same column.
    const qreal captionMm = sheet::captionColumnMm(captions);
    Region &block = detail.add<Region>(QRectF(0, 2, width, 6 * LineMm));
    qreal y = 0;
    for (const Line &line : lines) {
        block.add<Label>(QRectF(0, y, captionMm, 0), QString::fromUtf8(line.caption)).setFont(sheetFont(11, true));
        block.add<DataText>(QRectF(captionMm, y, width - captionMm, 0), product, QString::fromUtf8(line.field))
            .setFont(sheetFont(11));
        y += LineMm;
    }

    // 2 mm offset, then six lines, then a 4 mm gap before the review list.
    const qreal listsTop = 2 + 6 * LineMm + 4;
    // The seven fixed widths total 224 mm (18+36+40+28+36+28+38), so the owner column takes the
    // rest of the page width.
    SubSheet &reviewList = sheet::titledList(detail, listsTop, width, QStringLiteral("Quality Reviews"), reviews,
                                             {{"QR No.", "QR_ID", 18},
                                              {"Sched. Rev. Date", "SCHEDULED_REVIEW_DATE", 36},
                                              {"Version Reviewed", "VERSION_FOR_REVIEW", 40},
                                              {"Review Date", "ACTUAL_REVIEW_DATE", 28},
                                              {"Sign Off Version", "SIGNED_OFF_VERSION", 36},
                                              {"Sign Off Date", "SIGN_OFF_DATE", 28},
                                              {"Status", "QR_STATUS", 38},
                                              {"Owner:", "PERSON_NAME", width - 224}});
    reviewList.stackBelow(block);
    const qreal requestsTop = listsTop + 2 * LineMm + 5;
    // Description takes what the other five columns leave: width minus 188 mm (20+28+30+40+70).
    SubSheet &requestList = sheet::titledList(detail, requestsTop, width, QStringLiteral("Change Requests"), requests,
                                              {{"CR No.", "CR_ID", 20},
                                               {"Description", "CR_DESCRIPTION", width - 20 - 28 - 30 - 40 - 70},
                                               {"Date Raised", "DATE_RAISED", 28},
                                               {"Priority", "PRIORITY", 30},
                                               {"Status", "CR_STATUS", 40},
                                               {"Owner", "PERSON_NAME", 70}});
    requestList.stackBelow(reviewList);
    // The bottom is the nominal end of the request list at layout time; callers stack below the
    // returned list.
    return {&requestList, requestsTop + 2 * LineMm + 3};
}

} // namespace corvadel::records
