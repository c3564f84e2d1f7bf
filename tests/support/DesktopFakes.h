#pragma once
// Stand-ins for what the desktop provides, for the tests of starting programs and opening
// documents: a document opener that answers with a chosen exit code, and the child processes of
// the test program as the system lists them.
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

// An "xdg-open" first on the search path while the object lives: it writes what it was asked to
// open into a file and ends with the given exit code.
class FakeOpener {
  public:
    explicit FakeOpener(int exitCode);
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // What the opener was given; empty before it has run.
    std::string askedFor() const;

  private:
    TempDir dir_;
    std::string oldPath_;
};

struct ChildProcess {
    int pid = 0;
    char state = '?'; // 'Z' for a defunct process
};
// The processes whose parent is this one.
std::vector<ChildProcess> childProcesses();
