#include "EditorWindows.h"

#include "Edit.h"
#include "Editorsplash.h"
#include "Warning.h"

TSplashForm* SplashForm = nullptr;
TWarningForm* WarningForm = nullptr;
TEditEntranceForm* EditEntranceForm = nullptr;

void createEditorWindows(const std::filesystem::path& basePath) {
    SplashForm = new TSplashForm;
    WarningForm = new TWarningForm;
    // The editor windows come here, before the menu, as they are built.
    EditEntranceForm = new TEditEntranceForm(basePath);
}

void destroyEditorWindows() {
    delete EditEntranceForm;
    delete WarningForm;
    delete SplashForm;
    EditEntranceForm = nullptr;
    WarningForm = nullptr;
    SplashForm = nullptr;
}
