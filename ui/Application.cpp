#include "Application.h"

#include "Controls.h"
#include "MessageBox.h"
#include "StoredText.h"
#include "Text.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>

#ifdef AC_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

std::string missingDesktopText(const std::string& program, int argc, char** argv,
                               const std::function<const char*(const char*)>& environment) {
#if defined(__unix__) && !defined(__APPLE__)
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "-platform") == 0 || std::strncmp(argv[k], "-platform=", 10) == 0) return {};
    auto set = [&](const char* name) {
        const char* value = environment(name);
        return value && *value;
    };
    if (const char* platform = environment("QT_QPA_PLATFORM");
        platform && *platform && std::strncmp(platform, "xcb", 3) != 0 && std::strncmp(platform, "wayland", 7) != 0)
        return {};
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
    return program + " needs a desktop to show its windows, and no display was found (DISPLAY is not set); "
                     "on a machine without one, start it under xvfb-run, e.g. xvfb-run ./dev run";
#else
    (void)program, (void)argc, (void)argv, (void)environment;
    return {};
#endif
}

bool prepareForWorkBeforeQt(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    return missingDesktopText("", argc, argv, [](const char* name) { return std::getenv(name); }).empty();
}

namespace {

// Without a display Qt ends the process with an abort and several lines about its plug-ins; a
// program started so says what is missing in one line and ends.
int& requireDesktop(int& argc, char** argv) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "The program";
    const std::string text = missingDesktopText(program, argc, argv, [](const char* name) { return std::getenv(name); });
    if (!text.empty()) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::exit(1);
    }
    return argc;
}

// Reading the font configuration (every font file's entry) is the largest part of the first text
// the program measures; it goes on while Qt connects to the display, and Qt then finds it read.
std::thread& fontConfigurationReader() {
    static std::thread reader;
    return reader;
}

int& readFontConfigurationAhead(int& argc) {
#ifdef AC_HAVE_FONTCONFIG
    fontConfigurationReader() = std::thread([] { FcInit(); });
#endif
    return argc;
}

void fontConfigurationRead() {
    if (fontConfigurationReader().joinable()) fontConfigurationReader().join();
}

} // namespace

Application::Application(int& argc, char** argv, const QString& title)
    : QApplication(readFontConfigurationAhead(requireDesktop(argc, argv)), argv) {
    fontConfigurationRead(); // before any text is measured, so that it is not read twice
    // The name, not the display name: Qt would append a display name to every window caption.
    setApplicationName(title);
    setDialogs(&dialogs_);
    setShell(&shell_);
    keepOpenListKeys(*this);
    keepWheelForScrolling(*this);
    keepTypedTextsStorable(*this);
}

Application::~Application() {
    setShell(nullptr);
    setDialogs(nullptr);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return false;
}

void showException(const std::string& message) {
    runMessageBox(QMessageBox::Critical, messageQString(message), QDialogButtonBox::Ok);
}
