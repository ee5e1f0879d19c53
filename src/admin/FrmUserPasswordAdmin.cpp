/*
 * Lets the logged-in user set a new password by typing it twice into masked boxes. OK compares the
 * two boxes and, when they match, passes the text to records::changeOwnPassword inside
 * controls::runAction. The dialog closes as accepted only when that action succeeds, and Cancel
 * rejects it.
 */
#include "admin/FrmUserPasswordAdmin.h"

#include "admin/PasswordBoxes.h"
#include "controls/ErrorReporting.h"
#include "data/DataModule.h"
#include "records/SystemUser/SystemUserDataSets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvadel::admin {

FrmUserPasswordAdmin::FrmUserPasswordAdmin(data::TDModBase &module, QWidget *parent)
    : QDialog(parent), m_module(module)
{
    setObjectName(QStringLiteral("FrmUserPasswordAdmin"));
    setWindowTitle(QStringLiteral("User Password Admin"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    m_password = makePasswordBox(QStringLiteral("EditPassword"), QStringLiteral("Password"), this);
    m_confirm = makePasswordBox(QStringLiteral("EditConfirmPassword"), QStringLiteral("Confirm Password"), this);
    int row = 0;
    for (QLineEdit *box : {m_password, m_confirm}) {
        auto *label = new QLabel(box == m_password ? QStringLiteral("Password:") : QStringLiteral("Confirm Password:"),
                                 this);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1);
    }
    // Keeps the boxes wide enough for a password however short the labels are.
    grid->setColumnMinimumWidth(1, 180);
    layout->addLayout(grid);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    // OK is not auto-default, and Cancel is the default button, so Enter in a box presses Cancel.
    // The password changes only on an explicit OK.
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    m_cancel->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &FrmUserPasswordAdmin::changePassword);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_password->setFocus();
    // The dialog keeps its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool FrmUserPasswordAdmin::changePassword()
{
    // On a mismatch the dialog stays open with both boxes still filled, so the user can correct
    // one.
    if (m_password->text() != m_confirm->text()) {
        m_module.prompt().warning(confirmationFailedText());
        return false;
    }
    const QString password = m_password->text();
    // The password is captured by value. If the action fails, the dialog stays open so the user
    // can try again.
    if (!controls::runAction(this, [this, password] { records::changeOwnPassword(m_module, password); }))
        return false;
    accept();
    return true;
}

} // namespace corvadel::admin
