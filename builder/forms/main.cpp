// The character builder.
#include "Application.h"
#include "BuilderWindows.h"
#include "Functions.h"
#include "QtShell.h"

#include <exception>

int main(int argc, char** argv) {
    Application application(argc, argv, QString::fromLatin1(BuilderTitle));
    initStartupValues(BuilderVersionText);
    try {
        // The windows live to the end of the process: closing the main window ends it at once.
        startCharacterBuilder(programFolder(), argc > 1 ? std::string(argv[1]) : std::string());
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
