/*
 * Drives the real preview, no-data message, save dialog and print dialog of a sheet's run, the way
 * a user would. Each window is modal, so `sheet.print()` blocks until the last window closes. Each
 * test therefore registers its actions with `whenShown` first, then calls `print()`. The actions
 * run inside the modal loops and note what they saw in captured locals, which the test checks
 * after `print()` returns. Nested `whenShown` calls handle a window that opens from inside another
 * one, such as the print dialog from the preview or the failure box from the save dialog.
 */
#include "PdfProbe.h"

#include "reports/MemoryRecordSource.h"
#include "reports/Sheet.h"
#include "reports/SheetFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace corvadel::reports;

// The real windows of the "Screen" device, driven by object name as a user
// would drive them.
class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void stepsThroughPagesAndCloses();
    void noDataMessageThenBlankPage();
    void savesThePreviewAsPdf_data();
    void savesThePreviewAsPdf();
    void printDialogPrintsToAFile();

private:
    // Runs `action` on the top-level window named `name` as soon as it shows
    // (the windows are modal, so this is how a test gets to act in them).
    void whenShown(const QString &name, std::function<void(QWidget *)> action);
};

// Polls the top-level widgets every 20 ms instead of waiting for a show event. The timer is
// parented to the test object, so one left unmatched still goes away with it. The lambda captures
// `name` and `action` by value because it fires long after this call has returned.
void TestPreview::whenShown(const QString &name, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(this);
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, this, [timer, name, action] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name && widget->isVisible()) {
                // Stopped before `action` runs because `action` may itself block in a nested modal
                // loop, such as the print dialog opened from the preview. A still-running timer
                // would find the same visible window again and repeat the action. `deleteLater`
                // defers the delete until control is back in an event loop, so the lambda running
                // now is not destroyed under itself.
                timer->stop();
                timer->deleteLater();
                action(widget);
                return;
            }
        }
    });
    timer->start();
}

namespace {

// Builds one row per page, named Record1 to Record<pages>. A 200 mm detail band kept together
// cannot share a page with another, so three rows give "Page 1 of 3" to "Page 3 of 3". With
// `pages` 0 the source stays empty, which is the no-data case.
void buildSheet(Sheet &sheet, MemoryRecordSource &source, int pages)
{
    for (int i = 1; i <= pages; ++i)
        source.addRow({QStringLiteral("Record%1").arg(i)});
    Pipeline &main = sheet.addPipeline(source);
    sheet.setMainPipeline(&main);
    SheetFrame frame(sheet, QStringLiteral("Skills"));
    sheet.detail().setHeight(200);
    sheet.detail().setKeepTogether(true); // one record per page
    sheet.detail().add<DataText>(QRectF(0, 0, 80, 5), main, QStringLiteral("NAME"));
}

QString pageLabel(QWidget *window)
{
    // Returns the "Page n of m" text that the preview shows for the page in view.
    return window->findChild<QLabel *>(QStringLiteral("PreviewPageLabel"))->text();
}

void trigger(QWidget *window, const char *action)
{
    // Actions are looked up by object name, so renaming one in the preview breaks these tests.
    QAction *found = window->findChild<QAction *>(QLatin1String(action));
    // When the action is missing, QVERIFY2 records the failure and returns from this helper only,
    // and the caller's lambda carries on.
    QVERIFY2(found, action);
    found->trigger();
}

} // namespace

void TestPreview::stepsThroughPagesAndCloses()
{
    MemoryRecordSource source({QStringLiteral("NAME")});
    Sheet sheet;
    buildSheet(sheet, source, 3);
    sheet.setDevice(Device::Screen);

    QStringList labels;
    QList<QPrintPreviewWidget::ZoomMode> zooms;
    qreal zoomFactor = 0;
    bool printDialogShown = false;
    whenShown(QStringLiteral("ReportPreview"), [&](QWidget *window) {
        auto *view = window->findChild<QPrintPreviewWidget *>(QStringLiteral("PreviewPages"));
        labels << pageLabel(window);
        // Traces the page label from 1: Next gives 2, Last gives 3, Next at the last page stays at
        // 3, Prior gives 2 and First gives 1. This yields the six labels compared below.
        for (const char *step : {"PreviewNext", "PreviewLast", "PreviewNext", "PreviewPrior", "PreviewFirst"}) {
            trigger(window, step);
            labels << pageLabel(window);
        }
        trigger(window, "PreviewPageWidth");
        zooms << view->zoomMode();
        trigger(window, "PreviewWholePage");
        zooms << view->zoomMode();
        trigger(window, "Preview100");
        zoomFactor = view->zoomFactor();
        // Print goes through the print dialog; cancelling it prints nothing
        // and returns to the preview.
        whenShown(QStringLiteral("ReportPrintDialog"), [&](QWidget *dialog) {
            printDialogShown = true;
            static_cast<QDialog *>(dialog)->reject();
        });
        trigger(window, "PreviewPrint");
        // Cancelling the print dialog must leave the preview open.
        QVERIFY(window->isVisible());
        trigger(window, "PreviewClose");
    });
    // Returns only after "PreviewClose" has closed the preview inside the callback above.
    const RunOutcome outcome = sheet.print();

    QCOMPARE(outcome.status, RunOutcome::Status::Previewed);
    QCOMPARE(outcome.pageCount, 3);
    QCOMPARE(labels, QStringList({QStringLiteral("Page 1 of 3"), QStringLiteral("Page 2 of 3"),
                                  QStringLiteral("Page 3 of 3"), QStringLiteral("Page 3 of 3"),
                                  QStringLiteral("Page 2 of 3"), QStringLiteral("Page 1 of 3")}));
    QCOMPARE(zooms, QList<QPrintPreviewWidget::ZoomMode>({QPrintPreviewWidget::FitToWidth,
                                                          QPrintPreviewWidget::FitInView}));
    QCOMPARE(zoomFactor, 1.0);
    QVERIFY(printDialogShown);
    // Nothing may stay on screen afterwards: the preview and the print dialog must both be closed.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
}

void TestPreview::noDataMessageThenBlankPage()
{
    MemoryRecordSource source({QStringLiteral("NAME")});
    Sheet sheet;
    // Zero rows leaves the main pipeline with no data, so the message comes before the preview.
    buildSheet(sheet, source, 0);
    sheet.setNoDataBehaviour(NoDataBehaviour::MessageAndBlankPage);
    sheet.setDevice(Device::Screen);

    QString title;
    QString text;
    QString previewLabel;
    whenShown(QStringLiteral("NoDataMessage"), [&](QWidget *widget) {
        auto *box = static_cast<QMessageBox *>(widget);
        title = box->windowTitle();
        text = box->text();
        // The preview opens only after the message box is dismissed, still inside `print()`. Its
        // handler must be registered before the click below.
        whenShown(QStringLiteral("ReportPreview"), [&](QWidget *window) {
            previewLabel = pageLabel(window);
            trigger(window, "PreviewClose");
        });
        const auto buttons = box->buttons();
        // The message offers exactly one button, and that button is OK. The ampersand is stripped
        // because it only marks the keyboard shortcut.
        QCOMPARE(buttons.size(), 1);
        QVERIFY(box->button(QMessageBox::Ok));
        QCOMPARE(box->button(QMessageBox::Ok)->text().remove(u'&'), QStringLiteral("OK"));
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    });
    const RunOutcome outcome = sheet.print();

    QCOMPARE(title, QStringLiteral("No Data Found"));
    QCOMPARE(text, QStringLiteral("No data found for this report."));
    QCOMPARE(previewLabel, QStringLiteral("Page 1 of 1"));
    QVERIFY(outcome.noData);
    // Even the blank page counts as one page of output.
    QCOMPARE(outcome.pageCount, 1);
}

void TestPreview::savesThePreviewAsPdf_data()
{
    QTest::addColumn<QString>("folder");   // under the temporary folder; "missing/" does not exist
    QTest::addColumn<bool>("saved");
    QTest::newRow("a folder the user may write to") << "" << true;
    // The "missing/" folder is never created, so writing skills.pdf there has to fail.
    QTest::newRow("a folder that does not exist") << "missing/" << false;
}

void TestPreview::savesThePreviewAsPdf()
{
    QFETCH(QString, folder);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path = dir.filePath(folder + QStringLiteral("skills.pdf"));
    MemoryRecordSource source({QStringLiteral("NAME")});
    Sheet sheet;
    buildSheet(sheet, source, 3);
    sheet.setDevice(Device::Screen);

    // What the user saw, noted while the modal windows are open.
    bool dialogShown = false;
    QString failure;
    bool previewOpenAfterwards = false;
    whenShown(QStringLiteral("ReportPreview"), [&](QWidget *window) {
        whenShown(QStringLiteral("PreviewSaveDialog"), [&](QWidget *widget) {
            dialogShown = true;
            auto *dialog = static_cast<QFileDialog *>(widget);
            // The failure box is only expected when saving should fail. It appears while the save
            // dialog's `accept` is still being handled, so its handler is registered first.
            if (!saved)
                whenShown(QStringLiteral("PreviewSaveFailed"), [&](QWidget *box) {
                    failure = static_cast<QMessageBox *>(box)->text();
                    static_cast<QMessageBox *>(box)->accept();
                });
            // Typed into the dialog's file name box, as a user does.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        QAction *save = window->findChild<QAction *>(QStringLiteral("PreviewSavePdf"));
        // Without this action the save dialog never shows, and the test fails on `dialogShown`.
        if (save)
            save->trigger();
        // Whether the save worked or not, the user must be returned to the preview.
        previewOpenAfterwards = window->isVisible();
        // Closing the preview ends the modal loop, so `sheet.print()` can return.
        static_cast<QDialog *>(window)->accept();
    });
    sheet.print();

    QVERIFY(dialogShown);
    QVERIFY(previewOpenAfterwards);
    QCOMPARE(QFile::exists(path), saved);
    if (saved) {
        QCOMPARE(pdfprobe::pageCount(path), 3);
        // `simplified()` folds the layout's runs of spaces and line breaks into single spaces
        // before the text is searched.
        const QString text = pdfprobe::text(path, 3).simplified();
        QVERIFY2(text.contains(QStringLiteral("Record3")) && text.contains(QStringLiteral("Page 3 of 3")),
                 qPrintable(text));
        QVERIFY(failure.isEmpty());
    } else {
        QVERIFY2(failure.startsWith(QStringLiteral("The report could not be saved as")), qPrintable(failure));
    }
}

// The real print dialog's own "Print to File (PDF)" entry: the file gets
// every page of the sheet.
void TestPreview::printDialogPrintsToAFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    MemoryRecordSource source({QStringLiteral("NAME")});
    Sheet sheet;
    buildSheet(sheet, source, 2);
    sheet.setDevice(Device::Printer);

    QStringList printers;
    bool fileEntryChosen = false;
    whenShown(QStringLiteral("ReportPrintDialog"), [&](QWidget *dialog) {
        // "printers" and "filename" are the object names of the widgets inside Qt's own print
        // dialog. If either is missing, no entry is chosen and `fileEntryChosen` stays false.
        auto *choice = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (choice && file) {
            for (int i = 0; i < choice->count(); ++i)
                printers << choice->itemText(i);
            const int entry = choice->count() - 1;   // the file entry comes last
            fileEntryChosen = choice->itemText(entry).contains(QStringLiteral("File"));
            // Choosing the file entry enables the file name box, and `accept` then prints to
            // `path`.
            choice->setCurrentIndex(entry);
            file->setText(path);
        }
        static_cast<QDialog *>(dialog)->accept();
    });
    const RunOutcome outcome = sheet.print();

    // On failure the message lists every printer entry, to show what the dialog offered in place
    // of a file entry.
    QVERIFY2(fileEntryChosen, qPrintable(printers.join(u',')));
    QCOMPARE(outcome.status, RunOutcome::Status::Printed);
    QCOMPARE(pdfprobe::pageCount(path), 2);
    // The second page must carry the second record, one record per page as `buildSheet` lays it
    // out.
    QVERIFY(pdfprobe::text(path, 2).contains(QStringLiteral("Record2")));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
