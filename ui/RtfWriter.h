#pragma once
// A small writer of rich-text files: one font, paragraphs with left tab stops, runs in bold,
// italic, underline and a size of their own. Plain C++; the rich-text box hands it what it holds.
#include <string>
#include <vector>

struct RtfRun {
    std::u32string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double pointSize = 0; // 0: the document's size
};

struct RtfParagraph {
    std::vector<double> tabs; // in points, ascending
    std::vector<RtfRun> runs;
};

struct RtfDocument {
    std::string fontFamily = "Arial"; // Windows-1252 bytes
    double pointSize = 10;
    std::vector<RtfParagraph> paragraphs;
};

// The whole file. Characters of the Western code page are written as its bytes, others as
// Unicode escapes with '?' for readers that know none.
std::string writeRtf(const RtfDocument& document);

// Writes to a temporary file beside the target and renames it over; returns the reason of a
// failure, empty on success.
std::string saveRtf(const RtfDocument& document, const std::string& fileName);
