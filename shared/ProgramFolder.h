#pragma once
// The program folder: the folder of the running program file, which holds its Data folder, its
// settings and the files it writes beside itself. It is kept as the bytes the system gives: a
// name decoded into text and encoded back loses every byte that is no letter of the locale's
// encoding, and the program would then look for its tables, and write its settings, elsewhere.
#include <filesystem>
#include <string>

// Absolute. Found at the first call, which every program makes at its very start, before anything
// could change the working folder; the same folder afterwards.
const std::filesystem::path& programFolder();

// What a start tells of where the program file is.
struct ProgramStart {
    std::filesystem::path runningFile; // the system's own link to it; empty where there is none
    std::string firstArgument;         // the program's name as it was started
    std::filesystem::path workingFolder;
    std::string searchPath; // the PATH variable, for a name started without a folder
};

// The system's link first; without it, the first argument taken against the working folder, or
// looked up on the search path when it names no folder; without either, the working folder.
// Symbolic links are followed, so that a program started through one finds its own folder.
std::filesystem::path programFolderOf(const ProgramStart& start);
