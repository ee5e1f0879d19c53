#pragma once

// Helpers for the record windows' tests: a record window opened over the
// application's seeded database after a real login, and the user's ways of
// typing into a grid cell, choosing from a drop-down and answering a lookup.

#include "editor/EditorWorld.h"

#include "controls/DataGrid.h"
#include "editor/LookupDialog.h"
#include "reports/PrintUi.h"
#include "reports/Sheet.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

namespace corvadel::test {

template<typename W>
struct OpenedWindow
{
    explicit OpenedWindow(const QString &extraSeed = {}) : world(QString::fromLatin1(appSeed()) + extraSeed) {}

    // Logs in, lets `before` move the datasets as the main window would,
    // then opens the window.
    bool open(const std::function<void(AppWorld &)> &before = {})
    {
        if (!world.showAndLogin())
            return false;
        if (before)
            before(world);
        window = std::make_unique<W>(*world.module, world.main.get());
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    void closeWithoutSaving()
    {
        ModalScript no;
        no.answer(QStringLiteral("No"));
        window->close();
        QTRY_VERIFY(!window->isVisible());
    }

    // Prints the window's sheet into a PDF file; the path, or empty.
    QString print(reports::HeadlessPrintUi &ui)
    {
        const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(++printed));
        ui.setOutputFile(pdf);
        return window->runSheet(reports::Device::Printer) ? pdf : QString();
    }

    data::Dataset &ds(const QString &name) const { return world.ds(name); }

    AppWorld world;
    std::unique_ptr<W> window;
    QTemporaryDir dir;
    int printed = 0;
};

// Types into a grid cell as a user does: the first key opens the cell's
// editor, the rest go to it, Enter writes the text into the dataset.
inline void typeIntoCell(controls::DataGrid *grid, int row, int column, const QString &text)
{
    const QModelIndex cell = grid->model()->index(row, column);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    static_cast<QAbstractItemView *>(grid)->edit(cell);   // DataGrid hides the one-argument overload
    auto *editor = grid->findChild<QLineEdit *>(QStringLiteral("CellEditor"));
    if (!editor) {
        qWarning("the cell took no typing");
        return;
    }
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// What a maintenance toolbar offers and what one of its buttons opened.
struct MaintenanceSeen
{
    QStringList buttons;   // caption (hint), left to right
    QString opened;        // object name of the window the button opened
    QString caption;
    bool modal = false;
    data::DataSetState state = data::DataSetState::Inactive;
    QStringList left;      // windows it left behind after closing
};

// Presses the maintenance button `objectName` of `window`; the window it
// opens is noted and closed again before anything is compared.
inline MaintenanceSeen pressMaintenanceButton(editor::EditorWindow *window, const QString &objectName)
{
    MaintenanceSeen seen;
    if (auto *bar = window->findChild<QToolBar *>(QStringLiteral("ToolBar2")))
        for (QAction *a : bar->actions())
            seen.buttons << QStringLiteral("%1 (%2)").arg(a->text(), a->toolTip());
    auto *button = window->findChild<QToolButton *>(objectName);
    if (!button)
        return seen;
    ModalScript script;
    script.on<editor::EditorWindow>({}, [&seen](editor::EditorWindow *w) {
        seen.opened = w->objectName();
        seen.caption = w->windowTitle();
        seen.modal = w->isModal();
        seen.state = w->mainDataSet().state();
        w->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return script.done(); }))
        qWarning("no window opened");
    for (auto *w : window->findChildren<editor::EditorWindow *>())
        seen.left << w->objectName();
    return seen;
}

// Picks the item with the given text, as a click in the open list does.
inline bool chooseItem(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0 || !combo->isEnabled())
        return false;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return true;
}

// Answers the next lookup dialog: notes its caption and prompt, types the
// search text and ends it with "OK" or "Cancel".
struct LookupSeen
{
    QString caption;
    QString prompt;
};

inline void answerLookup(ModalScript &script, const QString &search, const QString &button, LookupSeen &seen)
{
    script.on<editor::LookupDialog>(QStringLiteral("LookupDialog"), [=, &seen](editor::LookupDialog *dialog) {
        seen.caption = dialog->windowTitle();
        if (auto *prompt = dialog->findChild<QLabel *>(QStringLiteral("SearchPrompt")))
            seen.prompt = prompt->text();
        QTest::keyClicks(dialog->searchBox(), search);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button") + button), Qt::LeftButton);
    });
}

inline QString committedText(AppWorld &world, const QString &sql)
{
    return committed(world, sql).toString();
}

} // namespace corvadel::test
