/*
 * Runs pdftotext through a shell pipe, gathers its whole output, then scans that text with one
 * regex that matches either a page tag or a word element. Matches come in document order, so each
 * word belongs to the page opened last. Every failure is reported through the error text, with the
 * page list left empty.
 */
#include "PdfWords.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace {

// The word as it was written: HTML entities and the fonts' ligatures spelled out.
std::string spelledOut(std::string text) {
    // The ampersand entity comes last so that text is unescaped only once: "&amp;lt;" becomes
    // "&lt;" and not "<".
    static const std::array<std::pair<std::string, std::string>, 10> replacements{{{"&lt;", "<"},
                                                                                   {"&gt;", ">"},
                                                                                   {"&quot;", "\""},
                                                                                   {"&apos;", "'"},
                                                                                   {"&amp;", "&"},
                                                                                   {"\uFB00", "ff"},
                                                                                   {"\uFB01", "fi"},
                                                                                   {"\uFB02", "fl"},
                                                                                   {"\uFB03", "ffi"},
                                                                                   {"\uFB04", "ffl"}}};
    // The search resumes behind the inserted text, so a replacement is not matched again by its
    // own pair.
    for (const auto& [from, to] : replacements)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

} // namespace

PdfWords readPdfWords(const std::filesystem::path& pdf) {
    PdfWords out;
    const std::string tool = AC_PDFTOTEXT;
    if (tool.empty()) {
        out.error = "pdftotext was not found when the tests were configured (package poppler-utils)";
        return out;
    }
    // The tool's error messages go into the same pipe as its output, so the failure text below can
    // quote them.
    const std::string command = "'" + tool + "' -bbox '" + pdf.string() + "' - 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        out.error = "cannot run " + command;
        return out;
    }
    std::string html;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        html.append(buffer.data(), n);
    // The exit status is known only once the pipe is closed, after all output has been read.
    if (pclose(pipe) != 0) {
        out.error = command + " failed: " + html;
        return out;
    }
    static const std::regex element(
        R"re(<page width="([0-9.]+)" height="([0-9.]+)">|<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re");
    for (std::sregex_iterator it(html.begin(), html.end(), element), end; it != end; ++it) {
        const std::smatch& m = *it;
        // Groups 1 and 2 are set for a page tag, groups 3 to 7 for a word, so group 1 tells the
        // two apart.
        if (m[1].matched) {
            out.pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (!out.pages.empty()) {
            out.pages.back().words.push_back(
                {spelledOut(m[7]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
        }
    }
    if (out.pages.empty()) out.error = "no page in " + pdf.string();
    return out;
}
