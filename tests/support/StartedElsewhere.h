#pragma once
// A program's start as a user may make it: from a program folder with an awkward name, and from
// another working folder or its own. The test program is put into that folder (linked, or copied
// where it cannot be linked) and started again there; instead of its tests, that run makes the
// start registered under the name asked for and hands back every message the start showed.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A name with a byte that is no part of any UTF-8 text, a UTF-8 name beyond ASCII, and a name of
// 210 characters.
const std::vector<std::string>& awkwardFolderNames();

// Makes a program's start in the run started so and gives the messages it showed, in order.
using ElsewhereStart = std::function<std::vector<std::string>()>;

// Registers a start under its name; at static initialisation (`static const bool x = ...`).
bool registerElsewhereStart(const std::string& name, ElsewhereStart start);

// The working folder of the start: beside the program folder, or the program folder itself.
enum class From { AnotherFolder, ItsOwnFolder };

struct StartedElsewhere {
    std::filesystem::path programFolder; // root / folder name, absolute
    std::filesystem::path workingFolder; // root / "work", empty before the start; or programFolder
    std::vector<std::string> messages;
    bool ran = false; // the start ran to its end and handed its messages back
};

// Puts the test program into root / folderName, lets `fill` add the files the start is to find,
// runs the registered start there from the working folder `from` names, and waits for it.
StartedElsewhere startElsewhere(const std::filesystem::path& root, const std::string& folderName,
                                const std::string& start,
                                const std::function<void(const std::filesystem::path&)>& fill,
                                From from = From::AnotherFolder);

// Every file and folder below the folder, by its path relative to it, sorted.
std::vector<std::string> entriesBelow(const std::filesystem::path& folder);

// What the start left outside its program folder: the working folder's entries, and anything
// else beside the two folders, by their paths relative to the root.
std::vector<std::string> leftOutsideItsFolder(const std::filesystem::path& root, const StartedElsewhere& run);

// The start in a folder of each awkward name, from another folder with a copy of the sample Data
// folder less the tables named (file names in it) and without a Data folder, and from its own
// folder with that copy: each run is checked to have ended and to have left nothing outside its
// folder, and is handed to `check`, under a trace that names the case.
void startInAwkwardFolders(const std::string& start, const std::vector<std::string>& tablesLeftOut,
                           const std::function<void(const StartedElsewhere& run, bool withData)>& check);
