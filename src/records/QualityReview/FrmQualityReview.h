#pragma once

#include "editor/CellActions.h"
#include "editor/EditorWindow.h"
#include "editor/FormBuilder.h"

#include <memory>

class QPushButton;
class QTabWidget;

namespace corvadel::controls {
class DataGrid;
class RecordNavigator;
} // namespace corvadel::controls

namespace corvadel::mail {
class MailHandOff;
}

namespace corvadel::reports {
class DatasetRecordSource;
}

namespace corvadel::records {

class InvitationReview;

// The quality-review window: the review of one product with its dates,
// facilitator, owner and status, the reviewers in a grid, and the e-mail
// that invites them and records when it went out.
class FrmQualityReview : public editor::EditorWindow
{
    Q_OBJECT

public:
    FrmQualityReview(data::TDModBase &module, QWidget *parent = nullptr);
    ~FrmQualityReview() override;

    // Where the invitation is handed over; the machine's mail system unless
    // something else is set.
    void setMailHandOff(std::shared_ptr<mail::MailHandOff> mail);

    // "Send Invites by e-mail": prepares the invitation from the reviewer
    // lines, hands it over, and on a send that went through puts today into
    // Invitations Sent (left unposted). True when it was sent.
    bool sendInvites();

    static QString mailFailure(int code, const QString &error);

    const editor::Form &form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }
    controls::DataGrid *reviewerGrid() const { return m_grid; }
    controls::RecordNavigator *reviewerNavigator() const { return m_gridNavigator; }
    QPushButton *sendInvitesButton() const { return m_sendInvites; }

private:
    QWidget *buildHeader();
    QWidget *buildReviewersPage();

    editor::Form m_form;
    editor::Form m_lineForm;
    QTabWidget *m_pages = nullptr;
    controls::DataGrid *m_grid = nullptr;
    controls::RecordNavigator *m_gridNavigator = nullptr;
    QPushButton *m_sendInvites = nullptr;
    editor::CellAction m_personAction;
    std::unique_ptr<InvitationReview> m_review;
    std::shared_ptr<mail::MailHandOff> m_mail;
    std::unique_ptr<data::Dataset> m_sheetQuery;
    std::unique_ptr<reports::DatasetRecordSource> m_sheetSource;
    std::unique_ptr<reports::DatasetRecordSource> m_reviewerSource;
};

} // namespace corvadel::records
