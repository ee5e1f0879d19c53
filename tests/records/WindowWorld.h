#pragma once

// Driving the record windows of the project's logs and products as a user
// does, over the seeded database of AppWorld after a real login.

#include "editor/EditorWorld.h"
#include "reports/PdfProbe.h"

#include "controls/DBLookupComboBox.h"
#include "editor/EditorWindow.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <memory>

namespace corvadel::test {

// Chooses an item of a drop-down by its text as a click in its list does.
inline bool choose(QComboBox *combo, const QString &text)
{
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return true;
}

inline QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Prints the window's sheet to a PDF and returns its path ("" on failure).
inline QString printToPdf(editor::EditorWindow &window, const QTemporaryDir &dir, const QString &name,
                          std::shared_ptr<reports::HeadlessPrintUi> *usedUi = nullptr)
{
    auto ui = std::make_shared<reports::HeadlessPrintUi>();
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    ui->setOutputFile(pdf);
    window.setPrintUi(ui);
    if (usedUi)
        *usedUi = ui;
    if (!window.runSheet(reports::Device::Printer))
        return {};
    return pdf;
}

// Closes a window whose group may hold changes, dropping them.
inline void closeWithoutSaving(QWidget *window)
{
    ModalScript no;
    no.answer(QStringLiteral("No"));
    window->close();
    QTRY_VERIFY(!window->isVisible());
}

} // namespace corvadel::test
