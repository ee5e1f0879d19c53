/*
 * Builds an editor window over the quality reviews whose detail grid edits the reviewers of the
 * current review, for tests to drive. The constructor wires it up in order: the base frame with
 * its main dataset, then the grid and its cell actions over the reviewer source, a navigator on
 * the same source, the layout, and finally a sheet. The sheet's main pipeline reads the review and
 * its sub-pipeline reads that review's reviewers. The grid, the navigator and the trailing field
 * are public so tests can reach them directly.
 */
#pragma once

// A small editor window over a real master and detail pair: the quality
// reviews with their reviewers in an editable grid whose cells open the role
// and person-in-role lookups and the date picker, a pick list, the grid's own
// navigator, and a sheet that prints the review with its reviewers.

#include "controls/DataGrid.h"
#include "controls/RecordNavigator.h"
#include "data/DataModule.h"
#include "editor/CellActions.h"
#include "editor/EditorWindow.h"
#include "reports/DatasetRecordSource.h"
#include "reports/Elements.h"
#include "reports/Sheet.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace corvadel::test {

class ReviewersWindow : public editor::EditorWindow
{
public:
    // The descriptor gives the object name, caption, main dataset name and group. m_reviewers
    // dereferences the module's reviewer dataset, so the module must already hold it.
    ReviewersWindow(data::TDModBase &module, QWidget *parent = nullptr)
        : EditorWindow(module, {QStringLiteral("ReviewersWindow"), QStringLiteral("Reviewers"),
                                QStringLiteral("IBDSQualityReview"), data::Group::Project},
                       parent),
          m_reviews(mainDataSet()), m_reviewers(*module.dataSet(QStringLiteral("IBDSQualityReviewInvolvement")))
    {
        data::DataSource *reviewers = source(QStringLiteral("DSQualityReviewInvolvement"));
        grid = new controls::DataGrid(reviewers, this);
        grid->setObjectName(QStringLiteral("DBGridReviewers"));
        // The cell actions address these columns by index: 0 is the role, 1 the person, 2 and 3
        // the dates and 4 the attendance. Only the last has a caption of its own.
        grid->setColumns({{QStringLiteral("ROLE_DESCRIPTION"), {}},
                          {QStringLiteral("PERSON_NAME"), {}},
                          {QStringLiteral("ACCEPTED_INVITATION_DATE"), {}},
                          {QStringLiteral("REVIEW_COMMENTS_RECEIVED_DATE"), {}},
                          {QStringLiteral("ATTENDED_REVIEW"), QStringLiteral("Attended Review")}});
        grid->setEditable(true);
        grid->setPickList(4, {QStringLiteral("Yes"), QStringLiteral("No")});
        editor::CellAction role;
        role.column = 0;
        role.kind = editor::CellAction::Lookup;
        role.list = "DSLkupProjectRole2";
        role.searchColumn = "ROLE_DESCRIPTION";
        role.caption = "Role Lookup";
        role.prompt = "Select Role";
        role.listKey = "ROLE_ID";
        role.keyField = "INVOLVEMENT_ROLE_ID";
        role.clears = {QStringLiteral("INVOLVEMENT_PERSONNEL_ID"), QStringLiteral("PERSON_NAME")};
        editor::CellAction person;
        person.column = 1;
        person.kind = editor::CellAction::Lookup;
        person.list = "DSLkupProjectRolePerson2";
        person.searchColumn = "PERSON_NAME";
        person.caption = "Person in Role Lookup";
        person.prompt = "Select Person in Role";
        person.listKey = "PERSONNEL_ID";
        person.keyField = "INVOLVEMENT_PERSONNEL_ID";
        // The person action also names the role list and how its ROLE_ID matches the row's
        // INVOLVEMENT_ROLE_ID, tying the person choice to the role already in the row.
        person.roleList = "DSLkupProjectRole2";
        person.roleKey = "ROLE_ID";
        person.roleField = "INVOLVEMENT_ROLE_ID";
        editor::CellAction dates;
        dates.column = -1;
        dates.kind = editor::CellAction::Date;
        editor::attachCellActions(*this, grid, {role, person, dates});

        // Bound to the same reviewer source as the grid, then passed with the grid to
        // attachDetailGrid.
        gridNavigator = new controls::RecordNavigator(this, true);
        gridNavigator->setObjectName(QStringLiteral("DBNavigatorReviewers"));
        gridNavigator->setDataSource(reviewers);
        attachDetailGrid(grid, gridNavigator);

        // Created after the grid, so Qt's default tab order also places it after the grid.
        after = new QLineEdit(this);
        after->setObjectName(QStringLiteral("AfterGrid"));
        content()->addWidget(gridNavigator);
        content()->addWidget(grid, 1);
        content()->addWidget(after);

        auto sheet = std::make_unique<reports::Sheet>();
        reports::Pipeline &main = sheet->addPipeline(m_reviews);
        // Only the review the window currently stands on is printed.
        main.setRange(reports::Range::CurrentRecord);
        sheet->setMainPipeline(&main);
        reports::Pipeline &lines = sheet->addPipeline(m_reviewers);
        // Mastered by the review pipeline, so the sub-sheet walks the reviewers of that review.
        lines.setMaster(&main);
        lines.setCloseWhenDone(true);
        sheet->detail().add<reports::DataText>(QRectF(0, 0, 80, 6), main, QStringLiteral("QR_ID"));
        // Starts 8 down, below the 6-high QR_ID text; its detail band holds one 5-high PERSON_NAME
        // text per reviewer row.
        reports::SubSheet &sub = sheet->detail().add<reports::SubSheet>(QRectF(0, 8, 180, 6), &lines);
        sub.detail().add<reports::DataText>(QRectF(0, 0, 80, 5), lines, QStringLiteral("PERSON_NAME"));
        setSheet(std::move(sheet));
        resize(640, 400);
    }

    controls::DataGrid *grid = nullptr;
    controls::RecordNavigator *gridNavigator = nullptr;
    QLineEdit *after = nullptr;

private:
    // The record sources that the sheet's pipelines refer to. They are set up in the initializer
    // list, before the constructor body hands them to the sheet.
    reports::DatasetRecordSource m_reviews;
    reports::DatasetRecordSource m_reviewers;
};

} // namespace corvadel::test
