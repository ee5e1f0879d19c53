/*
 * Builds the query and the printed record sheet for one project role. projectRoleSheetQuery makes
 * a dataset slaved to DSProjectRole that joins each assignment to its project, its role and the
 * role's daily rate for that project. projectRoleSheet lays out a landscape page. Its header shows
 * the project, role, flags and rate taken from the rows, and its detail band prints each person in
 * four columns. The caller wraps the query in a RecordSource before handing it to the sheet.
 */
#include "records/ProjectRole/ProjectRoleSheet.h"

#include "data/DataModule.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"
#include "reports/Units.h"

namespace corvadel::records {

using namespace corvadel::data;
using namespace corvadel::reports;

namespace {

// This is the height of a detail line in millimetres. The column header band is two millimetres
// taller.
constexpr qreal LineMm = 5.5;
// Where the columns of the people list start, in millimetres.
constexpr qreal Columns[] = {0, 120, 165, 210};

} // namespace

std::unique_ptr<Dataset> projectRoleSheetQuery(TDModBase &module)
{
    // The query runs on the module's database under its project transaction.
    auto query = std::make_unique<Dataset>(QStringLiteral("IBQFrmRepProjectRolePerson"), module.IBDb(),
                                           module.IBTProject());
    const QString dates = QStringLiteral("dd mmm yyyy");
    // The fields are declared here so the three dates print as day, short month and year.
    query->setFields({
        integerField(QStringLiteral("PRJ_ID")),
        stringField(QStringLiteral("PRJ_NAME"), 80),
        stringField(QStringLiteral("PRJ_STATUS"), 20),
        integerField(QStringLiteral("ROLE_ID")),
        stringField(QStringLiteral("ROLE_DESCRIPTION"), 80),
        stringField(QStringLiteral("QA_ROLE"), 3),
        stringField(QStringLiteral("MGT_ROLE"), 3),
        stringField(QStringLiteral("BUS_ROLE"), 3),
        stringField(QStringLiteral("IT_ROLE"), 3),
        integerField(QStringLiteral("PERSONNEL_ID")),
        stringField(QStringLiteral("PERSON_NAME"), 80),
        dateField(QStringLiteral("SCHEDULED_START_DATE"), {}, dates),
        dateField(QStringLiteral("ACTUAL_START_DATE"), {}, dates),
        dateField(QStringLiteral("END_DATE"), {}, dates),
        floatField(QStringLiteral("DAILY_RATE")),
    });
    Statements statements;
    // PROJECT_ROLE is joined on both keys, so the rate is the one this project pays for the role.
    // The outer joins keep an assignment even when its project, role or person row is missing.
    statements.select = QStringLiteral(
        "select PRP.PRJ_ID, PRJ.PRJ_NAME, PRJ.PRJ_STATUS, PRP.ROLE_ID, R.ROLE_DESCRIPTION, R.QA_ROLE, R.MGT_ROLE, "
        "R.BUS_ROLE, R.IT_ROLE, PRP.PERSONNEL_ID, P.PERSON_NAME, PRP.SCHEDULED_START_DATE, PRP.ACTUAL_START_DATE, "
        "PRP.END_DATE, PR.DAILY_RATE "
        "from PROJECT_ROLE_PERSON PRP "
        "left outer join PROJECT PRJ on PRJ.PRJ_ID = PRP.PRJ_ID "
        "left outer join ROLES R on R.ROLE_ID = PRP.ROLE_ID "
        "left outer join PROJECT_ROLE PR on PR.ROLE_ID = PRP.ROLE_ID and PR.PRJ_ID = PRP.PRJ_ID "
        "left outer join PERSONNEL P on P.PERSONNEL_ID = PRP.PERSONNEL_ID "
        "where PRP.PRJ_ID = :PRJ_ID and PRP.ROLE_ID = :ROLE_ID");
    query->setStatements(statements);
    // DSProjectRole supplies :PRJ_ID and :ROLE_ID, so the sheet covers only the project role that
    // is current.
    query->setMaster(module.dataSource(QStringLiteral("DSProjectRole")));
    return query;
}

std::unique_ptr<Sheet> projectRoleSheet(RecordSource &rolePeople)
{
    auto sheet = std::make_unique<Sheet>();
    sheet->setOrientation(QPageLayout::Landscape);
    // The rows are the role's people, read afresh on every run.
    Pipeline &main = sheet->addPipeline(rolePeople);
    // Closing the rows after the run means the next run opens and reads them again.
    main.setCloseWhenDone(true);
    sheet->setMainPipeline(&main);

    // The header's values are those of the first person's row: every row
    // carries the same project and role.
    SheetFrame frame(*sheet, QStringLiteral("Project Roles"));
    frame.identifyProject(main);
    frame.newLine();
    frame.addField(QStringLiteral("Role Description:"), main, QStringLiteral("ROLE_DESCRIPTION"));
    frame.newLine();
    // The four flags sit 40 mm apart at x = 0, 40, 80 and 120. After the loop x is 160, so the
    // rate goes at 170.
    const std::pair<const char *, const char *> flags[] = {
        {"QA:", "QA_ROLE"}, {"Management:", "MGT_ROLE"}, {"Business:", "BUS_ROLE"}, {"IT:", "IT_ROLE"}};
    qreal x = 0;
    for (const auto &[caption, field] : flags) {
        frame.addCheckBox(QLatin1String(caption), main, QLatin1String(field), x);
        x += 40;
    }
    frame.addField(QStringLiteral("Daily Rate:"), main, QStringLiteral("DAILY_RATE"), x + 10, Qt::AlignLeft,
                   QStringLiteral("$#,0.00;-$#,0.00"));
    const char *const heads[] = {"Person in Role", "Sched. Start Date", "Actual Start Date", "End Date"};
    const char *const fields[] = {"PERSON_NAME", "SCHEDULED_START_DATE", "ACTUAL_START_DATE", "END_DATE"};
    const qreal width = frame.widthMm();
    for (int i = 0; i < 4; ++i) {
        // Each column stops 4 mm before the next one starts, and the last runs to the frame's
        // width. Column 0 spans 0 to 116 mm and column 2 spans 165 to 206 mm.
        const qreal right = i + 1 < 4 ? Columns[i + 1] - 4 : width;
        Label &head = sheet->columnHeader().add<Label>(QRectF(Columns[i], 1, right - Columns[i], 0),
                                                        QLatin1String(heads[i]));
        head.setFont(sheetFont(11, true));
        DataText &value = sheet->detail().add<DataText>(QRectF(Columns[i], 0, right - Columns[i], 0), main,
                                                         QLatin1String(fields[i]));
        value.setFont(sheetFont(11));
    }
    // The band heights are set after the elements are added, which is why each element above is
    // given a height of 0.
    sheet->columnHeader().setHeight(LineMm + 2);
    sheet->detail().setHeight(LineMm);
    return sheet;
}

} // namespace corvadel::records
