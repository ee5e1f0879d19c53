#pragma once

#include <QDialog>

class QCalendarWidget;

namespace corvadel::editor {

// The date picker: a small tool window holding a month calendar with week
// numbers. A click on a day of the month being shown picks it and closes
// the picker; a click that only turns the calendar to another month (the
// arrows, the month or year menus, a greyed day of a neighbouring month)
// leaves it open on that month. Closing it without a pick leaves the
// picked date as it was.
class FrmCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCalendar(QWidget *parent = nullptr);

    QCalendarWidget *calendar() const { return m_calendar; }
    bool wasPicked() const { return m_picked; }

    // Shows the picker modally; true when a day was picked (it is then the
    // shared picked date).
    static bool pick(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clicked(const QDate &date);

    QCalendarWidget *m_calendar;
    int m_year = 0;
    int m_month = 0;
    bool m_picked = false;
};

} // namespace corvadel::editor
