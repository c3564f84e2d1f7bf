#pragma once
// Replacing several table files at once, so that a save never leaves some tables new and some old.
#include <filesystem>
#include <string>

#include "Lookup.h"

// Writes each file's bytes to "<table>.mo2data.tmp" in the folder (created when missing) and, only
// when every one was written, renames them over the tables. Returns an empty text on success, else
// the message for the user: the file and the reason, and, should a rename fail half-way, which
// tables were replaced and which were kept. The temporary files are removed after a failure.
std::string commitTableFiles(const std::filesystem::path& folder, const Lookup::TableFiles& files);
