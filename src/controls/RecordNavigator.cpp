/*
 * A row of tool buttons that drives the dataset behind a DataSource. press runs the optional
 * before-hook and the delete question, then the matching Dataset call inside runAction, and then
 * emits buttonClicked. updateButtons sets each button's enabled state from the dataset. It runs
 * after each press and on each change signal of the source.
 */
#include "controls/RecordNavigator.h"

#include "controls/ErrorReporting.h"
#include "data/DataSource.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>

namespace corvadel::controls {

namespace {

struct ButtonInfo
{
    const char *name;
    const char *hint;
    QStyle::StandardPixmap icon;
    const char *text;
};

// Rows follow the Button enum order; the constructor and press rely on row i being Button(i).
const ButtonInfo Buttons[RecordNavigator::ButtonCount] = {
    {"First", "First record", QStyle::SP_MediaSkipBackward, "|<"},
    {"Prior", "Prior record", QStyle::SP_MediaSeekBackward, "<"},
    {"Next", "Next record", QStyle::SP_MediaSeekForward, ">"},
    {"Last", "Last record", QStyle::SP_MediaSkipForward, ">|"},
    {"Insert", "Insert record", QStyle::SP_FileDialogNewFolder, "+"},
    {"Delete", "Delete record", QStyle::SP_TrashIcon, "-"},
    {"Edit", "Edit record", QStyle::SP_FileDialogDetailedView, "^"},
    {"Post", "Post edit", QStyle::SP_DialogApplyButton, "ok"},
    {"Cancel", "Cancel edit", QStyle::SP_DialogCancelButton, "x"},
    {"Refresh", "Refresh data", QStyle::SP_BrowserReload, "r"},
};

} // namespace

RecordNavigator::RecordNavigator(QWidget *parent, bool allButtons)
    : QWidget(parent), m_allButtons(allButtons)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Without allButtons only First to Last are created, and the remaining m_buttons slots stay
    // null.
    const int count = allButtons ? ButtonCount : 4;
    for (int i = 0; i < count; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(Buttons[i].name));
        b->setToolTip(QString::fromLatin1(Buttons[i].hint));
        b->setIcon(style()->standardIcon(Buttons[i].icon));
        b->setAutoRaise(true);
        // i is captured by value, so each button presses its own Button.
        connect(b, &QToolButton::clicked, this, [this, i] { press(Button(i)); });
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    updateButtons();
}

void RecordNavigator::setDataSource(data::DataSource *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &data::DataSource::currentRowChanged, this, &RecordNavigator::updateButtons);
        connect(m_source, &data::DataSource::stateChanged, this, &RecordNavigator::updateButtons);
        connect(m_source, &data::DataSource::rowsReset, this, &RecordNavigator::updateButtons);
        connect(m_source, &data::DataSource::dataSetChanged, this, &RecordNavigator::updateButtons);
    }
    updateButtons();
}

void RecordNavigator::press(Button b)
{
    data::Dataset *ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds)
        return;
    if (m_before && !m_before())
        return;
    // The question is skipped on an empty dataset, where there is no record to delete.
    if (b == Delete && m_confirmDelete && !ds->isEmpty()) {
        QMessageBox box(QMessageBox::Question, applicationTitle(), tr("Delete record?"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("DeleteRecordQuestion"));
        if (box.exec() != QMessageBox::Ok)
            return;
    }
    runAction(this, [&] {
        switch (b) {
        case First: ds->first(); break;
        case Prior: ds->prior(); break;
        case Next: ds->next(); break;
        case Last: ds->last(); break;
        case Insert: ds->insert(); break;
        case Delete: ds->deleteRecord(); break;
        case Edit: ds->edit(); break;
        case Post: ds->post(); break;
        case Cancel: ds->cancel(); break;
        case Refresh: ds->refresh(); break;
        }
    });
    // The buttons are updated and buttonClicked is emitted even when the action failed inside
    // runAction.
    updateButtons();
    emit buttonClicked(b);
}

void RecordNavigator::updateButtons()
{
    data::Dataset *ds = m_source ? m_source->dataSet() : nullptr;
    const bool open = ds && ds->isOpen();
    const bool editing = open && ds->isEditing();
    const bool atFirst = !open || ds->currentRow() <= 0;
    // The last loaded row counts as the end only when no more rows can be fetched. E.g. row 4 of 5
    // with more to fetch keeps Next and Last enabled.
    const bool atLast = !open || (ds->currentRow() >= ds->recordCount() - 1 && !ds->canFetchMore());
    // Entries follow Button order. Insert needs an open, writable dataset. Delete also needs a
    // record, and Edit needs a record with no edit in progress. Post and Cancel need an edit in
    // progress, and Refresh needs none.
    const bool enabled[ButtonCount] = {
        !atFirst, !atFirst, !atLast, !atLast,
        open && !ds->isReadOnly(), open && !ds->isEmpty() && !ds->isReadOnly(),
        open && !editing && !ds->isEmpty() && !ds->isReadOnly(), editing, editing, open && !editing};
    // Slots for buttons that were never created are null and are skipped.
    for (int i = 0; i < ButtonCount; ++i)
        if (m_buttons[i])
            m_buttons[i]->setEnabled(enabled[i]);
}

} // namespace corvadel::controls
