/*
 * Builds the report chooser dialog: one radio button per entry of reportEntries(), kept in a
 * QButtonGroup under the integer value of the entry's ReportChoice. Above the buttons, a toolbar
 * holds Print and Preview actions that run whichever report is checked. run() builds a fresh
 * report on each call, points its sheet at the printer or the screen and prints it inside
 * controls::runAction. The call succeeds only when runAction returns true and the sheet's outcome
 * is not Failed.
 */
#include "app/Reports/FrmReports.h"

#include "controls/ErrorReporting.h"
#include "editor/ToolbarArt.h"
#include "reports/Sheet.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace corvadel::app {

FrmReports::FrmReports(data::TDModBase &module, QWidget *parent)
    : QDialog(parent)
    , m_module(module)
{
    setObjectName(QStringLiteral("FrmReports"));
    setWindowTitle(QStringLiteral("Corvadel Reporting"));

    auto *group = new QGroupBox(QStringLiteral("Select Report:"), this);
    group->setObjectName(QStringLiteral("RadioGroupReports"));
    auto *column = new QVBoxLayout(group);
    m_choices = new QButtonGroup(this);
    for (const ReportEntry &entry : reportEntries()) {
        auto *button = new QRadioButton(QString::fromUtf8(entry.caption), group);
        button->setObjectName(QString::fromUtf8(entry.objectName));
        // The button id is the choice's integer value, so choice() and choose() convert between
        // the two by casting.
        m_choices->addButton(button, int(entry.choice));
        column->addWidget(button);
    }
    // AllProjects is checked from the start. In an exclusive group a checked button stays checked
    // until another one is, so choice() always has an id to read.
    m_choices->button(int(ReportChoice::AllProjects))->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(buildToolBar());
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 0);
    body->addWidget(group);
    layout->addLayout(body);
    layout->addStretch(1);
    setMinimumWidth(300);
}

FrmReports::~FrmReports() = default;

QToolBar *FrmReports::buildToolBar()
{
    using editor::ToolGlyph;
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setIconSize(QSize(21, 21));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Names the action "Action" plus the name and its button the bare name, so ToolbarButton979 is
    // the Print button and ActionToolbarButton979 is its action.
    auto add = [&](const char *name, const char *hint, ToolGlyph glyph) {
        QAction *action = bar->addAction(editor::toolIcon(glyph), QLatin1String(hint));
        action->setObjectName(QStringLiteral("Action") + QLatin1String(name));
        action->setToolTip(QLatin1String(hint));
        QWidget *button = bar->widgetForAction(action);
        button->setObjectName(QLatin1String(name));
        button->setAccessibleName(QLatin1String(hint));
        // NoFocus stops a click on the toolbar from taking keyboard focus away from the radio
        // group.
        button->setFocusPolicy(Qt::NoFocus);
        return action;
    };
    // No help system exists; the book keeps the toolbar's familiar shape.
    add("ToolbarButton978", "Help", ToolGlyph::HelpBook)->setEnabled(false);
    bar->addSeparator();
    QAction *print = add("ToolbarButton979", "Print", ToolGlyph::Printer);
    // Ctrl+P prints; Preview has no shortcut.
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, [this] { run(reports::Device::Printer); });
    QAction *preview = add("ToolbarButton9710", "Preview", ToolGlyph::Magnifier);
    connect(preview, &QAction::triggered, this, [this] { run(reports::Device::Screen); });
    return bar;
}

ReportChoice FrmReports::choice() const
{
    return ReportChoice(m_choices->checkedId());
}

void FrmReports::choose(ReportChoice choice)
{
    // An id that has no button leaves the current choice unchanged.
    if (QAbstractButton *button = m_choices->button(int(choice)))
        button->setChecked(true);
}

bool FrmReports::run(reports::Device device)
{
    reports::RunOutcome outcome;
    const bool ran = controls::runAction(this, [&] {
        // Built for this run: it reads the active project of this moment.
        const std::unique_ptr<Report> report = buildReport(m_module, choice());
        // Without an injected PrintUi, the sheet keeps whatever print dialogs it has by default.
        if (m_printUi)
            report->sheet().setPrintUi(m_printUi);
        report->sheet().setDevice(device);
        outcome = report->sheet().print(this);
    });
    // Success needs both: runAction returned true, and the sheet reported any status other than
    // Failed.
    return ran && outcome.status != reports::RunOutcome::Status::Failed;
}

} // namespace corvadel::app
