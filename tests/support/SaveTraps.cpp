/*
 * Plants obstacles in a save's way, makes saves fail or stop halfway, and reads back what they
 * left in the folder. The traps are planted before the save and checked after it by reading the
 * disk again. Injected write failures are one process-wide setting, put in place by a constructor
 * and cleared by the destructor, so such scopes must not overlap. The folder listings give an
 * empty or partial result on an error instead of throwing.
 */
#include "SaveTraps.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ReplaceFile.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* const oldTemporaryEnds[] = {".tmp~", ".tmp", ".saving"};

void writeBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the next step looks at it.
    std::ofstream(file, std::ios::binary) << bytes;
}

// The names in a folder that begin and end so, sorted.
std::vector<std::string> namesIn(const fs::path& folder, std::string_view start, std::string_view end) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), last; !error && it != last; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(start) && name.ends_with(end)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

PlantedTraps::PlantedTraps(const fs::path& target, Trap kind) {
    for (const char* end : oldTemporaryEnds) {
        fs::path name = target;
        name += end;
        fs::path bait;
        if (kind == Trap::Link) {
            // Each link gets a bait of its own, such as bait.tmp.txt beside the target, so a write
            // through one link shows up under that link's name.
            bait = target.parent_path() / ("bait" + std::string(end) + ".txt");
            writeBytes(bait, "bait");
            fs::create_symlink(bait, name);
        } else {
            writeBytes(name, "trap");
        }
        planted_.push_back({name, bait});
    }
}

void PlantedTraps::expectUntouched() const {
    for (const Planted& p : planted_) {
        if (p.bait.empty()) {
            // symlink_status does not follow links, so a link put in place of the plain file fails
            // here even if it leads to the same bytes.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p.name))) << p.name;
            EXPECT_EQ(readFileBytes(p.name), "trap") << p.name;
        } else {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(p.name))) << p.name;
            std::error_code error;
            EXPECT_EQ(fs::read_symlink(p.name, error), p.bait) << p.name;
            EXPECT_EQ(readFileBytes(p.bait), "bait") << p.bait;
        }
    }
}

std::vector<std::string> savingFilesIn(const fs::path& folder) {
    return namesIn(folder, ".", ".saving");
}

FailingWrites::FailingWrites(const std::string& fileName, std::size_t after, int error) {
    injectWriteFailure(InjectedWriteFailure{fileName, after, error});
}

FailingWrites::~FailingWrites() {
    injectWriteFailure(std::nullopt);
}

UnwritableFolder::UnwritableFolder(const fs::path& folder, const std::string& fileName) : folder_(folder) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root passes the permission check, so the refusal is injected instead: EACCES after 0 bytes,
    // for this file name only.
    if (::geteuid() == 0) asRoot_.emplace(fileName, 0, EACCES);
}

UnwritableFolder::~UnwritableFolder() {
    fs::permissions(folder_, fs::perms::owner_all); // so that the test's folder can go
}

bool stoppedAtSeam(std::size_t stop, const std::function<void()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::size_t reached = 0;
        // The hook is set in the child alone, so the parent's saves keep running through. With
        // stop 2, the first seam raises reached to 1 and goes on, and the second ends the child
        // with status 0; a save that finishes first ends it with 1.
        injectGroupSaveSeam([&] {
            if (++reached == stop) ::_exit(0); // no clean-up of any kind, as after a kill
        });
        save();
        ::_exit(1);
    }
    int status = 0;
    EXPECT_NE(child, -1);
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> journalsIn(const fs::path& folder) {
    return namesIn(folder, ".groupsave.", ".journal");
}

std::map<std::string, std::string> visibleFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // is_regular_file follows links, so a link to a plain file is listed with the bytes of its
        // target.
        if (!name.starts_with('.') && it->is_regular_file()) files[name] = readFileBytes(it->path());
    }
    return files;
}
