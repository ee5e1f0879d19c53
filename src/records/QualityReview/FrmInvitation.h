#pragma once

#include "mail/SystemMail.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace corvadel::data {
class Prompt;
}

namespace corvadel::records {

// The prepared invitation as the user sees it before it goes out: the
// recipients one per reviewer line, the subject and the text, with Send and
// Cancel. Nothing in it can be changed; a wrong address is mended in the
// personnel register, where it stays mended.
class FrmInvitation : public QDialog
{
    Q_OBJECT

public:
    FrmInvitation(const mail::MailMessage &message, mail::Route route, QWidget *parent = nullptr);

    static QString noAddress() { return QStringLiteral("(no e-mail address)"); }

    QListWidget *recipients() const { return m_recipients; }
    QPushButton *sendButton() const { return m_send; }

private:
    QListWidget *m_recipients = nullptr;
    QPushButton *m_send = nullptr;
};

// The user's side of the mail hand-off: the window above, and the question
// that follows a send through the desktop's mail program.
class InvitationReview : public mail::MailReview
{
public:
    InvitationReview(data::Prompt &prompt, QWidget *parent) : m_prompt(prompt), m_parent(parent) {}

    bool approve(const mail::MailMessage &message, mail::Route route) override;
    bool confirmSentElsewhere() override;

    static QString sentQuestion() { return QStringLiteral("Have the invitations been sent from your e-mail program?"); }

private:
    data::Prompt &m_prompt;
    QWidget *m_parent;
};

} // namespace corvadel::records
