/*
 * A function-local static holds the one shared date, which setPickedDate writes and pickedDate
 * reads.
 */
#include "editor/PickedDate.h"

namespace corvadel::editor {

namespace {
QDate &shared()
{
    static QDate date = zeroDate();
    return date;
}
} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QDate pickedDate()
{
    return shared();
}

void setPickedDate(const QDate &date)
{
    shared() = date;
}

} // namespace corvadel::editor
