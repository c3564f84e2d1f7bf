#pragma once
// One profession of the random-character generator, and the professions file that holds the
// generator's table of them ("Data/Professions.mo2data" in the program folder).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The associated discipline of a profession without a discipline.
inline constexpr std::string_view NonAdeptDiscipline = "Non-Adept";

struct Profession {
    static constexpr int ListCapacity = 20;
    template <class T> using List = std::array<T, ListCapacity>;

    std::string Name = "New Profession";
    std::string AssociatedDiscipline{NonAdeptDiscipline}; // a discipline's name, or "Non-Adept"
    List<std::string> MandatoryEquipment{};               // item names
    List<std::string> MandatorySkills{};                  // primary skills or skill groups
    List<std::string> SecondarySkills{};
    List<int32_t> MandatoryEquipmentCategory{}; // 0 armors .. 14 animals
    List<int32_t> MandatorySkillCategory{};     // 0 artisan, 1 knowledge, 2 general, 3 group
    List<int32_t> SecondarySkillCategory{};
    int32_t NumMandatoryEq = 0;
    int32_t NumMandatorySkills = 0;
    int32_t NumSecondarySkills = 0;
    double MinimumSilver = 5.0;
    double MaximumSilver = 20.0;
    int32_t UrbanWeight = 1;
    int32_t RuralWeight = 1;
    std::array<std::string, 6> StatOrder{"Dexterity",  "Strength",  "Toughness",
                                         "Perception", "Willpower", "Charisma"};

    bool isNonAdept() const { return AssociatedDiscipline == NonAdeptDiscipline; }
};

inline constexpr int ProfessionCapacity = 100;
using ProfessionTable = std::array<Profession, ProfessionCapacity>;

// "<programFolder>/Data/Professions.mo2data"
std::filesystem::path professionsFilePath(const std::filesystem::path& programFolder);

// Adepts first, then non-adepts, each by name (byte-wise); the exchange sort of every table.
void sortProfessions(ProfessionTable& table, int count);

// The file's bytes for professions 0..count-1 in table order. Names and labels through the field
// encoding; numbers in their shortest form that reads back exactly (5.0 as "5", 7.5 as "7.5").
std::string professionsFileText(const ProfessionTable& table, int count);

// How the professions file was read: the problems it shows, what it notes without a message (an
// end inside a profession, an empty label with more after it, a file there but not readable) and
// what writing it again would change of what it holds. A file read whole, a missing one and an
// empty one change nothing.
struct ProfessionsReading {
    std::string problems;            // shown when the file is read, one line each
    std::string notes;               // told only before the file is written again, one line each
    std::vector<std::string> losses; // "the 2 professions after the first 100", ...
    int completed = 0; // the profession (from 1, in the file's order) the file ends inside; 0 for none
    bool whole() const { return losses.empty() && completed == 0; }
};

// Reads the file's bytes into table from entry 0 on and returns the count. A word where a number
// belongs or a negative count stops the reading before that profession; a file that ends inside
// a profession still adds it, with what the file lacks of it empty (texts empty, numbers 0, a
// list as far as the file goes). More than 100 professions or 20 entries in a list keep the
// first ones. Every problem to show is appended to problems as one line.
int readProfessionsText(std::string_view bytes, ProfessionTable& table, std::string& problems);
int readProfessionsText(std::string_view bytes, ProfessionTable& table, ProfessionsReading& reading);

// Reads the file; its problems give one message naming the file. A missing, empty or unreadable
// file gives none (an unreadable one is noted), nor does an end inside a profession. Returns the
// count (0 for a missing file); `reading`, when given, tells how the file was read.
int loadProfessionsFile(const std::filesystem::path& file, ProfessionTable& table,
                        ProfessionsReading* reading = nullptr);
// The professions file read, with nothing told yet: for a reading on another thread whose
// messages are then given on the thread that takes it.
struct ProfessionsFileRead {
    std::filesystem::path file;
    std::unique_ptr<ProfessionTable> table; // the professions from entry 0 on, the rest as new
    int count = 0;
    ProfessionsReading reading;
    std::vector<std::string> messages; // what loadProfessionsFile would show, in its order
};
// Reads the file as loadProfessionsFile does, without a message; safe on any thread.
ProfessionsFileRead readProfessionsFile(const std::filesystem::path& file);
// Puts a reading of the file into table (wholly replaced) and reading, then shows its messages as
// loadProfessionsFile would have; returns the count.
int takeProfessionsFile(ProfessionsFileRead&& read, ProfessionTable& table, ProfessionsReading& reading);
// The question before a file not read whole is written again: names the file, what the reading
// found and what writing changes. Yes writes it, No leaves it as it is.
std::string professionsRewriteQuestion(const std::filesystem::path& file, const ProfessionsReading& reading);
// Writes professions 0..count-1 through a temporary file in the same folder; a failure gives a
// message with the file and the reason and leaves the old file as it was.
bool saveProfessionsFile(const std::filesystem::path& file, const ProfessionTable& table, int count);
