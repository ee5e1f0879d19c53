/*
 * Lays out the risk's record sheet over one record source. The pipeline prints only the current
 * record and closes when done. With no data the sheet shows a message and a blank page. A
 * SheetFrame titled "Risk" identifies the project, then the log-entry lines and four stacked
 * rich-text regions fill the detail band.
 */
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
    // Returns where the next line starts: 2 + 5.5 + 1 for the top line, plus five lines of 5.5,
    // gives 36 mm.
    qreal y = sheet::logEntryLines(detail, width, main, {"Risk No.", "RISK_NBR", "RISK_DESCRIPTION", "RISK_STATUS"});

    // Likelihood before impact, as risk assessments are read.
    y += 3;
    sheet::richTextRegions(detail, y, width, main,
                           {{"Detailed Description:", "RISK_DETAILED_DESCRIPTION"},
                            {"Likelihood:", "LIKELIHOOD"},
                            {"Impact:", "IMPACT"},
                            {"Countermeasures:", "COUNTERMEASURES"}});
    // After four regions y is 39 + 4 × 14 = 95 mm, which is the band's starting height.
    detail.setHeight(y);
    return result;
}

} // namespace corvadel::records
