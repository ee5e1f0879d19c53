#include "app/Startup.h"

#include "admin/FrmUserPasswordAdmin.h"
#include "app/About/FrmAbout.h"
#include "app/About/LinkOpener.h"
#include "app/Artwork.h"
#include "app/Main/FrmMain.h"
#include "app/MessagePrompt.h"
#include "app/Splash/SplashForm.h"
#include "controls/ErrorReporting.h"
#include "corvadel_config.h"
#include "data/DataModule.h"
#include "records/DataSets.h"

#include <QApplication>

#include <memory>

namespace corvadel::app {

void addDataSets(data::TDModBase &module)
{
    records::addAllDataSets(module);
}

void applyApplicationIdentity()
{
    // The program's title names it on the task bar. It is the application's
    // name, not its display name: the window system would add a display name
    // to every window's caption, and captions must read exactly as they are.
    QApplication::setApplicationName(controls::applicationTitle());
    QApplication::setWindowIcon(artwork::programIcon());
}

int run(QApplication &application)
{
    auto splash = std::make_unique<SplashForm>();
    splash->showNow();

    applyApplicationIdentity();

    MessagePrompt prompt;
    const data::ConnectionSettings settings{
        QString::fromUtf8(config::database), QString::fromUtf8(config::adminUser),
        QString::fromUtf8(config::adminPassword), QString::fromUtf8(config::server)};
    data::TDModBase module(settings, prompt);
    module.setConnectionLossPrompt(&prompt);
    addDataSets(module);

    FrmMain main(module);
    // The fixed dialogs that live from start-up to the end. The "User Admin"
    // button opens a password window of its own each time, so that no
    // typed password outlives its use.
    admin::FrmUserPasswordAdmin password(module, &main);
    DesktopLinkOpener opener;
    FrmAbout about(opener, &main);

    splash->hide();
    splash.reset();

    main.show();
    return application.exec();
}

} // namespace corvadel::app
