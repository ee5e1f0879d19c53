/*
 * Builds the read-only preview dialog for an invitation, and the InvitationReview hooks that the
 * mail hand-off calls. approve shows the preview modally and reports whether Send was pressed.
 * confirmSentElsewhere asks the user, through the module's prompt, whether the desktop mail
 * program sent the message.
 */
#include "records/QualityReview/FrmInvitation.h"

#include "data/Prompt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvadel::records {

FrmInvitation::FrmInvitation(const mail::MailMessage &message, mail::Route route, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInvitation"));
    setWindowTitle(QStringLiteral("Send Invites by e-mail"));

    m_recipients = new QListWidget(this);
    m_recipients->setObjectName(QStringLiteral("ListRecipients"));
    m_recipients->setAccessibleName(QStringLiteral("To:"));
    // anyAddress is true once any recipient is non-empty. An empty address still gets a row,
    // showing the placeholder, so each reviewer line stays visible.
    bool anyAddress = false;
    for (const QString &address : message.to) {
        anyAddress = anyAddress || !address.isEmpty();
        m_recipients->addItem(address.isEmpty() ? noAddress() : address);
    }
    // Caps the list at about five rows. With 18-pixel rows and a 1-pixel frame that is 90 + 2 + 4
    // = 96 pixels.
    m_recipients->setMaximumHeight(m_recipients->sizeHintForRow(0) * 5 + 2 * m_recipients->frameWidth() + 4);

    auto *subject = new QLineEdit(message.subject, this);
    subject->setObjectName(QStringLiteral("EditSubject"));
    subject->setAccessibleName(QStringLiteral("Subject:"));
    subject->setReadOnly(true);
    // Setting the cursor to the start keeps the beginning of a long subject in view.
    subject->setCursorPosition(0);

    auto *text = new QPlainTextEdit(message.text, this);
    text->setObjectName(QStringLiteral("MemoText"));
    text->setAccessibleName(QStringLiteral("Text"));
    text->setReadOnly(true);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("To:"), m_recipients);
    fields->addRow(QStringLiteral("Subject:"), subject);
    fields->addRow(QStringLiteral("Text:"), text);

    // Where the message goes next, and why Send may be unavailable.
    QString how = route == mail::Route::Sendmail
                      ? QStringLiteral("Send passes the message to this computer's mail system.")
                      : QStringLiteral("Send opens the message in your e-mail program, to be sent from there.");
    // With no address at all, the note explains why Send is disabled instead of describing the
    // route.
    if (!anyAddress)
        how = QStringLiteral("None of the reviewers has an e-mail address in the personnel register.");
    auto *note = new QLabel(how, this);
    note->setObjectName(QStringLiteral("LabelRoute"));
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    m_send = buttons->addButton(QStringLiteral("Send"), QDialogButtonBox::AcceptRole);
    m_send->setObjectName(QStringLiteral("ButtonSend"));
    m_send->setEnabled(anyAddress);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    (anyAddress ? m_send : cancel)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(560, 400);
}

// The dialog is modal and lives on the stack. Only Send, which accepts, returns true; Cancel or
// closing the window returns false.
bool InvitationReview::approve(const mail::MailMessage &message, mail::Route route)
{
    FrmInvitation window(message, route, m_parent);
    return window.exec() == QDialog::Accepted;
}

bool InvitationReview::confirmSentElsewhere()
{
    return m_prompt.confirm(sentQuestion());
}

} // namespace corvadel::records
