#include "records/Risk/RiskSheet.h"

#include "records/SheetParts.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"

namespace corvadel::records {

using namespace corvadel::reports;
using sheet::LineMm;

std::unique_ptr<Sheet> riskSheet(RecordSource &risk)
{
    auto result = std::make_unique<Sheet>();
    Pipeline &main = result->addPipeline(risk);
    main.setRange(Range::CurrentRecord);
    main.setCloseWhenDone(true);
    result->setMainPipeline(&main);
    result->setNoDataBehaviour(NoDataBehaviour::MessageAndBlankPage);

    SheetFrame frame(*result, QStringLiteral("Risk"));
    frame.identifyProject(main);
    const qreal width = frame.widthMm();

    Band &detail = result->detail();
    const qreal third = width / 3;
    sheet::captionAndValue(detail, 0, 2, third, QStringLiteral("Risk No."), main, QStringLiteral("RISK_NBR"));
    sheet::captionAndValue(detail, third, 2, third, QStringLiteral("Date Raised:"), main, QStringLiteral("DATE_RAISED"));
    sheet::captionAndValue(detail, 2 * third, 2, third, QStringLiteral("Status:"), main, QStringLiteral("RISK_STATUS"));
    const struct
    {
        const char *caption;
        const char *field;
    } lines[] = {{"Description:", "RISK_DESCRIPTION"}, {"Raised by Role:", "ROLE_DESCRIPTION"},
                 {"Raised by:", "PERSON_NAME"},        {"Owner Role:", "ROLE_DESCRIPTION1"},
                 {"Owner:", "PERSON_NAME1"}};
    qreal y = 2 + LineMm + 1;
    for (const auto &line : lines) {
        sheet::captionAndValue(detail, 0, y, width, QString::fromUtf8(line.caption), main,
                               QString::fromUtf8(line.field));
        y += LineMm;
    }

    // Likelihood before impact, as risk assessments are read.
    const struct
    {
        const char *caption;
        const char *field;
    } texts[] = {{"Detailed Description:", "RISK_DETAILED_DESCRIPTION"},
                 {"Likelihood:", "LIKELIHOOD"},
                 {"Impact:", "IMPACT"},
                 {"Countermeasures:", "COUNTERMEASURES"}};
    y += 3;
    const Region *above = nullptr;
    for (const auto &text : texts) {
        Region &region = sheet::richTextRegion(detail, y, width, QString::fromUtf8(text.caption), main,
                                               QString::fromUtf8(text.field));
        if (above)
            region.stackBelow(*above);
        above = &region;
        y += 2 * LineMm + 3;
    }
    detail.setHeight(y);
    return result;
}

} // namespace corvadel::records
