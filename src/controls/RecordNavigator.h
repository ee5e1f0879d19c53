#pragma once

#include "data/DataSource.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

namespace corvadel::data {
class DataSource;
}

namespace corvadel::controls {

// The record navigator: First, Prior, Next, Last, and optionally Insert,
// Delete, Edit, Post, Cancel and Refresh, acting on one data source that can
// be changed at any time.
class RecordNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int ButtonCount = 10;

    explicit RecordNavigator(QWidget *parent = nullptr, bool allButtons = false);

    void setDataSource(data::DataSource *source);
    data::DataSource *dataSource() const { return m_source; }
    QToolButton *button(Button b) const { return m_buttons[b]; }
    // Runs before every button's action; returning false stops the action
    // (a window writes a value still being typed first).
    void setBeforeAction(std::function<bool()> before) { m_before = std::move(before); }
    // Whether Delete asks "Delete record?" (OK, Cancel) before the dataset's
    // own record rules run.
    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }
    // Clicks a button as the user would (also for tests and outside tools).
    void press(Button b);

signals:
    // A button was used (the state pane of an editor window follows it).
    void buttonClicked(corvadel::controls::RecordNavigator::Button button);

private:
    void updateButtons();

    QPointer<data::DataSource> m_source;
    QToolButton *m_buttons[ButtonCount] = {};
    bool m_allButtons;
    bool m_confirmDelete = false;
    std::function<bool()> m_before;
};

} // namespace corvadel::controls
