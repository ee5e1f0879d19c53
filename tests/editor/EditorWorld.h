#pragma once

// Helpers for driving editor windows as a user does: typing into a field,
// clicking toolbar buttons and calendar days, reading what the database has
// committed.

#include "app/AppWorld.h"

#include "controls/DBEdit.h"
#include "editor/EditorWindow.h"
#include "editor/FrmCalendar.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QToolButton>

namespace corvadel::test {

template<typename W = QWidget>
W *named(QWidget *parent, const QString &name)
{
    W *w = parent->findChild<W *>(name);
    if (!w)
        qWarning("no %s named %s", W::staticMetaObject.className(), qPrintable(name));
    return w;
}

// Replaces a text field's content the way a user does: click, select all,
// type.
inline void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void clickButton(QWidget *window, const QString &name)
{
    auto *button = named<QToolButton>(window, name);
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The cells of the calendar's month grid in reading order, without the
// header row and the week-number column.
inline QList<QModelIndex> calendarCells(QCalendarWidget *calendar)
{
    auto *view = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QList<QModelIndex> cells;
    if (!view)
        return cells;
    QAbstractItemModel *model = view->model();
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 1; column < model->columnCount(); ++column)
            cells << model->index(row, column);
    return cells;
}

inline void clickCell(QCalendarWidget *calendar, const QModelIndex &cell)
{
    auto *view = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    QTest::qWait(20);   // the calendar turns its page on its own turn of the loop
}

// Clicks the given day of the month the calendar shows (not a greyed day of
// a neighbouring month).
inline void clickDay(QCalendarWidget *calendar, int day)
{
    const QList<QModelIndex> cells = calendarCells(calendar);
    qsizetype start = -1;
    for (qsizetype i = 0; i < cells.size() && start < 0; ++i)
        if (cells[i].data().toInt() == 1)
            start = i;
    for (qsizetype i = start; i >= 0 && i < cells.size(); ++i)
        if (cells[i].data().toInt() == day) {
            clickCell(calendar, cells[i]);
            return;
        }
    qWarning("day %d not shown", day);
}

inline QVariant committed(AppWorld &world, const QString &sql)
{
    fb::Attachment att = world.connect();
    const QVariant v = scalar(att, sql);
    att.detach();
    return v;
}

} // namespace corvadel::test
