// Arbitrary bytes to the step-to-dice viewer's table reader. The table file lies in a memory
// folder and the viewer's table is new for every input.
//
// First byte: bit 0 leaves the file out, bit 1 makes it a folder; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "FuzzSupport.h"
#include "Rankrolllookup.h"

namespace fs = std::filesystem;

namespace {

using fuzz::check;

const fs::path& folder() {
    static const fs::path path = fuzz::memoryFolder("viewer");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    rankroll::Lookup table(folder());
    const fs::path file = table.tableFile();
    std::error_code error;
    fs::remove_all(folder() / "Data", error);
    fs::create_directories(file.parent_path());
    if (flags & 2) {
        fs::create_directories(file);
    } else if (!(flags & 1)) {
        fuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    }
    const std::string problem = table.LoadStepToDice();
    check(table.DiceTexts[0].empty());
    check(problem.empty() || problem.find(file.string()) != std::string::npos);
    for (int step = -5; step <= rankroll::Lookup::MaxStep + 5; ++step)
        (void)table.diceText(step);
    return 0;
}
