// The rule-table editor.
#include <exception>

#include "Application.h"
#include "EditorWindows.h"
#include "Editorsplash.h"
#include "Functions.h"
#include "Lookup.h"

int main(int argc, char** argv) {
    Application application(argc, argv, QStringLiteral("Ledger Forge"));
    initStartupValues("1.5.2.2");
    try {
        createEditorWindows(Lookup::programFolder());
        SplashForm->show(); // the main window, shown when the loop starts
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
