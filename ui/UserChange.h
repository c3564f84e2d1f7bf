#pragma once
// Tells a selection change made by the user from one made by code: an input event runs through
// byUser, a selection change seen meanwhile is the user's, and the change handler then runs once,
// outside the event, so that it may change the selection itself without running again.
#include "Guard.h"

#include <functional>

class UserChange {
  public:
    // Call from the control's selection-changed signal.
    void noteChange() {
        if (userInput_) changedByUser_ = true;
    }
    template <class Base> void byUser(Base base, const std::function<void()>& changed) {
        userInput_ = true;
        changedByUser_ = false;
        base();
        userInput_ = false;
        if (changedByUser_ && changed) {
            changedByUser_ = false;
            runGuarded(changed);
        }
    }

  private:
    bool userInput_ = false;
    bool changedByUser_ = false;
};
