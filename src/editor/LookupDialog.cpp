/*
 * Runs a modal pick-list over one dataset. The constructor opens the dataset when it is closed,
 * puts the search column first, sends typing to search(), lets a double-click or OK accept, and
 * moves to the first record. search() finds records by case-insensitive prefix as the text
 * changes, and the event filter turns Up and Down in the search box into record moves. The
 * destructor closes the dataset only if the constructor opened it, and choose() builds, centres
 * and runs the dialog.
 */
#include "editor/LookupDialog.h"

#include "controls/DataGrid.h"
#include "controls/ErrorReporting.h"
#include "data/DataSource.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvadel::editor {

LookupDialog::LookupDialog(data::DataSource *source, const QString &searchColumn, const QString &caption,
                           const QString &prompt, QWidget *parent)
    : QDialog(parent), m_dataSet(source ? source->dataSet() : nullptr), m_column(searchColumn),
      m_search(new QLineEdit(this))
{
    setObjectName(QStringLiteral("LookupDialog"));
    setWindowTitle(caption);
    setModal(true);

    // The search column goes first, for every grid that shows the dataset
    // from now on.
    if (m_dataSet) {
        // m_openedHere lets the destructor close only what was opened here; a dataset the caller
        // already had open stays open.
        if (!m_dataSet->isOpen()) {
            m_dataSet->open();
            m_openedHere = true;
        }
        // A column the dataset does not have leaves the field order as it was.
        if (data::Field *f = m_dataSet->findField(searchColumn))
            f->setIndex(0);
    }

    // With no prompt and a column named Name, the label reads "Search for Name".
    auto *label = new QLabel(prompt.isEmpty() ? QStringLiteral("Search for ") + searchColumn : prompt, this);
    label->setObjectName(QStringLiteral("SearchPrompt"));
    label->setBuddy(m_search);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    m_search->setAccessibleName(label->text());
    // The filter sees the box's keys first, so Up and Down move the dataset instead of reaching
    // the line edit.
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &LookupDialog::search);

    m_grid = new controls::DataGrid(source, this);
    m_grid->setObjectName(QStringLiteral("LookupGrid"));
    m_grid->setAccessibleName(caption);
    m_grid->setWholeRowSelection(true);
    m_grid->setMinimumSize(420, 260);
    connect(m_grid, &controls::DataGrid::recordDoubleClicked, this, &QDialog::accept);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonOK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(m_search, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buttons);

    if (m_dataSet)
        controls::runAction(this, [this] { m_dataSet->first(); });
    m_search->setFocus();
}

LookupDialog::~LookupDialog()
{
    // m_dataSet is a QPointer, so a dataset that has already been destroyed reads as null and is
    // left alone.
    if (m_openedHere && m_dataSet)
        m_dataSet->close();
}

void LookupDialog::search(const QString &text)
{
    if (!m_dataSet || !m_dataSet->isOpen())
        return;
    controls::runAction(this, [&] {
        if (text.isEmpty()) {
            m_matchedRow = -1;
            m_dataSet->first();
            return;
        }
        // No match leaves the current record where it was. Text that only
        // grew cannot match a row before the one the shorter text matched,
        // so the search goes on from there instead of from the top.
        const int before = m_dataSet->currentRow();
        // (Only while the list still stands on that match: after Up or
        // Down the search starts at the top again.)
        const bool grew = m_matchedRow >= 0 && m_matchedRow == before
                          && text.startsWith(m_matchedText, Qt::CaseInsensitive);
        // For example, "Sm" matched row 4; typing "Smi" while row 4 is still current searches from
        // row 4, but after Down to row 5 the search starts again at row 0.
        const bool found = m_dataSet->locate(m_column, text,
                                             {.caseInsensitive = true, .partialKey = true, .fromRow = grew ? before : 0});
        m_matchedRow = found ? m_dataSet->currentRow() : -1;
        // The text is kept even without a match, but m_matchedRow of -1 stops the next search from
        // counting as grown.
        m_matchedText = text;
        // If the failed locate left another record current, the record from before is restored; a
        // before of -1 means no record was current.
        if (!found && before >= 0 && m_dataSet->currentRow() != before)
            m_dataSet->moveTo(before);
    });
}

bool LookupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress && m_dataSet && m_dataSet->isOpen()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            controls::runAction(this, [&] { key == Qt::Key_Up ? m_dataSet->prior() : m_dataSet->next(); });
            // The key is consumed, so the line edit never sees Up or Down.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool LookupDialog::choose(data::DataSource *source, const QString &searchColumn, const QString &caption,
                          const QString &prompt, QWidget *parent)
{
    LookupDialog dialog(source, searchColumn, caption, prompt, parent);
    if (parent) {
        // The dialog is sized first so that rect() is its final size when it is centred; without a
        // parent, Qt decides where it goes.
        dialog.adjustSize();
        const QRect frame = parent->window()->frameGeometry();
        dialog.move(frame.center() - dialog.rect().center());
    }
    return dialog.exec() == QDialog::Accepted;
}

} // namespace corvadel::editor
