#pragma once
// Event handlers run through runGuarded: an exception that escapes one is shown in a message box
// and goes no further, so that it never unwinds through the toolkit's own frames.
#include <exception>
#include <string>

// The message of an exception that reached the top, in a message box ("" for unknown ones).
void showException(const std::string& message);

template <class Handler> void runGuarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
}
