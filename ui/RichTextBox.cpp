#include "RichTextBox.h"

#include "ReplaceFile.h"
#include "Text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QScreen>
#include <QTextFrame>
#include <QIODevice>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPageRanges>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <functional>
#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Kept on blocks and runs so that the box can save exactly what the listing asked for.
constexpr int TabPointsProperty = QTextFormat::UserProperty + 1;
constexpr int SizeDeltaProperty = QTextFormat::UserProperty + 2;
// The stops as laid out for the font in use, in points.
constexpr int FittedPointsProperty = QTextFormat::UserProperty + 3;
// A line made on paper to continue a row too wide for it.
constexpr int ContinuedProperty = QTextFormat::UserProperty + 4;

std::u32string toU32(const QString& text) {
    std::u32string out;
    for (char32_t ch : text.toUcs4())
        out.push_back(ch);
    return out;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false); // pasted text takes the box's formats, so that the file can say them
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

RichTextBox::~RichTextBox() = default;

double RichTextBox::pointsToPixels(double points) const {
    return points * logicalDpiX() / 72.0;
}
double RichTextBox::pixelsToPoints(double pixels) const {
    return pixels * 72.0 / logicalDpiX();
}

double RichTextBox::boxPointSize() const {
    QFont f = font();
    if (f.pointSizeF() > 0) return f.pointSizeF();
    return f.pixelSize() * 72.0 / logicalDpiY();
}

void RichTextBox::clear() {
    // The document's clear drops its undo steps: an open fill's edit is closed round it.
    if (fillDepth_ > 0) fill_.endEditBlock();
    QTextEdit::clear();
    stops_ = {};
    group_.clear();
    fresh_ = true;
    fillStart_ = 0;
    fitOnWrite_ = true;
    if (fillDepth_ > 0) {
        fill_ = QTextCursor(document());
        fill_.beginEditBlock();
        // Emptied again inside the edit, so that the fill's change spans the whole document: the
        // box then lays it out as it does a text set at once, the part in view first.
        document()->clear();
    }
}

void RichTextBox::beginFill() {
    if (fillDepth_++ > 0) return;
    fillStart_ = document()->blockCount() - 1;
    fitOnWrite_ = fresh_ && document()->isEmpty();
    fill_ = QTextCursor(document());
    fill_.beginEditBlock();
}

void RichTextBox::endFill() {
    if (fillDepth_ == 0 || --fillDepth_ > 0) return;
    writeGroup();
    if (!fitOnWrite_) fitStops(fillStart_); // part of the fill's edit
    fillMeasure_.reset();
    fill_.endEditBlock();
    fill_ = QTextCursor();
}

void RichTextBox::setWordWrap(bool on) {
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void RichTextBox::setTabStop(int index, double points) {
    stops_.set(index, points);
}

void RichTextBox::setTabCount(int count) {
    stops_.setCount(count);
}

void RichTextBox::appendLine(const std::string& text, const TextStyle& style) {
    SinkFill edit(*this);
    if (!group_.empty() && !(stops_ == groupStops_)) {
        std::vector<double> listed = stops_.effective();
        if (listed != groupListed_) writeGroup();
        groupListed_ = std::move(listed);
    } else if (group_.empty()) {
        groupListed_ = stops_.effective();
    }
    groupStops_ = stops_;
    if (!group_.empty() && group_.back().style == style)
        group_.back().text += u'\n';
    else
        group_.push_back({style, {}});
    group_.back().text += toQString(text);
}

namespace {

// The font a block's text is set in: its own format over the document's font.
QFont fontOf(const QTextBlock& block, const QFont& base) {
    QTextCharFormat chars = block.charFormat();
    if (auto it = block.begin(); !it.atEnd()) chars = it.fragment().charFormat();
    return chars.font().resolve(base);
}

std::vector<double> pointsOf(const QTextBlock& block, int property) {
    std::vector<double> out;
    for (const QVariant& v : block.blockFormat().property(property).toList())
        out.push_back(v.toDouble());
    return out;
}

// Stops in points as a block's tab positions, in the units of its document.
QList<QTextOption::Tab> tabsAt(const std::vector<double>& points, const std::function<double(double)>& pointsToUnits) {
    QList<QTextOption::Tab> tabs;
    for (double p : points)
        tabs.append(QTextOption::Tab(pointsToUnits(p), QTextOption::LeftTab));
    return tabs;
}

// Stops in points as a block property keeps them.
QVariantList pointsList(const std::vector<double>& points) {
    QVariantList out;
    for (double p : points)
        out.append(p);
    return out;
}

bool sameStops(const QTextBlock& a, const QTextBlock& b) {
    return a.blockFormat().property(TabPointsProperty) == b.blockFormat().property(TabPointsProperty);
}

// On screen a row is never wrapped: its later columns would start the next line under its first
// ones. On paper rows are broken by the printing itself (a line kept whole past the paper's edge
// would upset the page), so `wholeRows` is off there.
void setStops(QTextDocument& doc, const QTextBlock& block, const std::vector<double>& points,
              const std::function<double(double)>& pointsToUnits, bool wholeRows) {
    QTextBlockFormat format = block.blockFormat();
    const QList<QTextOption::Tab> tabs = tabsAt(points, pointsToUnits);
    const QVariantList fitted = pointsList(points);
    const bool tabbed = wholeRows && block.text().contains('\t');
    if (format.tabPositions() == tabs && format.property(FittedPointsProperty) == QVariant(fitted) &&
        format.nonBreakableLines() == tabbed)
        return;
    format.setTabPositions(tabs);
    format.setProperty(FittedPointsProperty, fitted);
    format.setNonBreakableLines(tabbed);
    QTextCursor cursor(&doc);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
}

// Past the last stop, a tab goes to the next multiple of Qt's default tab distance (80 pixels on
// the screen); on paper a row that goes past its stops gets stops of its own at such multiples.
constexpr double DefaultTabPoints = 60;

// Where each tab of a line lands (the stop, stops.size() past the last one, and the position)
// and where each of its texts ends, in points.
struct TabWalk {
    std::vector<std::size_t> stops;  // one per tab
    std::vector<double> landings;    // one per tab
    std::vector<double> segmentEnds; // one per text: before the first tab, then after each
};

// `width` gives a segment's width in points. Past the last stop a tab lands on the first multiple
// of the default distance that leaves `room` after the text before it.
template <class Width>
TabWalk walkTabsWith(const QStringList& segments, const std::vector<double>& stops, Width width,
                     double room = 0) {
    TabWalk walk;
    double x = 0;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            std::size_t stop = 0;
            while (stop < stops.size() && stops[stop] <= x)
                ++stop;
            x = stop < stops.size() ? stops[stop]
                : room > 0          ? std::ceil((x + room) / DefaultTabPoints) * DefaultTabPoints
                                    : (std::floor(x / DefaultTabPoints) + 1) * DefaultTabPoints;
            walk.stops.push_back(stop);
            walk.landings.push_back(x);
        }
        x += width(segments[i]);
        walk.segmentEnds.push_back(x);
    }
    return walk;
}

// Widths of texts in points as a device lays them out, each distinct text of a font measured
// once: a listing repeats its labels and values in row after row.
class TextWidths {
  public:
    explicit TextWidths(QPaintDevice& device) : device_(device) {}
    // The number under which the widths of a font are kept.
    int face(const QFont& font) {
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (faces_[i].font == font) return static_cast<int>(i);
        faces_.push_back({font, QFontMetricsF(font, &device_), {}, 0});
        Face& added = faces_.back();
        added.blank = width(static_cast<int>(faces_.size() - 1), QStringLiteral(" "));
        return static_cast<int>(faces_.size() - 1);
    }
    double width(int face, const QString& text) {
        Face& f = faces_[static_cast<std::size_t>(face)];
        auto it = f.widths.constFind(text);
        if (it == f.widths.constEnd())
            it = f.widths.insert(text, f.metrics.horizontalAdvance(text) * 72.0 / device_.logicalDpiX());
        return *it;
    }
    // The room a text keeps before the next column: a blank of its font, so that words never touch.
    double gap(int face) const { return faces_[static_cast<std::size_t>(face)].blank; }

  private:
    struct Face {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
        double blank;
    };
    QPaintDevice& device_;
    std::deque<Face> faces_;
};

// The stops of a run of rows that share the listing's stops: the listed points times the font's
// scale (1 under the font they were given for). Each tab keeps the stop it reaches under that font
// (a text may pass a stop on purpose, as an indented line's stop), and a stop moves right where a
// text before it would reach it, so that every text ends a blank before its column and none jumps
// to the next. Only the widest text between each two stops counts, per font.
class StopFit {
  public:
    StopFit(const std::vector<double>& listed, TextWidths& widths) : listed_(listed), widths_(widths) {}

    // One row, set in the font `face`; its tabs find their stops under `referenceFace`.
    void addRow(QStringView row, int face, int referenceFace) {
        const std::size_t count = listed_.size();
        double x = 0;         // where the text walked so far ends, under the reference font
        std::size_t from = count; // the stop the text starts at; `count` for the row's start
        qsizetype start = 0;
        for (qsizetype tab = row.indexOf(u'\t'); tab >= 0; tab = row.indexOf(u'\t', start)) {
            const QString text = row.sliced(start, tab - start).toString();
            const double referenceWidth = widths_.width(referenceFace, text);
            x += referenceWidth;
            std::size_t stop = 0;
            while (stop < count && listed_[stop] <= x)
                ++stop;
            if (stop == count) return; // this tab and the later ones go past the stops laid out
            reach(from, stop, face, face == referenceFace ? referenceWidth : widths_.width(face, text));
            x = listed_[stop];
            from = stop;
            start = tab + 1;
        }
    }

    std::vector<double> stops(double scale) const {
        std::vector<double> out = listed_;
        for (double& p : out)
            p *= scale;
        for (std::size_t k = 0; k < out.size(); ++k) {
            if (k > 0) out[k] = std::max(out[k], out[k - 1]);
            for (const Reach& r : reaches_) {
                if (r.stop != k) continue;
                const double start = r.from == out.size() ? 0 : out[r.from]; // laid out before k
                out[k] = std::max(out[k], start + r.width + widths_.gap(r.face));
            }
        }
        return out;
    }

  private:
    // The widest text of a font from one stop (or the row's start) to the next one it reaches.
    struct Reach {
        std::size_t from;
        std::size_t stop;
        int face;
        double width;
    };
    void reach(std::size_t from, std::size_t stop, int face, double width) {
        for (Reach& r : reaches_)
            if (r.from == from && r.stop == stop && r.face == face) {
                r.width = std::max(r.width, width);
                return;
            }
        reaches_.push_back({from, stop, face, width});
    }

    const std::vector<double>& listed_;
    TextWidths& widths_;
    std::vector<Reach> reaches_;
};

// The stops of each run of rows that share the listing's stops, from the group that holds block
// `first` on (see StopFit). Blocks without listed stops (typed by the user) keep theirs.
void fitDocumentStops(QTextDocument& doc, int first, const QFont& reference, double scale, QPaintDevice& device,
                      const std::function<double(double)>& pointsToUnits, bool wholeRows) {
    TextWidths widths(device);
    QHash<int, std::pair<int, int>> faces; // per character format: the font and the reference font
    QTextBlock block = doc.findBlockByNumber(std::max(0, first));
    while (block.isValid() && block.previous().isValid() && sameStops(block, block.previous()))
        block = block.previous();
    while (block.isValid()) {
        std::vector<QTextBlock> rows;
        for (QTextBlock b = block; b.isValid() && sameStops(b, block); b = b.next())
            rows.push_back(b);
        block = rows.back().next();
        if (!rows.front().blockFormat().hasProperty(TabPointsProperty)) continue;
        const std::vector<double> listed = pointsOf(rows.front(), TabPointsProperty);
        StopFit fit(listed, widths);
        for (const QTextBlock& b : rows) {
            const QString text = b.text();
            if (!text.contains('\t')) continue;
            const int format = b.begin().fragment().charFormatIndex();
            auto it = faces.constFind(format);
            if (it == faces.constEnd())
                it = faces.insert(format, {widths.face(fontOf(b, doc.defaultFont())), widths.face(fontOf(b, reference))});
            fit.addRow(text, it->first, it->second);
        }
        const std::vector<double> stops = fit.stops(scale);
        for (const QTextBlock& b : rows)
            setStops(doc, b, stops, pointsToUnits, wholeRows);
    }
}

// How much wider than the font the stops were given for a font is, measured on a sample of
// letters and digits.
double widthRatio(QPaintDevice& device, const QFont& font, const QFont& reference) {
    static const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const double given = QFontMetricsF(reference, &device).horizontalAdvance(sample);
    return given > 0 ? QFontMetricsF(font, &device).horizontalAdvance(sample) / given : 1.0;
}

} // namespace

// Sizes in pixels are the screen's: on another device they are taken at their size in points.
QFont RichTextBox::inPoints(QFont f) const {
    if (f.pointSizeF() <= 0) f.setPointSizeF(pixelsToPoints(f.pixelSize()));
    return f;
}

double RichTextBox::stopScale(QPaintDevice& device, const QFont& f) const {
    if (!stopFont_ || f == *stopFont_) return 1.0;
    return widthRatio(device, inPoints(f), inPoints(*stopFont_));
}

struct RichTextBox::FillMeasure {
    explicit FillMeasure(RichTextBox& box) : widths(box) {}
    TextWidths widths;
    double scale = 1;
};

namespace {

// A paragraph of a run's text as the document's cursor breaks an inserted text, and whether it
// holds a tab.
struct Paragraph {
    qsizetype start;
    qsizetype end;
    bool tabbed;
};

std::vector<Paragraph> paragraphsOf(const QString& text) {
    std::vector<Paragraph> out;
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    bool tabbed = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = chars[i].unicode();
        if (ch > u'\r' && ch < 0x2029) continue;
        if (ch == u'\t') tabbed = true;
        const bool pair = ch == u'\r' && i + 1 < size && chars[i + 1] == u'\n';
        // Line feeds, carriage returns, paragraph separators and the frame marks.
        if (pair || ch == u'\n' || ch == u'\r' || ch == 0x2029 || ch == 0xfdd0 || ch == 0xfdd1) {
            out.push_back({start, i, tabbed});
            if (pair) ++i;
            start = i + 1;
            tabbed = false;
        }
    }
    out.push_back({start, size, tabbed});
    return out;
}

} // namespace

// The paragraphs of a run share their character format and, apart from the rows kept whole on
// screen, their block format, so that they go into the document as few texts: the line feeds of
// each start the further paragraphs with the same formats. With the stops following a font, the
// group's stops are laid out from its own texts before it goes in, so that each block is written
// once with the stops it keeps.
void RichTextBox::writeGroup() {
    if (group_.empty()) return;
    const bool fitting = stopFont_ && fitOnWrite_;
    struct Prepared {
        QTextCharFormat chars;
        QString text;
        std::vector<Paragraph> paragraphs;
    };
    std::vector<Prepared> runs;
    for (Run& run : group_) {
        // A carriage return before a line feed is part of that line break; one at the very end goes.
        if (run.text.endsWith(u'\r')) run.text.chop(1);
        runs.push_back({charsOf(run.style), std::move(run.text), {}});
        if (fitting) runs.back().paragraphs = paragraphsOf(runs.back().text);
    }
    group_.clear();

    QTextBlockFormat block;
    block.setProperty(TabPointsProperty, pointsList(groupListed_));
    std::vector<double> stops = groupListed_;
    if (fitting) {
        if (!fillMeasure_) {
            fillMeasure_ = std::make_unique<FillMeasure>(*this);
            fillMeasure_->scale = stopScale(*this, font());
        }
        TextWidths& widths = fillMeasure_->widths;
        StopFit fit(groupListed_, widths);
        for (const Prepared& run : runs) {
            const QFont given = run.chars.font();
            const int face = widths.face(given.resolve(document()->defaultFont()));
            const int reference = widths.face(given.resolve(*stopFont_));
            for (const Paragraph& p : run.paragraphs)
                if (p.tabbed) fit.addRow(QStringView(run.text).sliced(p.start, p.end - p.start), face, reference);
        }
        stops = fit.stops(fillMeasure_->scale);
        block.setProperty(FittedPointsProperty, pointsList(stops));
    }
    block.setTabPositions(tabsAt(stops, [this](double points) { return pointsToPixels(points); }));

    for (const Prepared& run : runs) {
        if (!fitting) {
            insertParagraphs(block, run.chars, run.text);
            continue;
        }
        // On screen a row is never wrapped: its later columns would start the next line under
        // its first ones.
        const std::vector<Paragraph>& paragraphs = run.paragraphs;
        for (std::size_t i = 0; i < paragraphs.size();) {
            std::size_t j = i + 1;
            while (j < paragraphs.size() && paragraphs[j].tabbed == paragraphs[i].tabbed)
                ++j;
            block.setNonBreakableLines(paragraphs[i].tabbed);
            const qsizetype start = paragraphs[i].start;
            insertParagraphs(block, run.chars, run.text.sliced(start, paragraphs[j - 1].end - start));
            i = j;
        }
    }
}

QTextCharFormat RichTextBox::charsOf(const TextStyle& style) const {
    QTextCharFormat chars;
    chars.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(style.italic);
    chars.setFontUnderline(style.underline);
    if (style.sizeDelta != 0) {
        chars.setFontPointSize(boxPointSize() + style.sizeDelta);
        chars.setProperty(SizeDeltaProperty, style.sizeDelta);
    }
    return chars;
}

void RichTextBox::insertParagraphs(const QTextBlockFormat& block, const QTextCharFormat& chars, const QString& text) {
    QTextCursor& cursor = fill_;
    cursor.movePosition(QTextCursor::End);
    const bool first = fresh_ && document()->isEmpty();
    if (first) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(chars);
    } else {
        cursor.insertBlock(block, chars);
    }
    fresh_ = false;
    cursor.insertText(text, chars);
    // The box's own cursor went along with the first text: put back at the top while the text is
    // short, it stays there as the rest goes in after it, so that the box never lays out the whole
    // text to find it.
    if (first) setTextCursor(QTextCursor(document()));
}

void RichTextBox::fitStops(int first) {
    if (!stopFont_) return; // stops as given
    fitDocumentStops(*document(), first, *stopFont_, stopScale(*this, font()), *this,
                     [this](double points) { return pointsToPixels(points); }, true);
}

void RichTextBox::setStopFont(const QFont& f) {
    stopFont_ = f;
    QTextCursor edit(document()); // one edit, laid out once at its end
    edit.beginEditBlock();
    fitStops(0);
    edit.endEditBlock();
}

void RichTextBox::setBoxFont(const QFont& f) {
    setFont(f);
    document()->setDefaultFont(f);
    // One edit: the box lays the text out once, when every size and stop has changed, rather than
    // again after each block, and the change is one step of the undo.
    QTextCursor edit(document());
    edit.beginEditBlock();
    const double base = boxPointSize();
    // Runs written larger or smaller than the box keep that distance from the new size.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(SizeDeltaProperty)) continue;
            QTextCursor cursor(document());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat sized;
            sized.setFontPointSize(base + format.intProperty(SizeDeltaProperty));
            cursor.mergeCharFormat(sized);
        }
    }
    fitStops(0);
    edit.endEditBlock();
}

RtfDocument RichTextBox::toRtfDocument() const {
    RtfDocument out;
    out.fontFamily = fromQString(font().family());
    out.pointSize = boxPointSize();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        RtfParagraph paragraph;
        QTextBlockFormat format = b.blockFormat();
        // The stops as laid out for the box's font, so that the file shows what the box shows.
        const int stops = format.hasProperty(FittedPointsProperty) ? FittedPointsProperty : TabPointsProperty;
        if (format.hasProperty(stops)) {
            for (const QVariant& v : format.property(stops).toList())
                paragraph.tabs.push_back(v.toDouble());
        } else {
            for (const QTextOption::Tab& tab : format.tabPositions())
                paragraph.tabs.push_back(pixelsToPoints(tab.position));
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment fragment = it.fragment();
            QTextCharFormat chars = fragment.charFormat();
            RtfRun run;
            run.text = toU32(fragment.text());
            run.bold = chars.fontWeight() >= QFont::Bold;
            run.italic = chars.fontItalic();
            run.underline = chars.fontUnderline();
            run.pointSize = chars.hasProperty(QTextFormat::FontPointSize) ? chars.fontPointSize() : 0;
            paragraph.runs.push_back(std::move(run));
        }
        out.paragraphs.push_back(std::move(paragraph));
    }
    return out;
}

std::string RichTextBox::saveAsRtf(const std::string& fileName) const {
    return saveRtf(toRtfDocument(), fileName);
}

namespace {

// Qt prints a document that has no page size of its own with margins of 2 cm.
constexpr double PrintMarginPoints = 2 / 2.54 * 72;
// Put before the row's own name where a row too wide for the paper goes on.
const QString ContinuationIndent = QStringLiteral("    ");

// The stops a block is laid out with, in points.
std::vector<double> layoutStops(const QTextBlock& block, const std::function<double(double)>& unitsToPoints) {
    if (block.blockFormat().hasProperty(FittedPointsProperty)) return pointsOf(block, FittedPointsProperty);
    std::vector<double> out;
    for (const QTextOption::Tab& tab : block.blockFormat().tabPositions())
        out.push_back(unitsToPoints(tab.position));
    return out;
}

// Widths in points on the paper, with the metrics of the last font kept: the rows of a table share
// their font, and making the metrics costs more than measuring with them.
class PaperWidths {
  public:
    explicit PaperWidths(QPaintDevice& device) : device_(device), toPoints_(72.0 / device.logicalDpiX()) {}
    double operator()(const QFont& font, const QString& text) {
        if (!metrics_ || !(font == font_)) {
            font_ = font;
            metrics_.emplace(font, &device_);
        }
        return metrics_->horizontalAdvance(text) * toPoints_;
    }

  private:
    QPaintDevice& device_;
    double toPoints_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
};

// Whether two blocks are laid out with the same stops, without reading them out.
bool sameLayoutStops(const QTextBlock& a, const QTextBlock& b) {
    const QTextBlockFormat fa = a.blockFormat(), fb = b.blockFormat();
    const bool fittedA = fa.hasProperty(FittedPointsProperty), fittedB = fb.hasProperty(FittedPointsProperty);
    if (fittedA != fittedB) return false;
    return fittedA ? fa.property(FittedPointsProperty) == fb.property(FittedPointsProperty)
                   : fa.tabPositions() == fb.tabPositions();
}

// The room a continued line keeps between the repeated name and the values after it: a column's
// gap of two ems, so that the name and the value never read as one phrase.
double continuedGap(PaperWidths& widths, const QFont& font) {
    return font.pointSizeF() > 0 ? 2 * font.pointSizeF() : 2 * widths(font, QStringLiteral("M"));
}

// A row of a table as the paper lays it out: where it starts in the document, its texts between
// tabs, where each of them starts (0, then where each tab lands) and ends, in points, and its font.
struct PaperRow {
    int position;
    QStringList segments;
    std::vector<double> starts;
    std::vector<double> ends;
    QTextCharFormat chars;
    QFont font;
};

// Where the paper is broken less than this from a text's start or end, it is taken as broken there.
constexpr double BreakSlack = 0.01;

// The blocks broken for the paper as one table: a run of lines with the same stops, together with
// the row of column titles above it where that row has stops of its own (a run whose one row with a
// tab is its last line). An empty line ends a table, so that a text below a table with the same
// stops (the thread items after the goods) is broken by its own columns.
std::vector<std::vector<QTextBlock>> tablesOf(const QTextDocument& paper) {
    std::vector<std::vector<QTextBlock>> tables;
    std::vector<QTextBlock> table;
    int rows = 0;          // with a tab, in `table`
    bool titleRow = false; // the last line of `table` has a tab
    auto end = [&] {
        if (rows > 0) tables.push_back(std::move(table));
        table.clear();
        rows = 0;
    };
    for (QTextBlock b = paper.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.trimmed().isEmpty()) {
            end();
            continue;
        }
        if (!table.empty() && !sameLayoutStops(table.back(), b) && !(rows == 1 && titleRow)) end();
        const bool tabbed = text.contains('\t');
        table.push_back(b);
        rows += tabbed ? 1 : 0;
        titleRow = tabbed;
    }
    end();
    return tables;
}

// Where a table's rows are broken for the paper, in points along the rows as the stops lay them
// out, and whether every continued line fits the paper: each line takes the columns from the break
// before it on as far as they fit (a continued line starting them at `lineStart`), and no break
// falls inside a text of any row, so that every row of the table, its title row too, breaks before
// the same columns and no cell is split. Where a column alone is too wide for its line, the line
// holds as little as the texts allow.
struct TableBreaks {
    std::vector<double> at;
    bool fits = true;
};
TableBreaks tableBreaks(const std::vector<PaperRow>& rows, double lineStart, double widthPoints) {
    std::vector<double> places;
    for (const PaperRow& row : rows)
        places.insert(places.end(), row.starts.begin() + 1, row.starts.end());
    std::sort(places.begin(), places.end());
    places.erase(
        std::unique(places.begin(), places.end(), [](double a, double b) { return b - a < BreakSlack; }),
        places.end());
    std::erase_if(places, [&](double at) {
        for (const PaperRow& row : rows)
            for (std::size_t i = 0; i < row.starts.size(); ++i)
                if (row.starts[i] < at - BreakSlack && row.ends[i] > at + BreakSlack) return true;
        return false;
    });

    TableBreaks breaks;
    double from = 0, shift = 0; // the line's first place and how far its texts move on the paper
    // How far the texts that start from `from` up to `to` reach on the paper.
    auto reach = [&](double to) {
        double most = 0;
        for (const PaperRow& row : rows)
            for (std::size_t i = 0; i < row.starts.size(); ++i)
                if (row.starts[i] > from - BreakSlack && row.starts[i] < to - BreakSlack)
                    most = std::max(most, row.ends[i] + shift);
        return most;
    };
    for (;;) {
        if (reach(INFINITY) <= widthPoints) break;
        auto next = std::upper_bound(places.begin(), places.end(), from + BreakSlack);
        if (next == places.end()) {
            breaks.fits = breaks.fits && from == 0; // a first line too wide is the paper's to wrap
            break;
        }
        double to = *next;
        if (from > 0 && reach(to) > widthPoints) breaks.fits = false;
        for (++next; next != places.end() && reach(*next) <= widthPoints; ++next)
            to = *next;
        breaks.at.push_back(to);
        from = to;
        shift = lineStart - to;
    }
    return breaks;
}

// Each table that holds a text past the paper's edge is broken before the columns that would run
// past it (tableBreaks); the later columns go on lines of their own, each starting with the row's
// own name a little indented, then those columns right of the longest name of the table by a
// column's gap, with the same distances between them as on the row's first line. Where a column
// is too wide to stand beside the longest name, the table's rows go on folded instead: the later
// columns start a column's gap right of the names' indent, without the name. Every row of the
// table, its title row with them, breaks at the same places and its columns move by the same
// distance, so that each value stays under the title it stands under on a paper wide enough for
// the whole row, and nothing is printed smaller.
void breakWideRows(QTextDocument& paper, PaperWidths& widths, double widthPoints,
                   const std::function<double(double)>& pointsToUnits,
                   const std::function<double(double)>& unitsToPoints) {
    const std::vector<std::vector<QTextBlock>> tables = tablesOf(paper);
    // From the last table up, so that the positions still to use hold.
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        std::vector<PaperRow> rows;
        double nameEnd = 0;   // where the columns of the continued lines start: right of every name
        double foldStart = 0; // where they start on folded lines: right of every name's indent
        bool tooWide = false;
        std::optional<QTextBlock> stopsOf;
        std::vector<double> stops;
        int fontFormat = -1;
        QFont font;
        for (const QTextBlock& b : *table) {
            const QString text = b.text();
            if (!text.contains('\t')) continue;
            if (!stopsOf || !sameLayoutStops(*stopsOf, b)) stops = layoutStops(b, unitsToPoints);
            stopsOf = b;
            if (stops.empty()) continue; // typed by the user: the paper wraps it
            // Rows in one format share their font.
            const auto first = b.begin();
            const int format = first.atEnd() ? b.charFormatIndex() : first.fragment().charFormatIndex();
            if (format != fontFormat) {
                fontFormat = format;
                font = fontOf(b, paper.defaultFont());
            }
            const QStringList segments = text.split('\t');
            const auto width = [&](const QString& segment) { return widths(font, segment); };
            TabWalk walk = walkTabsWith(segments, stops, width, widths(font, QStringLiteral(" ")));
            // Past its stops the row takes stops of its own, a blank or more right of each text.
            if (!walk.stops.empty() && walk.stops.back() == stops.size()) {
                std::vector<double> own = stops;
                for (std::size_t t = 0; t < walk.stops.size(); ++t)
                    if (walk.stops[t] == stops.size()) own.push_back(walk.landings[t]);
                QTextBlockFormat format = b.blockFormat();
                format.setTabPositions(tabsAt(own, pointsToUnits));
                QTextCursor(b).setBlockFormat(format);
            }
            std::vector<double> starts{0};
            starts.insert(starts.end(), walk.landings.begin(), walk.landings.end());
            QTextCharFormat chars = first.atEnd() ? b.charFormat() : first.fragment().charFormat();
            rows.push_back(
                {b.position(), segments, std::move(starts), std::move(walk.segmentEnds), chars, font});
            tooWide = tooWide || rows.back().ends.back() > widthPoints;
            const QString name = ContinuationIndent + segments.front();
            const double gap = continuedGap(widths, font);
            nameEnd = std::max(nameEnd, widths(font, name) + gap);
            const qsizetype indent =
                std::find_if(name.begin(), name.end(), [](QChar c) { return c != ' '; }) - name.begin();
            foldStart = std::max(foldStart, widths(font, name.left(indent)) + gap);
        }
        if (!tooWide) continue;
        TableBreaks broken = tableBreaks(rows, nameEnd, widthPoints);
        const bool named = broken.fits;
        if (!named) broken = tableBreaks(rows, foldStart, widthPoints);
        const std::vector<double>& breaks = broken.at;
        const double lineStart = named ? nameEnd : foldStart;

        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            const QTextBlock b = paper.findBlock(row->position);
            const QTextBlockFormat format = b.blockFormat();
            const QString name = ContinuationIndent + row->segments.front();
            // Where each segment starts in the text.
            std::vector<int> at{0};
            for (const QString& s : row->segments)
                at.push_back(at.back() + static_cast<int>(s.size()) + 1);
            // From the last break back, each at the tab before the first text it moves on.
            for (std::size_t k = breaks.size(); k-- > 0;) {
                const double until = k + 1 < breaks.size() ? breaks[k + 1] : INFINITY;
                const double shift = lineStart - breaks[k];
                std::size_t first = 0, last = 0;
                bool blank = true;
                std::vector<double> points;
                for (std::size_t i = 1; i < row->starts.size(); ++i) {
                    if (row->starts[i] < breaks[k] - BreakSlack || row->starts[i] > until - BreakSlack)
                        continue;
                    if (first == 0) first = i;
                    last = i;
                    blank = blank && row->segments[static_cast<qsizetype>(i)].trimmed().isEmpty();
                    points.push_back(row->starts[i] + shift);
                }
                if (first == 0) continue; // nothing of this row between these breaks
                // Empty cells get no line of their own.
                if (blank) {
                    QTextCursor cursor(&paper);
                    cursor.setPosition(row->position + at[first] - 1);
                    cursor.setPosition(row->position + at[last + 1] - 1, QTextCursor::KeepAnchor);
                    cursor.removeSelectedText();
                    continue;
                }
                QTextBlockFormat continued = format;
                continued.setTabPositions(tabsAt(points, pointsToUnits));
                continued.setProperty(FittedPointsProperty, pointsList(points));
                continued.setProperty(ContinuedProperty, true);
                QTextCursor cursor(&paper);
                cursor.setPosition(row->position + at[first] - 1); // the tab stays, after the name
                cursor.insertBlock(continued, row->chars);
                if (named) cursor.insertText(name, row->chars);
            }
        }
    }
}

} // namespace

void RichTextBox::printTo(QPrinter& printer) const {
    printer.setDocName(QString());
    printOn(printer);
}

namespace {

// What Qt's PDF writer writes goes into a save's temporary file.
class StagedDevice final : public QIODevice {
  public:
    explicit StagedDevice(StagedFile& file) : file_(file) {}
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        file_.write(std::string_view(data, static_cast<std::size_t>(size)));
        return file_.failed() ? -1 : size;
    }

  private:
    StagedFile& file_;
};

} // namespace

std::string RichTextBox::print(QPrinter& printer) const {
    const QString target = printer.outputFileName();
    if (target.isEmpty()) {
        if (!printer.isValid()) return "no printer is available";
        printTo(printer);
        if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
            return "the printer reported an error";
        return {};
    }
    // Qt would open the file itself, emptying it before the first page is made.
    StagedFile file{toPathString(target)};
    if (file.failed()) return file.failure();
    {
        StagedDevice device(file);
        device.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&device);
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setCreator(printer.creator());
        pdf.setTitle(QString());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setPageRanges(printer.pageRanges());
        printOn(pdf);
    }
    file.replace();
    return file.failure();
}

std::string RichTextBox::printFailure(const QPrinter& printer, const std::string& reason) {
    const QString file = printer.outputFileName();
    return file.isEmpty()
               ? "The listing could not be printed: " + reason + "."
               : "The listing could not be printed to " + shownPath(toPathString(file)) + ": " + reason;
}

namespace {

// Prints a document laid out for the paper as Qt prints one that has no page size of its own, on
// its pages and without a copy of it: 2 mm page margins where the device has none, 2 cm margins
// round the text, the page number at the foot of each page, and the device's page ranges.
class PaperPrint {
  public:
    explicit PaperPrint(QPagedPaintDevice& device) : device_(device) {
        QMarginsF m = device.pageLayout().margins(QPageLayout::Millimeter);
        if (m.isNull()) device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
        const QScreen* screen = QGuiApplication::primaryScreen();
        sourceDpiX_ = screen ? screen->logicalDotsPerInchX() : 100;
        sourceDpiY_ = screen ? screen->logicalDotsPerInchY() : 100;
    }
    // The width the text is set in, in points.
    double textWidthPoints() const {
        return device_.pageLayout().paintRect(QPageLayout::Point).width() - 2 * PrintMarginPoints;
    }
    void print(QTextDocument& paper) {
        QPainter painter(&device_);
        if (!painter.isActive()) return;
        QAbstractTextDocumentLayout* layout = paper.documentLayout();
        layout->setPaintDevice(&device_);
        const int horizontalMargin = int((2 / 2.54) * sourceDpiX_);
        const int verticalMargin = int((2 / 2.54) * sourceDpiY_);
        QTextFrameFormat frame = paper.rootFrame()->frameFormat();
        frame.setLeftMargin(horizontalMargin);
        frame.setRightMargin(horizontalMargin);
        frame.setTopMargin(verticalMargin);
        frame.setBottomMargin(verticalMargin);
        paper.rootFrame()->setFrameFormat(frame);
        const QRectF body(0, 0, device_.width(), device_.height());
        const QPointF pageNumberAt(body.width() - horizontalMargin * device_.logicalDpiX() / sourceDpiX_,
                                   body.height() - verticalMargin * device_.logicalDpiY() / sourceDpiY_ +
                                       QFontMetrics(paper.defaultFont(), &device_).ascent() +
                                       5 * device_.logicalDpiY() / 72.0);
        paper.setPageSize(body.size());

        const QPageRanges ranges = device_.pageRanges();
        int from = ranges.firstPage(), to = ranges.lastPage();
        if (from == 0 && to == 0) {
            from = 1;
            to = paper.pageCount();
        }
        from = std::max(1, from);
        to = std::min(paper.pageCount(), to);
        for (int page = from; page <= to; ++page) {
            if (ranges.isEmpty() || ranges.contains(page)) printPage(painter, paper, page, body, pageNumberAt);
            if (page < to && !device_.newPage()) return;
        }
    }

  private:
    static void printPage(QPainter& painter, QTextDocument& paper, int page, const QRectF& body,
                          const QPointF& numberAt) {
        painter.save();
        painter.translate(body.left(), body.top() - (page - 1) * body.height());
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        painter.setClipRect(view);
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black); // whatever the system's text colour
        paper.documentLayout()->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(QFont(paper.defaultFont()));
        const QString number = QString::number(page);
        painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(numberAt.y() + view.top()), number);
        painter.restore();
    }

    QPagedPaintDevice& device_;
    double sourceDpiX_, sourceDpiY_;
};

} // namespace

void RichTextBox::printOn(QPagedPaintDevice& printer) const {
    // A copy laid out for the paper: the box's font at its size in points (a size in pixels
    // would shrink to the printer's dots), the stops fitted to the texts as the printer sets
    // them, rows too wide for the page continued on lined-up lines, other lines wrapped at the
    // page's width whatever the screen does, and Qt's page margins and page numbers. The copy is
    // printed as it is: printing the box's own document would copy it again.
    PaperPrint print(printer);
    std::unique_ptr<QTextDocument> paper(document()->clone());
    QFont f = font();
    if (f.pointSizeF() <= 0) f.setPointSizeF(boxPointSize());
    paper->setDefaultFont(f);
    QTextOption option = paper->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper->setDefaultTextOption(option);
    const auto toUnits = [this](double points) { return pointsToPixels(points); };
    const auto toPoints = [this](double units) { return pixelsToPoints(units); };
    if (stopFont_) fitDocumentStops(*paper, 0, inPoints(*stopFont_), stopScale(printer, font()), printer, toUnits, false);
    PaperWidths widths(printer);
    breakWideRows(*paper, widths, print.textWidthPoints(), toUnits, toPoints);
    print.print(*paper);
}
