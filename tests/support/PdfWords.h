#pragma once
// A printed PDF read back word by word with poppler's pdftotext -bbox: each page's size and the
// box of every word on it, in points from the page's top left corner.
#include <filesystem>
#include <string>
#include <vector>

struct PdfWord {
    std::string text; // UTF-8
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double height() const { return yMax - yMin; }
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

struct PdfWords {
    std::vector<PdfPage> pages;
    std::string error; // why the file could not be read; empty when it was
};

PdfWords readPdfWords(const std::filesystem::path& pdf);
