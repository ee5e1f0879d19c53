/*
 * Lays a log entry's already built controls into one grid. The left side holds the number, the
 * extra lines, then the date and status sharing the last row. The parties go down the right side,
 * past a sunken vertical line that spans the taller side.
 */
#include "records/LogHeader.h"

#include "records/FieldPlacement.h"

#include <QFrame>
#include <QGridLayout>

namespace corvadel::records {

namespace {

// Columns of the header's grid: label, control, date button, status label,
// status, groove, then the parties' labels and drop-downs.
enum Column { Label, Control, DateButton, StatusLabel, Status, Groove, PartyLabel, Party };

} // namespace

QWidget *logHeader(const editor::Form &form, const LogHeaderFields &fields)
{
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);

    int row = 0;
    placeField(grid, form, fields.number, row++, Label);
    for (const QString &line : fields.lines)
        placeField(grid, form, line, row++, Label, Status - Control + 1);
    placeField(grid, form, fields.date, row, Label);
    placeField(grid, form, fields.status, row, StatusLabel);
    // E.g. with two lines: number on row 0, lines on 1 and 2, date on 3, so leftRows is 4.
    const int leftRows = row + 1;

    int partyRow = 0;
    for (const QString &party : fields.parties)
        placeField(grid, form, party, partyRow++, PartyLabel);

    auto *groove = new QFrame(panel);
    groove->setFrameShape(QFrame::VLine);
    groove->setFrameShadow(QFrame::Sunken);
    // E.g. 4 left rows against 4 parties gives a 4-row groove; more parties would lengthen it.
    grid->addWidget(groove, 0, Groove, std::max(leftRows, partyRow), 1, Qt::AlignHCenter);
    grid->setColumnMinimumWidth(Groove, 18);
    grid->setColumnStretch(Control, 1);
    grid->setColumnStretch(Status, 1);
    // The party drop-downs get twice the spare width of each left control column.
    grid->setColumnStretch(Party, 2);
    return panel;
}

} // namespace corvadel::records
