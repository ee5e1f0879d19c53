/*
 * Shows the record rules' warnings, confirmations and save questions, and the lost-connection
 * choice, as modal QMessageBox dialogs over whichever window is in front. Each box runs its own
 * nested event loop through exec() and carries one of the object names declared in the header. Its
 * result is mapped onto the enum that the data layer's interface expects, so callers never see
 * QMessageBox codes.
 */
#include "app/MessagePrompt.h"

#include "controls/ErrorReporting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace corvadel::app {

namespace {

// Prefers the active modal widget, so a box raised while an editor dialog is open stacks over that
// dialog rather than behind it. With neither a modal widget nor an active window, the box has no
// parent.
QWidget *owner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

void MessagePrompt::warning(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, controls::applicationTitle(), text, QMessageBox::Ok, owner());
    box.setObjectName(QLatin1String(WarningName));
    box.exec();
}

bool MessagePrompt::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, controls::applicationTitle(), text,
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.setObjectName(QLatin1String(ConfirmName));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

data::Prompt::SaveAnswer MessagePrompt::askSave(const QString &text)
{
    QMessageBox box(QMessageBox::Question, controls::applicationTitle(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner());
    box.setObjectName(QLatin1String(SaveName));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // A Yes or No click maps to its answer; any other result, including Esc on the Cancel escape
    // button, maps to Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveAnswer::Yes;
    case QMessageBox::No: return SaveAnswer::No;
    default: return SaveAnswer::Cancel;
    }
}

data::ConnectionLossPrompt::Choice MessagePrompt::connectionLost(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, controls::applicationTitle(), text, QMessageBox::NoButton,
                    owner());
    box.setObjectName(QLatin1String(ConnectionLostName));
    // Custom buttons replace the standard ones, so exec() returns no standard button code and the
    // choice is read from clickedButton() instead.
    QPushButton *reconnect = box.addButton(QStringLiteral("Reconnect"), QMessageBox::AcceptRole);
    QPushButton *quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    box.setDefaultButton(reconnect);
    box.setEscapeButton(quit);
    box.exec();
    if (box.clickedButton() == reconnect)
        return Choice::Reconnect;
    // Every event loop, the modal windows' included, returns; the windows
    // then close without asking to save what can no longer be saved.
    QCoreApplication::exit(1);
    // exit(1) only asks the event loops to return, so control comes back here first and Quit still
    // reaches the caller.
    return Choice::Quit;
}

} // namespace corvadel::app
