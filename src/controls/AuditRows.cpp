/*
 * Builds two read-only rows bound to the record's creation and update columns. Each row puts its
 * caption in grid column 0 and, in column 1, the user, date and time fields side by side.
 */
#include "controls/AuditRows.h"

#include "controls/DBEdit.h"
#include "controls/DataText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace corvadel::controls {

namespace {

// Greyed, and reachable by click only, so tabbing passes over it.
DataText *greyField(data::DataSource *source, const char *name, QWidget *parent)
{
    auto *text = new DataText(source, QLatin1String(name), parent);
    setGreyed(text);
    text->setFocusPolicy(Qt::ClickFocus);
    return text;
}

void auditLine(QGridLayout *grid, int row, const char *caption, data::DataSource *source, const char *by,
               const char *date, const char *time, QWidget *parent)
{
    DataText *who = greyField(source, by, parent);
    auto *label = new QLabel(QLatin1String(caption), parent);
    label->setBuddy(who);
    // The caption without its trailing colon names the fields for accessibility: "Created by:"
    // gives "Created by", "Created by date" and "Created by time".
    const QString name = QString::fromLatin1(caption).chopped(1);
    who->setAccessibleName(name);
    DataText *day = greyField(source, date, parent);
    day->setAccessibleName(name + QStringLiteral(" date"));
    DataText *at = greyField(source, time, parent);
    at->setAccessibleName(name + QStringLiteral(" time"));
    grid->addWidget(label, row, 0);
    auto *line = new QHBoxLayout;
    // The user field takes half the line and the date and time a quarter each (stretch 2:1:1).
    line->addWidget(who, 2);
    line->addWidget(day, 1);
    line->addWidget(at, 1);
    grid->addLayout(line, row, 1);
}

} // namespace

AuditRows::AuditRows(data::DataSource *source, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AuditRows"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auditLine(grid, 0, "Created by:", source, "CREATED_BY", "CREATE_DATE", "CREATE_TIME", this);
    auditLine(grid, 1, "Updated by:", source, "UPDATED_BY", "UPDATE_DATE", "UPDATE_TIME", this);
    // Column 1 takes all the spare width, so the caption column stays as narrow as its text; the
    // zero margins let the rows line up with the page around them.
    grid->setColumnStretch(1, 1);
}

} // namespace corvadel::controls
