#include "admin/FrmSystemUser.h"

#include "admin/PasswordBoxes.h"
#include "controls/DBCheckBox.h"
#include "controls/DBEdit.h"
#include "controls/ErrorReporting.h"
#include "controls/RecordNavigator.h"
#include "data/DataModule.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvadel::admin {

using editor::FieldRow;

namespace {

std::vector<FieldRow> names()
{
    return {
        {.label = "User Name:", .field = "USER_NAME", .name = "DBEdit1", .upperCase = true},
        {.label = "Forename (1):", .field = "FORENAME_FIRST", .name = "DBEdit3"},
        {.label = "Forename (2):", .field = "FORENAME_SECOND", .name = "DBEdit4"},
        {.label = "Surname:", .field = "SURNAME", .name = "DBEdit5"},
    };
}

} // namespace

FrmSystemUser::FrmSystemUser(data::TDModBase &module, QWidget *parent)
    : EditorWindow(module, {QStringLiteral("FrmSystemUser"), QStringLiteral("User Admin"),
                            QStringLiteral("IBDSSystemUser"), data::Group::RefData},
                   parent)
{
    removeSheetButtons();

    QWidget *fields = editor::buildFields(*this, names(), m_form);
    auto *grid = qobject_cast<QGridLayout *>(fields->layout());
    auto *note = new QLabel(QStringLiteral("(No Spaces)"), fields);
    grid->addWidget(note, 0, 2);

    int row = grid->rowCount();
    m_password = makePasswordBox(QStringLiteral("EditPassword"), QStringLiteral("Password"), fields);
    m_confirm = makePasswordBox(QStringLiteral("EditConfirmPassword"), QStringLiteral("Confirm Password"), fields);
    for (QLineEdit *box : {m_password, m_confirm}) {
        auto *label = new QLabel(box == m_password ? QStringLiteral("Password:") : QStringLiteral("Confirm Password:"),
                                 fields);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1);
        m_form.addToTypingOrder(box);
    }
    auto *manager = new controls::DBCheckBox(mainSource(), QStringLiteral("SYSTEMS_MANAGER"),
                                             QStringLiteral("Systems Administrator"), QStringLiteral("Yes"),
                                             QStringLiteral("No "), fields);
    manager->setObjectName(QStringLiteral("DBCheckBox1"));
    manager->setAccessibleName(QStringLiteral("Systems Administrator"));
    grid->addWidget(manager, row, 1, 1, 2);
    m_form.add(QStringLiteral("SYSTEMS_MANAGER"), manager);

    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    editor::addPage(m_pages, QStringLiteral("User"), QStringLiteral("TabSheetUser"), fields);
    editor::addPropertiesPage(m_pages, mainSource());
    m_pages->setCurrentIndex(0);
    content()->addWidget(m_pages, 1);
    m_form.applyTypingOrder();

    m_userName = m_form.control(QStringLiteral("USER_NAME"));
    m_userName->installEventFilter(this);
    m_password->installEventFilter(this);

    // A password typed for one user must not be taken for the next: moving
    // to another record hands it to the post of the record being left.
    navigator()->setBeforeAction([this] {
        if (!commitEdits() || !handOverPassword())
            return false;
        // Leaving a row whose only change is a typed password would drop
        // the edit unposted, and the password with it.
        const QString typed = m_password->text();
        if (mainDataSet().isEditing() && !mainDataSet().isModified() && !typed.isEmpty()
            && typed != unchangedPassword())
            return controls::runAction(this, [this] { mainDataSet().post(); });
        return true;
    });
    m_shownUserId = mainDataSet().fieldByName(QStringLiteral("USER_ID"))->value();
    connect(mainSource(), &data::DataSource::currentRowChanged, this, [this] {
        const QVariant id = mainDataSet().fieldByName(QStringLiteral("USER_ID"))->value();
        if (id == m_shownUserId)
            return;
        m_shownUserId = id;
        if (mainDataSet().state() != data::DataSetState::Insert)
            resetPasswordBoxes(unchangedPassword());
    });
    resize(460, 330);
}

bool FrmSystemUser::newRecord()
{
    if (!commitEdits() || !handOverPassword())
        return false;
    if (!EditorWindow::newRecord())
        return false;
    resetPasswordBoxes(QString());
    return true;
}

bool FrmSystemUser::beforeSave()
{
    return handOverPassword();
}

bool FrmSystemUser::handOverPassword()
{
    if (m_password->text() != m_confirm->text()) {
        module().prompt().warning(confirmationFailedText());
        return false;
    }
    // Only a row about to be posted takes a password; a row already posted
    // has been written, and the text would otherwise wait for whichever
    // user is posted next.
    module().newPassword = mainDataSet().isEditing() ? m_password->text() : QString();
    return true;
}

void FrmSystemUser::resetPasswordBoxes(const QString &text)
{
    m_password->setText(text);
    m_confirm->setText(text);
}

bool FrmSystemUser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_userName && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        // A warning only: server account names take no blanks, but the
        // blank is typed all the same and the server refuses the account.
        module().prompt().warning(spacesWarning());
        m_userName->setFocus(Qt::OtherFocusReason);
    }
    if (watched == m_password && event->type() == QEvent::FocusIn
        && mainDataSet().state() == data::DataSetState::Browse && !mainDataSet().isEmpty()) {
        // Typing a password is a change of the user: the group has
        // something to save from here on.
        controls::runAction(this, [this] { mainDataSet().edit(); });
    }
    return EditorWindow::eventFilter(watched, event);
}

} // namespace corvadel::admin
