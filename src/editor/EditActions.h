#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace corvadel::editor {

// Cut, Copy, Paste and Undo: four actions shared by every window, created
// once and owned by the data module. Each acts on the text control that has
// the focus and is enabled only when it can act there.
class EditActions : public QObject
{
    Q_OBJECT

public:
    // The module's actions, created on first use.
    static EditActions &of(QObject *module);

    QAction *cut() const { return m_cut; }
    QAction *copy() const { return m_copy; }
    QAction *paste() const { return m_paste; }
    QAction *undo() const { return m_undo; }

    // Re-reads what the focused control can do.
    void update();

private:
    explicit EditActions(QObject *module);
    void follow(QWidget *focused);

    QAction *m_cut;
    QAction *m_copy;
    QAction *m_paste;
    QAction *m_undo;
    QPointer<QWidget> m_target;
};

} // namespace corvadel::editor
