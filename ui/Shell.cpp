#include "QtShell.h"

#include "ProgramFolder.h"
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

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;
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

namespace {

#ifdef Q_OS_LINUX
// A started program is this process's child until this process ends: it must be waited for when
// it ends, or it stays defunct until then.
void reapWhenItEnds(qint64 pid) {
    const auto child = static_cast<pid_t>(pid);
    int status = 0;
    if (child <= 0 || waitpid(child, &status, WNOHANG) != 0) return; // not our child, or reaped already
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (handle < 0) { // a system without process handles: a thread of its own waits
        std::thread([child] {
            int ended = 0;
            waitpid(child, &ended, 0);
        }).detach();
        return;
    }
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

// The address of a file. On Unix it is built from the name's bytes, every one that is not plain
// kept by its code: a name decoded into text loses the bytes that are no letter of the locale.
QUrl fileUrl(const std::string& path) {
#ifdef Q_OS_UNIX
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    const QByteArray bytes = QByteArray::fromStdString(absolute.lexically_normal().native());
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
#else
    return QUrl::fromLocalFile(QDir(fromPathString(path)).absolutePath());
#endif
}

} // namespace

bool QtShell::openDocument(const std::string& target, std::function<void()> failed) {
    // A scheme of two letters or more makes a link; "C:" alone is a drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString text = QString::fromLocal8Bit(target);
    const QUrl url = scheme.match(text).hasMatch() ? QUrl(text) : fileUrl(target);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) return runOpener(opener, url, std::move(failed));
#else
    static_cast<void>(failed); // the platform call answers at once
#endif
    return QDesktopServices::openUrl(url);
}

bool startDetachedProgram(const std::filesystem::path& program, const std::filesystem::path& workingFolder) {
#ifdef Q_OS_LINUX
    // Started by the names' bytes (a name turned into text and back may lose some), in a session
    // of its own as a detached program is.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
#if __GLIBC_PREREQ(2, 34)
    // Only the standard channels go along: no lock or file of this process stays held by it.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::string name = program.native();
    char* arguments[] = {name.data(), nullptr};
    pid_t pid = 0;
    const int failure = posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) return false;
    reapWhenItEnds(pid);
    return true;
#else
    qint64 pid = 0;
    return QProcess::startDetached(fromPathString(program.string()), {}, fromPathString(workingFolder.string()), &pid);
#endif
}

bool QtShell::startProgram(const std::string& programName) {
    const std::filesystem::path& folder = programFolder();
    std::filesystem::path program = folder / programName;
#ifdef _WIN32
    if (program.extension().empty()) program += ".exe";
#endif
    return startDetachedProgram(program, folder);
}
