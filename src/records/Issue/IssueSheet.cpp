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
    const qreal third = width / 3;
    sheet::captionAndValue(detail, 0, 2, third, QStringLiteral("Issue No."), main, QStringLiteral("ISSUE_NBR"));
    sheet::captionAndValue(detail, third, 2, third, QStringLiteral("Date Raised:"), main, QStringLiteral("DATE_RAISED"));
    sheet::captionAndValue(detail, 2 * third, 2, third, QStringLiteral("Status:"), main, QStringLiteral("ISSUE_STATUS"));
    const struct
    {
        const char *caption;
        const char *field;
    } lines[] = {{"Description:", "ISSUE_DESCRIPTION"}, {"Raised by Role:", "ROLE_DESCRIPTION"},
                 {"Raised by:", "PERSON_NAME"},         {"Owner Role:", "ROLE_DESCRIPTION1"},
                 {"Owner:", "PERSON_NAME1"}};
    qreal y = 2 + LineMm + 1;
    for (const auto &line : lines) {
        sheet::captionAndValue(detail, 0, y, width, QString::fromUtf8(line.caption), main,
                               QString::fromUtf8(line.field));
        y += LineMm;
    }

    // Each text pushes down what follows it, however long it grows.
    y += 3;
    Region &description = sheet::richTextRegion(detail, y, width, QStringLiteral("Detailed Description:"), main,
                                                QStringLiteral("ISSUE_DETAILED_DESCRIPTION"));
    y += 2 * LineMm + 3;
    Region &outcome = sheet::richTextRegion(detail, y, width, QStringLiteral("Outcome:"), main,
                                            QStringLiteral("OUTCOME"));
    outcome.stackBelow(description);
    y += 2 * LineMm + 3;
    SubSheet &list = sheet::titledList(detail, y, width, QStringLiteral("Change Requests"), requests,
                                       {{"CR No.", "CR_ID", 22},
                                        {"Description", "CR_DESCRIPTION", width - 22 - 28 - 30 - 40},
                                        {"Date Raised", "DATE_RAISED", 28},
                                        {"Priority", "PRIORITY", 30},
                                        {"Status", "CR_STATUS", 40}});
    list.stackBelow(outcome);
    detail.setHeight(y + 2 * LineMm + 3);
    return result;
}

} // namespace corvadel::records
