/*
 * Builds one person's printed sheet and the query it reads. personnelSheetQuery copies the
 * personnel register's fields and its single-row refresh statement into a new dataset, mastered on
 * the register's data source. personnelSheet lays out the appointment, the department, the contact
 * numbers and a skills sub-list, stepping y down by fixed millimetre heights.
 */
#include "records/Personnel/PersonnelSheet.h"

#include "data/DataModule.h"
#include "records/Personnel/PersonnelDataSets.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"
#include "reports/Units.h"

namespace corvadel::records {

using namespace corvadel::reports;

namespace {

// Sizes in millimetres: the line height, the indent of the contacts and skill names, and where the
// date column starts.
constexpr qreal LineMm = 5.5;
constexpr qreal IndentMm = 8;
constexpr qreal DateColumnMm = 120;

// A bold caption followed by the value on one row, running from xMm to 190 mm, so indented rows
// are narrower.
void captionAndValue(Band &band, qreal xMm, qreal yMm, const QString &caption, Pipeline &person,
                     const QString &field)
{
    TextRow &row = band.add<TextRow>(QRectF(xMm, yMm, 190 - xMm, 0));
    row.add<Label>(caption).setFont(sheetFont(11, true));
    row.add<DataText>(person, field).setFont(sheetFont(11));
}

// Returns the label so a caller can change its font afterwards, as the Skills title does.
Label &bold(ElementContainer &band, const QRectF &geometry, const QString &text)
{
    Label &label = band.add<Label>(geometry, text);
    label.setFont(sheetFont(11, true));
    return label;
}

} // namespace

std::unique_ptr<data::Dataset> personnelSheetQuery(data::TDModBase &module)
{
    // The register's own columns, for the one person the window stands on;
    // the Project transaction sees only what the Personnel group has saved.
    const data::DatasetDef register_ = personnelDataSet();
    auto query = std::make_unique<data::Dataset>(QStringLiteral("IBQFrmRepPersonnel"), module.IBDb(),
                                                 module.IBTProject());
    query->setFields(register_.fields);
    data::Statements statements;
    // The refresh statement serves as the select; its parameters come from the master's current
    // row.
    statements.select = register_.sql.refresh;
    query->setStatements(statements);
    query->setMaster(module.dataSource(register_.dataSource));
    return query;
}

std::unique_ptr<Sheet> personnelSheet(RecordSource &person, RecordSource &skills)
{
    auto sheet = std::make_unique<Sheet>();
    Pipeline &main = sheet->addPipeline(person);
    main.setRange(Range::CurrentRecord);
    main.setCloseWhenDone(true);
    sheet->setMainPipeline(&main);
    sheet->setNoDataBehaviour(NoDataBehaviour::MessageAndBlankPage);
    // The skills the window holds for the person: no master of their own,
    // the data module already keeps them to the current person.
    Pipeline &skillLines = sheet->addPipeline(skills);

    SheetFrame frame(*sheet, QStringLiteral("Person"));
    frame.identifyPerson(main);

    Band &detail = sheet->detail();
    // Traced: appointment at 2 mm, department at 7.5, Contact Details at 15 (7.5 + 5.5 + 2), the
    // five contacts at 20.5, 26, 31.5, 37 and 42.5.
    qreal y = 2;
    captionAndValue(detail, 0, y, QStringLiteral("Appointment:"), main, QStringLiteral("APPOINTMENT"));
    captionAndValue(detail, 0, y += LineMm, QStringLiteral("Department:"), main, QStringLiteral("DEPARTMENT"));
    bold(detail, QRectF(0, y += LineMm + 2, 80, 0), QStringLiteral("Contact Details:"));
    const std::pair<const char *, const char *> contacts[] = {
        {"Telephone No.", "TEL_NBR"}, {"Fax No.", "FAX_NBR"},           {"Mobile No.", "MOBILE_NBR"},
        {"Pager No.", "PAGER_NBR"},   {"Email Address:", "EMAIL_ADDR"},
    };
    for (const auto &[caption, field] : contacts)
        captionAndValue(detail, IndentMm, y += LineMm, QLatin1String(caption), main, QLatin1String(field));

    // Continuing the trace, the skills list starts at 42.5 + 5.5 + 4 = 52 mm.
    SubSheet &list = detail.add<SubSheet>(QRectF(0, y += LineMm + 4, 190, 0), &skillLines);
    Label &title = bold(list.title(), QRectF(0, 0, 40, 0), QStringLiteral("Skills"));
    QFont underlined = sheetFont(11, true);
    underlined.setUnderline(true);
    title.setFont(underlined);
    // The skill heading runs from 8 mm with width 120 - 8 - 4 = 108, leaving 4 mm before the date
    // column at 120.
    bold(list.title(), QRectF(IndentMm, LineMm + 1, DateColumnMm - IndentMm - 4, 0), QStringLiteral("Skill"));
    bold(list.title(), QRectF(DateColumnMm, LineMm + 1, 60, 0), QStringLiteral("Qualification Date"));
    // 13 mm holds the underlined title plus the column headings at 6.5 mm.
    list.title().setHeight(2 * LineMm + 2);
    list.detail().add<DataText>(QRectF(IndentMm, 0, DateColumnMm - IndentMm - 4, 0), skillLines,
                                QStringLiteral("SKILL_DESCRIPTION"));
    list.detail().add<DataText>(QRectF(DateColumnMm, 0, 60, 0), skillLines, QStringLiteral("QUALIFICATION_DATE"));
    // Each skill takes one 5.5 mm line.
    list.detail().setHeight(LineMm);
    // With the trace above, the band is 54 mm tall.
    detail.setHeight(y + 2);
    return sheet;
}

} // namespace corvadel::records
