#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace corvadel::data {
class TDModBase;
}

namespace corvadel::admin {

// The password window: any logged-in user changes the password of their own
// server account, and of no other. Enter and Esc both press Cancel, so a
// password changes only by a deliberate OK.
class FrmUserPasswordAdmin : public QDialog
{
    Q_OBJECT

public:
    FrmUserPasswordAdmin(data::TDModBase &module, QWidget *parent = nullptr);

    // OK: the password changes and the window closes, unless the boxes
    // differ or the server refuses (the user is told; the window stays).
    bool changePassword();

private:
    data::TDModBase &m_module;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirm = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace corvadel::admin
