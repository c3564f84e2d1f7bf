/*
 * Runs the test program a second time from a folder of the test's choosing and collects the
 * messages its start showed. The parent links or copies its own executable there and names the
 * start and a result file in two environment variables. In the child, a global test environment
 * finds these variables, runs the registered start before any test, writes the messages to the
 * file and exits. The parent waits, splits the file into messages and removes it. Starts must be
 * registered during static initialisation, as the child looks them up before its tests begin.
 */
#include "StartedElsewhere.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* startVariable = "AC_ELSEWHERE_START";
constexpr const char* resultVariable = "AC_ELSEWHERE_RESULT";
constexpr char separator = '\0';

// The map is made at the first call, so starts registered from other source files during static
// initialisation find it ready, whatever order those files are initialised in.
std::map<std::string, ElsewhereStart>& starts() {
    static std::map<std::string, ElsewhereStart> registered;
    return registered;
}

// In the run started elsewhere: before any test, the start asked for, its messages written to the
// result file, and the end of the process (the windows are left as the program leaves them).
class StartInsteadOfTests final : public ::testing::Environment {
  public:
    void SetUp() override {
        const char* name = std::getenv(startVariable);
        const char* result = std::getenv(resultVariable);
        // An ordinary test run has neither variable and goes on to its tests.
        if (!name || !result) return;
        const auto found = starts().find(name);
        if (found == starts().end()) {
            std::fprintf(stderr, "no start named %s\n", name);
            std::_Exit(2);
        }
        const std::vector<std::string> messages = found->second();
        std::ofstream out(result, std::ios::binary);
        // Each message is followed by a zero byte, so messages may hold line breaks and empty ones
        // survive.
        for (const std::string& message : messages)
            out << message << separator;
        // Closed before its state is tested, so a failure to write out the last buffered bytes
        // also gives exit code 3.
        out.close();
        // _Exit flushes no C streams, so what they still hold is written out here.
        std::fflush(nullptr);
        std::_Exit(out ? 0 : 3);
    }
};

// Runs before main, so the environment is in place when the tests start; googletest takes
// ownership of the object and deletes it.
const bool installed = [] {
    ::testing::AddGlobalTestEnvironment(new StartInsteadOfTests);
    return true;
}();

void placeProgram(const fs::path& folder) {
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::error_code error;
    // A hard link, not a symbolic one: /proc/self/exe resolves symbolic links, and the child would
    // then find itself in the original folder. Hard links cannot cross file systems, hence the
    // copy, which throws if it fails too.
    fs::create_hard_link(self, folder / self.filename(), error);
    if (error) fs::copy_file(self, folder / self.filename());
}

std::vector<std::string> splitMessages(const std::string& bytes) {
    std::vector<std::string> messages;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find(separator, at);
        // Bytes after the last separator are dropped: "a", zero, zero, "b" gives "a" and an empty
        // message.
        if (end == std::string::npos) break;
        messages.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return messages;
}

} // namespace

const std::vector<std::string>& awkwardFolderNames() {
    static const std::vector<std::string> names = [] {
        std::string longName;
        // The text is 11 characters long, so the loop stops at 220; the cut to 209 leaves 19 whole
        // repeats ending in a blank, and the x makes 210.
        while (longName.size() < 210)
            longName += "Ashen Moor ";
        longName.resize(209);
        longName += 'x'; // no blank at the end
        return std::vector<std::string>{"caf\xFF", "\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0", longName};
    }();
    return names;
}

bool registerElsewhereStart(const std::string& name, ElsewhereStart start) {
    static_cast<void>(installed);
    // A name already taken keeps its first start, and the result is false.
    return starts().emplace(name, std::move(start)).second;
}

StartedElsewhere startElsewhere(const fs::path& root, const std::string& folderName, const std::string& start,
                                const std::function<void(const fs::path&)>& fill, From from) {
    StartedElsewhere run;
    run.programFolder = fs::absolute(root) / folderName;
    run.workingFolder = from == From::ItsOwnFolder ? run.programFolder : fs::absolute(root) / "work";
    fs::create_directories(run.programFolder);
    fs::create_directories(run.workingFolder);
    placeProgram(run.programFolder);
    if (fill) fill(run.programFolder);
    // Absolute, since the child writes it from another working folder. It lies directly under
    // root, so it must be removed before the caller lists what the start left there.
    const fs::path result = fs::absolute(root) / "messages";

    const std::string startSetting = std::string(startVariable) + "=" + start;
    const std::string resultSetting = std::string(resultVariable) + "=" + result.string();
    std::vector<char*> environment;
    // The vector only borrows these pointers; the two setting strings must live until posix_spawn
    // has returned.
    for (char** v = environ; *v; ++v)
        environment.push_back(*v);
    environment.push_back(const_cast<char*>(startSetting.c_str()));
    environment.push_back(const_cast<char*>(resultSetting.c_str()));
    environment.push_back(nullptr);

    // Started by its full name, as from a desktop's menu, or as typed in its own folder.
    const std::string fileName = fs::read_symlink("/proc/self/exe").filename().string();
    const std::string program = (run.programFolder / fileName).string();
    std::string typed = from == From::ItsOwnFolder ? "./" + fileName : program;
    char* arguments[] = {typed.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, run.workingFolder.c_str());
    // The test program's own report of that run says nothing the messages do not.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // The file to run is given by its absolute path, so the change of folder does not affect it;
    // only the first argument shows the child how it was typed. The parent's own test options are
    // not passed on.
    const int failure =
        posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) return run;
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (run.ran) run.messages = splitMessages(readFileBytes(result));
    fs::remove(result);
    return run;
}

std::vector<std::string> entriesBelow(const fs::path& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path().lexically_relative(folder).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<std::string> leftOutsideItsFolder(const fs::path& root, const StartedElsewhere& run) {
    std::vector<std::string> left;
    for (const std::string& entry : entriesBelow(root)) {
        const fs::path path = fs::absolute(root) / entry;
        // Compares whole path components, so for a program folder /t/caf the entry /t/caf/Data is
        // inside, but /t/cafe is not. Reaching folderEnd means that the path is the program folder
        // or lies below it. The working folder itself is expected, while anything in it is
        // reported.
        const auto [folderEnd, pathAt] =
            std::mismatch(run.programFolder.begin(), run.programFolder.end(), path.begin(), path.end());
        if (folderEnd == run.programFolder.end() || path == run.workingFolder) continue;
        left.push_back(entry);
    }
    return left;
}

void startInAwkwardFolders(const std::string& start, const std::vector<std::string>& tablesLeftOut,
                           const std::function<void(const StartedElsewhere& run, bool withData)>& check) {
    struct Case {
        bool withData;
        From from;
    };
    for (const std::string& name : awkwardFolderNames()) {
        for (const Case c : {Case{true, From::AnotherFolder}, Case{false, From::AnotherFolder},
                             Case{true, From::ItsOwnFolder}}) {
            // PrintToString escapes bytes that are not printable, which keeps the trace readable
            // for the awkward names.
            SCOPED_TRACE(testing::PrintToString(name) + (c.withData ? " with Data" : " without Data") +
                         (c.from == From::ItsOwnFolder ? ", started in its own folder" : ""));
            // A new root for each case, so nothing left by one run can be counted against the
            // next.
            TempDir root;
            const auto fill = [&](const fs::path& folder) {
                if (!c.withData) return;
                fs::copy(AC_SAMPLE_DATA, folder / "Data", fs::copy_options::recursive);
                for (const std::string& table : tablesLeftOut)
                    fs::remove(folder / "Data" / table);
            };
            const StartedElsewhere run = startElsewhere(root.path(), name, start, fill, c.from);
            // Leaves this function at the first run that failed, so the remaining cases are not
            // tried and check never gets a run without messages.
            ASSERT_TRUE(run.ran);
            EXPECT_EQ(leftOutsideItsFolder(root.path(), run), std::vector<std::string>{});
            check(run, c.withData);
        }
    }
}
