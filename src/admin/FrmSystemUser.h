#pragma once

#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <QVariant>

class QLineEdit;
class QTabWidget;

namespace corvadel::admin {

// The user window: one system user's name, names, password and
// systems-manager right, and the audit columns. Saving the user writes the
// server account of the same name; a password typed here goes with that
// write only.
class FrmSystemUser : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmSystemUser(data::TDModBase &module, QWidget *parent = nullptr);

    const editor::Form &form() const { return m_form; }
    QLineEdit *passwordBox() const { return m_password; }
    QLineEdit *confirmBox() const { return m_confirm; }

    // A new user starts with both password boxes empty.
    bool newRecord() override;

    static QString spacesWarning() { return QStringLiteral("Spaces not allowed."); }

protected:
    bool beforeSave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives the password typed for the row being edited to the post that
    // writes its account; warns and refuses when the boxes differ.
    bool handOverPassword();
    void resetPasswordBoxes(const QString &text);

    editor::Form m_form;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirm = nullptr;
    QWidget *m_userName = nullptr;
    QVariant m_shownUserId;
};

} // namespace corvadel::admin
