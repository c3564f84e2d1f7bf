// The rule-table editor.
#include <exception>

#include "Application.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "Lookup.h"

int main(int argc, char** argv) {
    Application application(argc, argv, QStringLiteral("Ledger Forge"));
    initStartupValues("1.5.2.2");
    try {
        startRuleTableEditor(Lookup::programFolder());
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
