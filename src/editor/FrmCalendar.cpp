#include "editor/FrmCalendar.h"

#include "editor/PickedDate.h"

#include <QCalendarWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace corvadel::editor {

FrmCalendar::FrmCalendar(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("FrmCalendar"));
    setWindowTitle(QStringLiteral("Select Date"));
    m_calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    m_calendar->setAccessibleName(QStringLiteral("Select Date"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setGridVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_calendar, &QCalendarWidget::clicked, this, &FrmCalendar::clicked);
    // Enter on the keyboard picks the selected day, whatever month it is in:
    // the arrow keys turn the page with the selection.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate &date) {
        if (m_picked)
            return;
        setPickedDate(date);
        m_picked = true;
        accept();
    });
    // The arrows and the month and year menus only turn the page. A click on
    // a greyed day turns it too, just before the click itself arrives: the
    // turned-to month is adopted only after that click has been judged
    // against the month shown when it was made.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        QTimer::singleShot(0, this, [this, year, month] {
            m_year = year;
            m_month = month;
        });
    });
}

void FrmCalendar::showEvent(QShowEvent *event)
{
    const QDate today = QDate::currentDate();
    m_calendar->setSelectedDate(today);
    m_calendar->setCurrentPage(today.year(), today.month());
    m_year = today.year();
    m_month = today.month();
    m_picked = false;
    QDialog::showEvent(event);
    m_calendar->setFocus();
}

void FrmCalendar::clicked(const QDate &date)
{
    if (date.year() == m_year && date.month() == m_month) {
        setPickedDate(date);
        m_picked = true;
        accept();
        return;
    }
    m_year = date.year();
    m_month = date.month();
}

bool FrmCalendar::pick(QWidget *parent)
{
    FrmCalendar picker(parent);
    picker.exec();
    return picker.wasPicked();
}

} // namespace corvadel::editor
