// The character builder.
#include "Application.h"
#include "BuilderWindows.h"
#include "DataFolderNotice.h"
#include "Functions.h"
#include "MainForm.h"
#include "QtShell.h"
#include "Text.h"

#include <QTimer>

#include <exception>
#include <memory>

int main(int argc, char** argv) {
    Application application(argc, argv, QString::fromLatin1(BuilderTitle));
    initStartupValues(BuilderVersionText);
    try {
        // The windows live to the end of the process: closing the main window ends it at once.
        // The windows read their tables as they are made and first shown, and the first
        // activation, queued by the show, fills the pages from them: the notice lasts until then.
        auto notice = std::make_unique<MissingDataFolderNotice>(programFolder() / "Data");
        auto* windows = new BuilderWindows(programFolder(), argc > 1 ? std::string(argv[1]) : std::string());
        windows->main->show();
        QTimer::singleShot(0, [&notice] { notice.reset(); });
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
