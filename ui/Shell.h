#pragma once
// What the programs ask of the desktop: open a document or link with its default handler, start a
// program that lives beside this one. Plain C++; the Qt implementation is installed by
// Application, tests install a RecordingShell.
#include <functional>
#include <string>
#include <vector>

class Shell {
  public:
    virtual ~Shell() = default;
    // A file name or a link ("https:", "mailto:"); false when nothing could be opened. Where the
    // desktop learns only later that nothing could open it, `failed` runs then, from the event loop.
    virtual bool openDocument(const std::string& target, std::function<void()> failed = {}) = 0;
    // The program file of that name in the program folder, without arguments.
    virtual bool startProgram(const std::string& programName) = 0;
};

// The program-wide instance; until one is installed, nothing is opened or started.
Shell& shell();
void setShell(Shell* instance);

class ShellScope {
  public:
    explicit ShellScope(Shell& instance);
    ~ShellScope();
    ShellScope(const ShellScope&) = delete;
    ShellScope& operator=(const ShellScope&) = delete;

  private:
    Shell* previous_;
};

class RecordingShell final : public Shell {
  public:
    struct Call {
        std::string kind; // "open" or "start"
        std::string target;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    bool answer = true;
    // What the last open asked to be run should the desktop fail later.
    std::function<void()> lateFailure;

    bool openDocument(const std::string& target, std::function<void()> failed = {}) override {
        calls.push_back({"open", target});
        lateFailure = std::move(failed);
        return answer;
    }
    bool startProgram(const std::string& programName) override {
        calls.push_back({"start", programName});
        return answer;
    }
};
