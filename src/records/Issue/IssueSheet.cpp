/*
 * Builds one issue's printed sheet. It has a main pipeline limited to the current record and a
 * change request pipeline slaved to it. The detail band holds, in order, the entry lines, then the
 * two rich-text regions, then the titled list, each placed at the running y.
 */
#include "records/Issue/IssueSheet.h"

#include "records/SheetParts.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"

namespace corvadel::records {

using namespace corvadel::reports;
using sheet::LineMm;

std::unique_ptr<Sheet> issueSheet(RecordSource &issue, RecordSource &changeRequests)
{
    auto result = std::make_unique<Sheet>();
    Pipeline &main = result->addPipeline(issue);
    // Prints only the issue the window stands on; with no data the sheet shows a message and a
    // blank page.
    main.setRange(Range::CurrentRecord);
    main.setCloseWhenDone(true);
    result->setMainPipeline(&main);
    result->setNoDataBehaviour(NoDataBehaviour::MessageAndBlankPage);
    Pipeline &requests = result->addPipeline(changeRequests);
    requests.setMaster(&main);
    requests.setCloseWhenDone(true);

    SheetFrame frame(*result, QStringLiteral("Issue"));
    frame.identifyProject(main);
    const qreal width = frame.widthMm();

    Band &detail = result->detail();
    qreal y = sheet::logEntryLines(detail, width, main,
                                   {"Issue No.", "ISSUE_NBR", "ISSUE_DESCRIPTION", "ISSUE_STATUS"});

    // Each text pushes down what follows it, however long it grows.
    y += 3;
    Region &outcome = sheet::richTextRegions(detail, y, width, main,
                                             {{"Detailed Description:", "ISSUE_DETAILED_DESCRIPTION"},
                                              {"Outcome:", "OUTCOME"}});
    // Description takes the width that the four fixed columns leave, e.g. a 190 mm frame gives 190
    // - 22 - 28 - 30 - 40 = 70 mm.
    SubSheet &list = sheet::titledList(detail, y, width, QStringLiteral("Change Requests"), requests,
                                       {{"CR No.", "CR_ID", 22},
                                        {"Description", "CR_DESCRIPTION", width - 22 - 28 - 30 - 40},
                                        {"Date Raised", "DATE_RAISED", 28},
                                        {"Priority", "PRIORITY", 30},
                                        {"Status", "CR_STATUS", 40}});
    list.stackBelow(outcome);
    // Room for two lines below the last placed row, plus a 3 mm margin.
    detail.setHeight(y + 2 * LineMm + 3);
    return result;
}

} // namespace corvadel::records
