#pragma once

#include "data/FieldDef.h"

#include <QString>

#include <memory>
#include <vector>

class QObject;

namespace corvadel::data {
class Dataset;
class TDModBase;
} // namespace corvadel::data

namespace corvadel::reports {
class RecordSource;
class Sheet;
} // namespace corvadel::reports

namespace corvadel::records {

// The query a reference-list window prints from: every row of its table, in
// the order the server returns them. It runs in the Project transaction
// whatever the window's group, so the printed list holds only committed
// reference data. It stays closed until a sheet opens it.
std::unique_ptr<data::Dataset> listQuery(data::TDModBase &module, const QString &name, const QString &select,
                                         const std::vector<data::FieldDef> &fields);

// One column of a printed reference list: its heading in the page header
// and the field printed under it on each line, as text or as a check box
// ticked exactly for "Yes".
struct ListColumn
{
    const char *heading = "";
    const char *field = "";
    qreal xMm = 0;
    qreal widthMm = 40;
    bool checkBox = false;
};

// A reference list's sheet: the title "Corvadel - <subject>", the column
// headings between the header's two rules, and one line per row.
std::unique_ptr<reports::Sheet> listSheet(const QString &subject, reports::RecordSource &rows,
                                          const std::vector<ListColumn> &columns);

} // namespace corvadel::records
