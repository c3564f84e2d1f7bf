#pragma once
// Where the listings write their text: paragraphs with tab stops and a few character styles.
// Plain C++, so that the listings are built and tested without a window; the listing window's
// rich-text box implements the sink, tests use RecordingRichText.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Functions.h"

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int sizeDelta = 0; // points added to the box's font size
    bool operator==(const TextStyle&) const = default;
};

// The tab stops that the next paragraphs take: up to nine, each set by its index, in points.
struct TabStops {
    static constexpr int Capacity = 9;
    std::array<double, Capacity> positions{};
    int count = 0;
    bool operator==(const TabStops&) const = default;

    // Setting a stop beyond the count makes the count reach it; an index outside 0..8 is ignored.
    void set(int index, double points) {
        if (index < 0 || index >= Capacity) return;
        positions[static_cast<std::size_t>(index)] = points;
        count = std::max(count, index + 1);
    }
    // Stops beyond a lowered count are dropped; stops added by a raised count sit at 0 until set.
    void setCount(int n) {
        n = std::clamp(n, 0, Capacity);
        std::fill(positions.begin() + n, positions.end(), 0.0);
        count = n;
    }
    // The stops a paragraph honours: the set ones above 0, in ascending order.
    std::vector<double> effective() const {
        std::vector<double> out;
        for (const double position : used(positions, count))
            if (position > 0) out.push_back(position);
        std::sort(out.begin(), out.end());
        return out;
    }
};

class RichTextSink {
  public:
    virtual ~RichTextSink() = default;
    // Empties the text; the tab stops start again with none.
    virtual void clear() = 0;
    virtual void setWordWrap(bool on) = 0;
    virtual void setTabStop(int index, double points) = 0;
    virtual void setTabCount(int count) = 0;
    // Appends one paragraph at the end; a line feed inside the text starts a further paragraph.
    // The paragraphs take the tab stops set last.
    virtual void appendLine(const std::string& text, const TextStyle& style = {}) = 0;
    // Brackets a whole fill, so that a shown sink lays its text out once, at the end.
    virtual void beginFill() {}
    virtual void endFill() {}
};

// Holds a fill open for its lifetime.
class SinkFill {
  public:
    explicit SinkFill(RichTextSink& sink) : sink_(sink) { sink_.beginFill(); }
    ~SinkFill() { sink_.endFill(); }
    SinkFill(const SinkFill&) = delete;
    SinkFill& operator=(const SinkFill&) = delete;

  private:
    RichTextSink& sink_;
};

// A sink that keeps what was written, for tests and for code that wants the text itself.
class RecordingRichText final : public RichTextSink {
  public:
    struct Paragraph {
        std::string text;
        std::vector<double> tabs;
        TextStyle style;
    };
    std::vector<Paragraph> paragraphs;
    bool wordWrap = true;
    TabStops stops;

    void clear() override {
        paragraphs.clear();
        stops = {};
    }
    void setWordWrap(bool on) override { wordWrap = on; }
    void setTabStop(int index, double points) override { stops.set(index, points); }
    void setTabCount(int count) override { stops.setCount(count); }
    void appendLine(const std::string& text, const TextStyle& style = {}) override {
        std::size_t start = 0;
        for (;;) {
            std::size_t end = text.find('\n', start);
            paragraphs.push_back(
                {text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                 stops.effective(), style});
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    // The paragraphs joined by line feeds.
    std::string text() const {
        std::string out;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            if (i) out += '\n';
            out += paragraphs[i].text;
        }
        return out;
    }
};
