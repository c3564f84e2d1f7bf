#pragma once
// File and folder names in the messages. A message is Windows-1252 text, but a name is in the
// encoding of the file system: a name that is not plain ASCII is put in between two marker bytes,
// so that the one place that shows a message can decode the name as the system names it and the
// rest of the text as the code page. The readers show a file's control bytes by their codes, so a
// table cannot put a marker into a message.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

inline constexpr char shownPathStart = '\x0E';  // shift out: the name's own encoding begins
inline constexpr char shownPathEnd = '\x0F';    // shift in: the code page again
inline constexpr char shownPathEscape = '\x10'; // the next byte is the name's own

// The name's text for a message: a plain ASCII name as it is, any other wrapped.
std::string shownPath(std::string_view name);
inline std::string shownPath(const std::string& name) {
    return shownPath(std::string_view(name));
}
inline std::string shownPath(const char* name) {
    return shownPath(std::string_view(name));
}
std::string shownPath(const std::filesystem::path& name);
void appendShownPath(std::string& text, std::string_view name);

// Goes through a message in order: each piece of the text, and each name with its own bytes
// (`isName`). A name whose end marker was cut off runs to the end of the text.
void forEachShownPiece(std::string_view text,
                       const std::function<void(std::string_view piece, bool isName)>& take);

// The message with every name's own bytes in place of its wrap (for a console).
std::string withPlainPaths(std::string_view text);
