#pragma once
// File and folder names in the messages. A message is Windows-1252 text, but a name is in the
// encoding of the file system: a name that is not plain ASCII is put in between two marker bytes,
// so that the one place that shows a message can decode the name as the system names it and the
// rest of the text as the code page. The readers show a file's control bytes by their codes, so a
// table cannot put a marker into a message.
//
// A name reaches a message only as a ShownPath, which shownPath alone makes; a std::filesystem::path
// is refused wherever a message is put together or shown, so that no name slips in as code-page text.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

inline constexpr char shownPathStart = '\x0E';  // shift out: the name's own encoding begins
inline constexpr char shownPathEnd = '\x0F';    // shift in: the code page again
inline constexpr char shownPathEscape = '\x10'; // the next byte is the name's own

// A file or folder name made ready for a message.
class ShownPath {
  public:
    friend ShownPath shownPath(std::string_view name);
    friend std::string operator+(std::string text, const ShownPath& name) { return text += name.text_; }
    friend std::string operator+(const ShownPath& name, std::string_view text) {
        return std::string(name.text_).append(text);
    }
    friend std::string& operator+=(std::string& text, const ShownPath& name) { return text += name.text_; }

  private:
    explicit ShownPath(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// The name for a message: a plain ASCII name as it is, any other wrapped. A name held as bytes in
// a std::string goes in as it is.
ShownPath shownPath(std::string_view name);
inline ShownPath shownPath(const std::string& name) {
    return shownPath(std::string_view(name));
}
inline ShownPath shownPath(const char* name) {
    return shownPath(std::string_view(name));
}
inline ShownPath shownPath(const std::filesystem::path& name) {
    return shownPath(std::string_view(name.native()));
}

// A path itself, which would otherwise turn into a std::string unasked: the functions that take a
// message's text refuse it with a deleted overload of this. (No concept: moc reads these headers.)
template <class T>
inline constexpr bool isFilePath = std::is_same_v<std::remove_cvref_t<T>, std::filesystem::path>;
template <class T> using RefusedPath = std::enable_if_t<isFilePath<T>, int>;
template <class P, RefusedPath<P> = 0> std::string& operator+=(std::string& text, const P& path) = delete;

// Goes through a message in order: each piece of the text, and each name with its own bytes
// (`isName`). A name whose end marker was cut off runs to the end of the text.
void forEachShownPiece(std::string_view text,
                       const std::function<void(std::string_view piece, bool isName)>& take);

// The message with every name's own bytes in place of its wrap (for a console).
std::string withPlainPaths(std::string_view text);
