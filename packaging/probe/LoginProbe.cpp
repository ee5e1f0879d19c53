// A Qt plugin the package test loads into the installed program
// (QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=corvadelloginprobe), to see its
// login window the way the tests of the shell do: the active modal window,
// found by its object name. It reports what it found on standard output and
// then closes the window by its close box, which ends the program as it
// would for a user. The program itself knows nothing of it.

#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace {

void report(const QString &line)
{
    std::fprintf(stdout, "login probe: %s\n", qPrintable(line));
    std::fflush(stdout);
}

class LoginWatcher : public QObject
{
public:
    LoginWatcher()
    {
        report(QStringLiteral("loaded"));
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, &LoginWatcher::look);
        m_timer.start();
    }

private:
    void look()
    {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || window->objectName() != QLatin1String("FrmLogin") || !window->isVisible())
            return;
        m_timer.stop();
        QStringList boxes;
        for (const QLineEdit *box : window->findChildren<QLineEdit *>())
            boxes << box->objectName();
        QStringList buttons;
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
            buttons << button->text();
        boxes.sort();
        buttons.sort();
        report(QStringLiteral("window \"%1\" (%2) shown, boxes %3, buttons %4")
                   .arg(window->windowTitle(), window->objectName(), boxes.join(u','),
                        buttons.join(u',')));
        // From a turn of the event loop of its own, as a click would come.
        QTimer::singleShot(0, window, [target = QPointer<QWidget>(window)] {
            if (target)
                target->close();
        });
    }

    QTimer m_timer;
};

} // namespace

class LoginProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "LoginProbe.json")

public:
    QObject *create(const QString &key, const QString &specification) override
    {
        Q_UNUSED(specification)
        if (key.compare(QLatin1String("corvadelloginprobe"), Qt::CaseInsensitive) != 0)
            return nullptr;
        // Without a parent: the application keeps the objects of its generic
        // plugins and deletes them itself when it goes.
        return new LoginWatcher;
    }
};

#include "LoginProbe.moc"
