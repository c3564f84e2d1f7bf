#pragma once
// The character file (*.mo2): one character as white-space separated tokens in the field encoding,
// section by section. The writer always writes the current layout (version 1.5023); the reader
// takes every older layout, renames entries whose names changed, rebuilds every rule entry from
// the rule tables and collects its warnings into one text for the caller.
//
// Fatal load errors are shown through dialogs() and make the reader return false; the character
// it filled is then to be discarded. Questions (importing a custom skill) also go through
// dialogs(). The reader only ever fills the character it is given: load into a fresh one and
// install it only on success (loadCharacter does both).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Character;
class Lookup;
struct FileStamp;

// The layout the writer writes.
inline constexpr double characterFileVersion = 1.5023;

// The largest file the reader takes: sixteen times a character whose every list is full on a rule
// set whose every table is full (some 62 KB). A larger file is refused before it is read.
inline constexpr std::uintmax_t characterFileLimit = std::uintmax_t{1} << 20;

// Whether the path names a regular file with a picture extension (jpg, jpeg, bmp, png, gif, ico,
// emf, wmf, tif, tiff; any case): the only portraits that are copied or kept on loading.
bool isPictureFile(const std::string& path);
// Why the path is no portrait, to follow it in a message: "does not exist", what it is when it is
// no regular file ("is a FIFO, not a regular file"), "is not a picture file"; empty for a picture.
std::string notPictureReason(const std::string& path);

// The whole file as the writer writes it, for a portrait path already settled (empty: "None").
std::string characterFileText(const Character& character, const Lookup& lookup,
                              const std::string& portraitPath);

// Writes the character to fileName through a temporary file in the same folder that is renamed
// over the target, so that a failed save never leaves a half-written file. The portrait is
// copied beside the file first (its own extension, the character file's base name) and
// PortraitFile then names the copy; a failed copy is reported and the save goes on with the
// portrait where it was. Returns false, after a message naming the file, when the file could not
// be written or would be larger than the reader takes (characterFileLimit; then nothing is
// copied); the target is then unchanged. On success, written (when given) gets the stamp of the
// bytes written.
bool saveCharacterFile(Character& character, const std::filesystem::path& fileName, const Lookup& lookup,
                       FileStamp* written = nullptr);

// Reads fileName into character, which must be freshly constructed and reached by no other thread
// while it is read (its lists are filled without the lock that shared reading needs). Appends
// warning lines to warnings (never clears it). Returns false after a fatal error whose message was
// shown. May append custom skills to the lookup's skill tables when the user agrees; such imports
// stay.
bool loadCharacterFile(Character& character, const std::filesystem::path& fileName, std::string& warnings,
                       Lookup& lookup);

// The same over the bytes of a file already in memory.
bool loadCharacterBytes(Character& character, std::string_view bytes, std::string& warnings, Lookup& lookup);

// Loads into a fresh character; null (after the messages) when the load failed.
std::unique_ptr<Character> loadCharacter(const std::filesystem::path& fileName, std::string& warnings,
                                         Lookup& lookup);

// Called after the reader has imported a custom skill into the skill tables and rewritten them,
// so that the main window refills its skill tree. Empty by default.
void setSkillTablesChangedHandler(std::function<void()> handler);
