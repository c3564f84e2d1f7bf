// The floor of the start-up limit: a minimal Qt Widgets program that first reads every file of the
// program's Data folder with read(), as a program that reads its rule tables must, then shows one
// window with a label and a button (so that it pays the font set-up every real window pays) and
// ends once that window has been painted. "--times" prints how long each phase took.
#include "../StartupChild.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {
// Every regular file below folder read to its end; the bytes themselves are not used.
std::size_t readEveryFile(const std::filesystem::path& folder) {
    std::size_t total = 0;
    std::error_code error;
    char buffer[65536];
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(got);
        ::close(fd);
    }
    return total;
}
} // namespace

int main(int argc, char** argv) {
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    const std::size_t bytes = readEveryFile(folder / "Data");
    const double read = startup_child::millisecondsSince(start);
    QApplication application(argc, argv);
    const double qt = startup_child::millisecondsSince(start);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor window"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("%1 bytes read").arg(bytes)));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    window.show();
    startup_child::waitForFirstPaint(window);
    if (times)
        std::printf("read %.1f, qt %.1f, window and first paint %.1f ms; ", read, qt - read,
                    startup_child::millisecondsSince(start) - qt);
    startup_child::end(times, start, "floor");
}
