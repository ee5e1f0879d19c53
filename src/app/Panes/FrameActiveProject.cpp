/*
 * Builds the Active Project pane, a read-only view of the project data source's current record.
 * Each field is a greyed DataText bound by column name, with a label that has it as its buddy. A
 * grid of six identity fields sits above a tab widget: its Budget tab pairs capital and revenue
 * figures side by side, and its Properties tab holds the audit rows. The pane gives ListPane an
 * empty third string, where each grid pane passes a form name.
 */
#include "app/Panes/ListPanes.h"

#include "controls/AuditRows.h"
#include "controls/DBEdit.h"
#include "controls/DataText.h"
#include "data/DataModule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace corvadel::app {

namespace {

// The read-only fields sit on the greyed background of the window, so that
// nothing looks as if it could be typed into.
controls::DataText *field(data::DataSource *source, const char *name, QWidget *parent)
{
    auto *text = new controls::DataText(source, QLatin1String(name), parent);
    controls::setGreyed(text);
    // With click focus only, Tab navigation does not step through every read-only field, but a
    // click can still focus one.
    text->setFocusPolicy(Qt::ClickFocus);
    return text;
}

QLabel *label(const char *text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(QLatin1String(text), parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

FrameActiveProject::FrameActiveProject(data::TDModBase &module, QWidget *parent)
    : ListPane("FrameActiveProject", QStringLiteral("Active Project"), QString(), parent)
{
    data::DataSource *project = module.dataSource(QStringLiteral("DSProject"));

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("PanelActiveProject"));
    // Stretch factor 1 gives the body all the height that the pane's content layout offers.
    content()->addWidget(body, 1);

    auto *fields = new QGridLayout;
    // Only the value column stretches, so captions keep their natural width while fields widen
    // with the pane.
    fields->setColumnStretch(1, 1);
    const std::pair<const char *, const char *> rows[] = {
        {"Project Id:", "PRJ_ID"},     {"Project Name:", "PRJ_NAME"}, {"Project Ref:", "PRJ_REF"},
        {"Start Date:", "START_DATE"}, {"End Date:", "END_DATE"},     {"Status:", "PRJ_STATUS"},
    };
    int row = 0;
    // Row i holds the i-th pair, so the order of the array is the order on screen.
    for (const auto &[caption, name] : rows) {
        controls::DataText *text = field(project, name, body);
        fields->addWidget(label(caption, text, body), row, 0);
        fields->addWidget(text, row, 1);
        ++row;
    }

    m_pages = new QTabWidget(body);
    m_pages->setObjectName(QStringLiteral("PageControl1"));

    // Created without a parent; addTab below reparents it to the tab widget.
    auto *budget = new QWidget;
    budget->setObjectName(QStringLiteral("TabSheetBudget"));
    auto *money = new QGridLayout(budget);
    const std::pair<const char *, const char *> capital[] = {
        {"Capital Budget:", "PRJ_CAP_BUDGET"},
        {"Capital Spend to Date:", "PRJ_CAP_SPEND_TO_DATE"},
        {"Capital Remaining Spend:", "CapRemainingSpend"},
    };
    const std::pair<const char *, const char *> revenue[] = {
        {"Revenue Budget:", "PRJ_REV_BUDGET"},
        {"Revenue Spend to Date:", "PRJ_REV_SPEND_TO_DATE"},
        {"Revenue Remaining Spend:", "RevRemainingSpend"},
    };
    // Each row puts a capital figure in columns 0–1 and a revenue figure in columns 3–4. Both
    // arrays hold exactly three pairs, which the fixed loop bound relies on.
    for (int i = 0; i < 3; ++i) {
        controls::DataText *left = field(project, capital[i].second, budget);
        money->addWidget(label(capital[i].first, left, budget), i, 0);
        money->addWidget(left, i, 1);
        controls::DataText *right = field(project, revenue[i].second, budget);
        money->addWidget(label(revenue[i].first, right, budget), i, 3);
        money->addWidget(right, i, 4);
    }
    // Column 2 stays empty as a 24-pixel gutter between the capital and revenue halves.
    money->setColumnMinimumWidth(2, 24);
    money->setColumnStretch(1, 1);
    money->setColumnStretch(4, 1);
    // Row 3, below the last figure row, absorbs any spare height, which keeps the figures at the
    // top of the tab.
    money->setRowStretch(3, 1);
    m_pages->addTab(budget, QStringLiteral("Budget"));

    auto *properties = new QWidget;
    properties->setObjectName(QStringLiteral("TabSheetProperties"));
    auto *audit = new QVBoxLayout(properties);
    audit->addWidget(new controls::AuditRows(project, properties));
    audit->addStretch(1);
    m_pages->addTab(properties, QStringLiteral("Properties"));
    // The pane opens on the Budget tab.
    m_pages->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addWidget(m_pages, 1);
}

} // namespace corvadel::app
