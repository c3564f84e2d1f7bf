// The character builder.
#include "Application.h"
#include "BuilderWindows.h"
#include "Functions.h"
#include "MainForm.h"
#include "QtShell.h"
#include "Text.h"

#include <exception>

int main(int argc, char** argv) {
    Application application(argc, argv, QString::fromLatin1(BuilderTitle));
    initStartupValues(BuilderVersionText);
    try {
        // The windows live to the end of the process: closing the main window ends it at once.
        auto* windows = new BuilderWindows(programFolder(), argc > 1 ? std::string(argv[1]) : std::string());
        windows->main->show();
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
