#pragma once
// Points the character builder's three window globals (the main window's services, the options
// and the legend-point breakdown) at a test's own instances for the life of the scope, and puts
// back what they held before. For tests that link the builder's model.
#include "LPBreakDown.h"
#include "MainFormScope.h"
#include "Options.h"

class WindowGlobalsScope {
  public:
    explicit WindowGlobalsScope(MainFormServices* mainForm, OptionsFormFields* options = nullptr,
                                LPBreakDownServices* breakdown = nullptr)
        : mainForm_(mainForm), options_(OptionsForm), breakdown_(LPBreakDownForm) {
        OptionsForm = options;
        LPBreakDownForm = breakdown;
    }
    ~WindowGlobalsScope() {
        OptionsForm = options_;
        LPBreakDownForm = breakdown_;
    }
    WindowGlobalsScope(const WindowGlobalsScope&) = delete;
    WindowGlobalsScope& operator=(const WindowGlobalsScope&) = delete;

  private:
    MainFormScope mainForm_;
    OptionsFormFields* options_;
    LPBreakDownServices* breakdown_;
};
