#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QLabel;

namespace corvadel::data {
class DataSource;
class Dataset;
} // namespace corvadel::data

namespace corvadel::controls {
class DataGrid;
}

namespace corvadel::editor {

// A modal pick-list over one dataset: a search box, a read-only grid of the
// dataset's visible fields with the search column first, OK and Cancel. The
// chosen record is the dataset's current record when the dialog ends with
// OK; the dataset keeps the position the user moved it to either way.
class LookupDialog : public QDialog
{
    Q_OBJECT

public:
    LookupDialog(data::DataSource *source, const QString &searchColumn, const QString &caption,
                 const QString &prompt, QWidget *parent = nullptr);
    ~LookupDialog() override;

    QLineEdit *searchBox() const { return m_search; }
    controls::DataGrid *grid() const { return m_grid; }

    // Shows the dialog modally, centred on its parent; true for OK.
    static bool choose(data::DataSource *source, const QString &searchColumn, const QString &caption,
                       const QString &prompt, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search(const QString &text);

    QPointer<data::Dataset> m_dataSet;
    QString m_column;
    bool m_openedHere = false;
    // The text the current record was found by, while it still matches.
    int m_matchedRow = -1;
    QString m_matchedText;
    QLineEdit *m_search;
    controls::DataGrid *m_grid = nullptr;
};

} // namespace corvadel::editor
