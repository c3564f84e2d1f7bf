// Arbitrary bytes as the journal of a killed group save in a folder beside another one: recovery
// must never touch a file outside its folder, follow a link out of it (a file's or a folder's, with
// a new version planted where it leads), or install anything but the new file that a save wrote. A field "$S1"/"$H1" stands for the size/checksum of the waiting new
// version of One.mo2data, "$S2"/"$H2" for those of Gone.mo2data, so that inputs reach the renames.
#include "FuzzSupport.h"
#include "ContentSum.h"
#include "GroupSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

using fuzz::check;

std::string sizeOf(std::string_view bytes) {
    return std::to_string(bytes.size());
}

std::string sumOf(std::string_view bytes) {
    ContentSum sum;
    sum.add(bytes);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum.value()));
    return text;
}

constexpr std::string_view oldOne = "old One";
constexpr std::string_view newOne = "new One";
constexpr std::string_view stale = "stale Gone";
constexpr std::string_view outside = "the user's own";

// The journal with its stand-in fields replaced.
std::string journalOf(std::string_view input) {
    std::string journal;
    while (!input.empty()) {
        const std::size_t end = input.find('\0');
        const std::string_view field = input.substr(0, end);
        if (field == "$S1")
            journal += sizeOf(newOne);
        else if (field == "$H1")
            journal += sumOf(newOne);
        else if (field == "$S2")
            journal += sizeOf(stale);
        else if (field == "$H2")
            journal += sumOf(stale);
        else
            journal += field;
        if (end == std::string_view::npos) break;
        journal += '\0';
        input.remove_prefix(end + 1);
    }
    return journal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path base = fuzz::memoryFolder("journal");
    const fs::path folder = base / "Data";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directory(folder);
    fuzz::writeFile(base / "Outside.txt", outside);
    fuzz::writeFile(folder / "One.mo2data", oldOne);
    fuzz::writeFile(folder / ".One.mo2data.AbCdEf.saving", newOne);
    fuzz::writeFile(folder / "Gone.mo2data", stale);
    fs::create_symlink("../Outside.txt", folder / "Link.mo2data", ignored);
    // The user's own folder, reached through a folder link, with a version of its file planted.
    const fs::path home = base / "Home";
    fs::create_directory(home, ignored);
    fuzz::writeFile(home / "Outside.txt", outside);
    fuzz::writeFile(home / ".Outside.txt.AbCdEf.saving", newOne);
    fs::create_symlink("../Home", folder / "extras", ignored);
    fuzz::writeFile(folder / ".groupsave.Fuzz00.journal",
                    journalOf(std::string_view(reinterpret_cast<const char*>(data), size)));

    recoverGroupSaves(folder);

    // Nothing outside the folder changed, and the link still leads there.
    check(fuzz::readFile(base / "Outside.txt") == std::string(outside));
    std::size_t entries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, ignored)) {
        (void)entry;
        ++entries;
    }
    check(entries == 3);
    check(fs::is_symlink(folder / "Link.mo2data"));
    check(fs::is_symlink(folder / "extras"));
    check(fuzz::readFile(home / "Outside.txt") == std::string(outside));
    check(fuzz::readFile(home / ".Outside.txt.AbCdEf.saving") == std::string(newOne));
    // The table is the old one or the new one the save wrote, never anything else.
    const std::optional<std::string> one = fuzz::readFile(folder / "One.mo2data");
    check(one == std::string(oldOne) || one == std::string(newOne));
    return 0;
}
