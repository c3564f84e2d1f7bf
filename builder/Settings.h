#pragma once
// The character builder's settings file (Settings.dat beside the program): the options and the
// five recent character files, in the shared token format. Plain C++: the main window reads it at
// its first activation and writes it when it closes.
#include "Options.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The recent character files, slot 0 the newest; an empty text is a free slot and the used paths
// are always the first ones.
struct RecentFiles {
    static constexpr int Count = 5;
    std::array<std::string, Count> paths{};

    // Moves the name to slot 0, or inserts it there and drops slot 4; the empty name does nothing.
    void add(const std::string& name);
    void clear() { paths = {}; }
    bool operator==(const RecentFiles&) const = default;
};

// Whether a recent path reads back from the settings file byte for byte: no TAB, line break, "|"
// or 0xB7 byte inside and no blank at either end. Other paths are left out of the file.
bool recentPathKeepable(const std::string& path);

// The second-discipline settings as the file gave them (found: the keyword was read).
struct SecondDisciplineSettings {
    bool found = false;
    int circle = 5;
    std::string firstRankCost = "Second Edition";
    std::string nextRankCost = "Second Edition";
};

// The whole file as written, line feeds only, from the options and the recent files.
std::string settingsFileText(const OptionsFormFields& options, const RecentFiles& recent);

// Reads the file's text. The flag options are cleared first (each keyword present sets its own);
// the number and text options keep what they held unless the file gives a usable value; "Old
// File" paths are added to recent in file order, so the last one read is the newest. A value that
// is no whole number or does not fit its option is passed over. CR LF and LF read alike, a 0x1A
// byte ends the text.
void readSettingsText(std::string_view text, OptionsFormFields& options, RecentFiles& recent,
                      SecondDisciplineSettings& secondDiscipline);

// The file in the program folder.
std::filesystem::path settingsFilePath(const std::filesystem::path& programFolder);

// Writes the bytes through a temporary file beside the target that is renamed over it. Returns
// the reason of a failure, empty on success; the target is unchanged after a failure.
std::string writeSettingsFile(const std::filesystem::path& file, const std::string& bytes);
// The most of a settings file that is read: the program writes its options and five recent paths
// of at most 4096 bytes each, some 21 KB, so a larger file is none it wrote.
inline constexpr std::size_t settingsFileLimit = 1024 * 1024;
// Reads the file's bytes; false when they are not read. problem is then empty for a missing file
// (a first start) and otherwise the message that names the file and says why: a file in the way
// that is not read whole (no regular file, larger than the limit, unreadable) is kept as it is.
bool readSettingsFile(const std::filesystem::path& file, std::string& bytes, std::string& problem);
