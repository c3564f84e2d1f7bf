// The desktop shell as the programs use it: documents opened through the desktop's opener, whose
// late failure is reported, and programs started so that none stays behind as a defunct process.
#include "DesktopFakes.h"
#include "QtShell.h"
#include "QtTestApp.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QUrl>

#include <algorithm>

namespace {

bool noChildLeft() {
    return childProcesses().empty();
}

TEST(QtShellOpen, TheOpenersAnswerReachesTheCaller) {
    testApp();
    TempDir dir;
    const auto sheet = dir.write("my sheet #1.html", "<HTML></HTML>");
    const struct {
        int exitCode;
        bool failed;
    } cases[] = {{0, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        FakeOpener opener(c.exitCode);
        QtShell desktop;
        int failures = 0;
        EXPECT_TRUE(desktop.openDocument(sheet.string(), [&] { ++failures; }));
        ASSERT_TRUE(processEventsUntil(noChildLeft));
        QCoreApplication::processEvents();
        EXPECT_EQ(failures, c.failed ? 1 : 0);
        EXPECT_EQ(opener.askedFor(), QUrl::fromLocalFile(QString::fromStdString(sheet.string()))
                                         .toString(QUrl::FullyEncoded)
                                         .toStdString());
    }
    // A link goes to the opener as it is, and a caller that asks for no report gets none.
    FakeOpener failing(4);
    QtShell desktop;
    EXPECT_TRUE(desktop.openDocument("https://example.org/a%20b"));
    ASSERT_TRUE(processEventsUntil(noChildLeft));
    QCoreApplication::processEvents();
    EXPECT_EQ(failing.askedFor(), "https://example.org/a%20b");
}

// A folder whose name is no UTF-8 reaches the opener and the started program byte for byte (a name
// turned into text and back would have lost the byte).
TEST(QtShellOpen, AFileInAFolderOfAnyNameIsOpenedByItsOwnBytes) {
    testApp();
    TempDir dir;
    const auto sheet = dir.write("caf\xFF/~Temp.html", "<HTML></HTML>");
    FakeOpener opener(0);
    QtShell desktop;
    EXPECT_TRUE(desktop.openDocument(sheet.string()));
    ASSERT_TRUE(processEventsUntil(noChildLeft));
    EXPECT_EQ(opener.askedFor(), "file://" + dir.path().string() + "/caf%FF/~Temp.html");
}

TEST(QtShellStart, AProgramInAFolderOfAnyNameStartsThereByItsOwnBytes) {
    testApp();
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "caf\xFF";
    // A file this process holds open (as a lock is held) stays this process's own.
    const int opened = ::open("/dev/null", O_RDONLY);
    const int held = ::fcntl(opened, F_DUPFD, 200);
    ::close(opened);
    ASSERT_GE(held, 200);
    const auto program = dir.write("caf\xFF/RankRoll", "#!/bin/sh\npwd > ran-in\n[ -e /proc/$$/fd/" +
                                                          std::to_string(held) + " ] && echo held >> ran-in\n");
    ::chmod(program.c_str(), 0755);
    ASSERT_TRUE(startDetachedProgram(program, folder));
    ASSERT_TRUE(processEventsUntil([&] { return noChildLeft() && std::filesystem::exists(folder / "ran-in"); }));
    EXPECT_EQ(readFileBytes(folder / "ran-in"), folder.string() + "\n");
    ::close(held);
}

TEST(QtShellStart, AStartedProgramThatEndsLeavesNoDefunctProcess) {
    testApp();
    // As under a session that adopts orphaned processes: the started program comes back to this
    // process as its child.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    ASSERT_TRUE(startDetachedProgram("/bin/true", "/"));
    EXPECT_TRUE(processEventsUntil(noChildLeft));
    const auto children = childProcesses();
    EXPECT_TRUE(std::none_of(children.begin(), children.end(), [](const ChildProcess& p) { return p.state == 'Z'; }))
        << "defunct child " << children.front().pid;
    prctl(PR_SET_CHILD_SUBREAPER, 0);

    EXPECT_FALSE(startDetachedProgram("/no/such/program", "/"));
}

} // namespace
