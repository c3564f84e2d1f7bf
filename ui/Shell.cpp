#include "QtShell.h"

#include "Text.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

class NoShell final : public Shell {
  public:
    bool openDocument(const std::string&, std::function<void()>) override { return false; }
    bool startProgram(const std::string&) override { return false; }
};

NoShell noShell;
Shell* current = &noShell;

} // namespace

Shell& shell() {
    return *current;
}

void setShell(Shell* instance) {
    current = instance ? instance : &noShell;
}

ShellScope::ShellScope(Shell& instance) : previous_(current) {
    current = &instance;
}

ShellScope::~ShellScope() {
    current = previous_;
}

std::filesystem::path programFolder() {
    return std::filesystem::path(toPathString(QCoreApplication::applicationDirPath()));
}

namespace {

#ifdef Q_OS_LINUX
// A program started on its own normally passes to the system's first process when its starter
// leaves; a process that adopts orphans (a subreaper) gets it back as its child instead, and must
// wait for it, or it stays defunct until this process ends.
void reapWhenItEnds(qint64 pid) {
    const auto child = static_cast<pid_t>(pid);
    int status = 0;
    if (child <= 0 || waitpid(child, &status, WNOHANG) != 0) return; // not our child, or reaped already
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (handle < 0) return;
    // Readable once the program has ended.
    auto* ended = new QSocketNotifier(handle, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, handle, child] {
        int status = 0;
        waitpid(child, &status, WNOHANG);
        ended->setEnabled(false);
        ::close(handle);
        ended->deleteLater();
    });
}
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The desktop's opener is asked directly: the platform call reports success as soon as the opener
// has started, also when it then finds nothing to open the document with. Its result comes later
// (it may take seconds, and it may keep running while the document is open), so the window is not
// held up for it.
bool runOpener(const QString& opener, const QUrl& url, std::function<void()> failed) {
    auto* process = new QProcess; // left running at exit: the document stays open
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || exitCode != 0) && failed) failed();
                         process->deleteLater();
                     });
    process->start();
    if (process->waitForStarted()) return true;
    delete process;
    return false;
}
#endif

} // namespace

bool QtShell::openDocument(const std::string& target, std::function<void()> failed) {
    QString text = fromPathString(target);
    // A scheme of two letters or more makes a link; "C:" alone is a drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    QUrl url = scheme.match(text).hasMatch() ? QUrl(text) : QUrl::fromLocalFile(QDir(text).absolutePath());
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) return runOpener(opener, url, std::move(failed));
#else
    static_cast<void>(failed); // the platform call answers at once
#endif
    return QDesktopServices::openUrl(url);
}

bool startDetachedProgram(const std::filesystem::path& program, const std::filesystem::path& workingFolder) {
    qint64 pid = 0;
    if (!QProcess::startDetached(fromPathString(program.string()), {}, fromPathString(workingFolder.string()), &pid))
        return false;
#ifdef Q_OS_LINUX
    reapWhenItEnds(pid);
#endif
    return true;
}

bool QtShell::startProgram(const std::string& programName) {
    std::filesystem::path program = programFolder() / programName;
#ifdef _WIN32
    if (program.extension().empty()) program += ".exe";
#endif
    return startDetachedProgram(program, programFolder());
}
