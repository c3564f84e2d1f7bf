#pragma once
// What each program's start does before it reads a file: the group saves that a kill stopped in
// Data and Data/Creatures are completed or undone, and the temporary files that interrupted saves
// of this program set left there (of the tables, the creature files) and of Settings.dat in the
// program folder are removed; no other file is touched. Readers only read.
#include <filesystem>
#include <string>

// Returns what was completed, undone or refused, as the text of one message (empty when there is
// nothing to say), and keeps it for takeRecoveredSaves: the start runs before it can show a box.
std::string recoverSavesBeforeReading(const std::filesystem::path& programFolder);

// The text the last recovery of this program folder kept, once; empty after, and for another folder.
std::string takeRecoveredSaves(const std::filesystem::path& programFolder);
