#pragma once
// What the programs ask of the desktop: open a document or link with its default handler, start a
// program that lives beside this one. Plain C++; the Qt implementation is installed by
// Application, tests install a RecordingShell.
#include <string>
#include <vector>

class Shell {
  public:
    virtual ~Shell() = default;
    // A file name or a link ("https:", "mailto:"); false when nothing could be opened.
    virtual bool openDocument(const std::string& target) = 0;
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

    bool openDocument(const std::string& target) override {
        calls.push_back({"open", target});
        return answer;
    }
    bool startProgram(const std::string& programName) override {
        calls.push_back({"start", programName});
        return answer;
    }
};
