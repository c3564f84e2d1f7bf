#pragma once
// Points the main window's services global at a test's own for the life of the scope, and puts
// back what it held before. For tests of the character builder; WindowGlobalsScope does the same for
// all three of the character builder's window globals.
#include "MainFormServices.h"

class MainFormScope {
  public:
    explicit MainFormScope(MainFormServices* services) : previous_(MainForm) { MainForm = services; }
    ~MainFormScope() { MainForm = previous_; }
    MainFormScope(const MainFormScope&) = delete;
    MainFormScope& operator=(const MainFormScope&) = delete;

  private:
    MainFormServices* previous_;
};
