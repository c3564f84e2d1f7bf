#include "QtShell.h"

#include "Text.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {

class NoShell final : public Shell {
  public:
    bool openDocument(const std::string&) override { return false; }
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

bool QtShell::openDocument(const std::string& target) {
    QString text = fromPathString(target);
    // A scheme of two letters or more makes a link; "C:" alone is a drive.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    QUrl url = scheme.match(text).hasMatch() ? QUrl(text) : QUrl::fromLocalFile(QDir(text).absolutePath());
    return QDesktopServices::openUrl(url);
}

bool QtShell::startProgram(const std::string& programName) {
    std::filesystem::path program = programFolder() / programName;
#ifdef _WIN32
    if (program.extension().empty()) program += ".exe";
#endif
    return QProcess::startDetached(fromPathString(program.string()), {},
                                   fromPathString(programFolder().string()));
}
