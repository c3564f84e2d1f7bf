#include "RichTextBox.h"

#include "ReplaceFile.h"
#include "Text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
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
    run_ = {};
    fresh_ = true;
    fillStart_ = 0;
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
    fill_ = QTextCursor(document());
    fill_.beginEditBlock();
}

void RichTextBox::endFill() {
    if (fillDepth_ == 0 || --fillDepth_ > 0) return;
    writeRun();
    fitStops(fillStart_); // part of the fill's edit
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
    if (run_.open && !(run_.stops == stops_ && run_.style == style)) writeRun();
    if (run_.open) {
        run_.text += '\n';
    } else {
        run_.open = true;
        run_.stops = stops_;
        run_.style = style;
    }
    run_.text += text;
}

// The paragraphs of a run share their block and character formats, so that they go into the
// document as one text: its line feeds start the further paragraphs with the same formats.
void RichTextBox::writeRun() {
    if (!run_.open) return;
    QTextBlockFormat block;
    QList<QTextOption::Tab> tabs;
    QVariantList tabPoints;
    for (double points : run_.stops.effective()) {
        tabs.append(QTextOption::Tab(pointsToPixels(points), QTextOption::LeftTab));
        tabPoints.append(points);
    }
    block.setTabPositions(tabs);
    block.setProperty(TabPointsProperty, tabPoints);

    QTextCharFormat chars;
    chars.setFontWeight(run_.style.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(run_.style.italic);
    chars.setFontUnderline(run_.style.underline);
    if (run_.style.sizeDelta != 0) {
        chars.setFontPointSize(boxPointSize() + run_.style.sizeDelta);
        chars.setProperty(SizeDeltaProperty, run_.style.sizeDelta);
    }

    // A carriage return before a line feed is part of that line break; one at the very end goes.
    std::string& text = run_.text;
    if (!text.empty() && text.back() == '\r') text.pop_back();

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
    cursor.insertText(toQString(text), chars);
    // The box's own cursor went along with the first text: put back at the top while the text is
    // short, it stays there as the rest goes in after it, so that the box never lays out the whole
    // text to find it.
    if (first) setTextCursor(QTextCursor(document()));
    run_ = {};
}

namespace {

// Widths of texts in points, as a device lays them out.
struct Measure {
    QPaintDevice& device;
    double width(const QFont& font, const QString& text) const {
        return QFontMetricsF(font, &device).horizontalAdvance(text) * 72.0 / device.logicalDpiX();
    }
};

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

bool sameStops(const QTextBlock& a, const QTextBlock& b) {
    return a.blockFormat().property(TabPointsProperty) == b.blockFormat().property(TabPointsProperty);
}

// The room a text keeps before the next column: a blank of its font, so that words never touch.
double gapOf(const Measure& measure, const QFont& font) {
    return measure.width(font, QStringLiteral(" "));
}

// On screen a row is never wrapped: its later columns would start the next line under its first
// ones. On paper rows are broken by the printing itself (a line kept whole past the paper's edge
// would upset the page), so `wholeRows` is off there.
void setStops(QTextDocument& doc, const QTextBlock& block, const std::vector<double>& points,
              const std::function<double(double)>& pointsToUnits, bool wholeRows) {
    QTextBlockFormat format = block.blockFormat();
    QList<QTextOption::Tab> tabs;
    QVariantList fitted;
    for (double p : points) {
        tabs.append(QTextOption::Tab(pointsToUnits(p), QTextOption::LeftTab));
        fitted.append(p);
    }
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

// Past the last stop, a tab goes to the next multiple of Qt's default tab distance (80 pixels).
constexpr double DefaultTabPoints = 60;

// Where each tab of a line lands (the stop, stops.size() past the last one, and the position)
// and where each of its texts ends, in points.
struct TabWalk {
    std::vector<std::size_t> stops;  // one per tab
    std::vector<double> landings;    // one per tab
    std::vector<double> segmentEnds; // one per text: before the first tab, then after each
};

// `width` gives a segment's width in points.
template <class Width> TabWalk walkTabsWith(const QStringList& segments, const std::vector<double>& stops, Width width) {
    TabWalk walk;
    double x = 0;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            std::size_t stop = 0;
            while (stop < stops.size() && stops[stop] <= x)
                ++stop;
            x = stop < stops.size() ? stops[stop] : (std::floor(x / DefaultTabPoints) + 1) * DefaultTabPoints;
            walk.stops.push_back(stop);
            walk.landings.push_back(x);
        }
        x += width(segments[i]);
        walk.segmentEnds.push_back(x);
    }
    return walk;
}

TabWalk walkTabs(const QStringList& segments, const std::vector<double>& stops, const Measure& measure,
                 const QFont& font) {
    return walkTabsWith(segments, stops, [&](const QString& text) { return measure.width(font, text); });
}

// The stops of each run of rows that share the listing's stops, from the group that holds block
// `first` on: the listed points times the font's scale (1 under the font they were given for).
// Each tab keeps the stop it reaches under that font (a text may pass a stop on purpose, as an
// indented line's stop), and a stop moves right where a text before it would reach it, so that
// every text ends a blank before its column and none jumps to the next. Blocks without listed
// stops (typed by the user) keep theirs.
void fitDocumentStops(QTextDocument& doc, int first, const QFont& reference, double scale, const Measure& measure,
                      const std::function<double(double)>& pointsToUnits, bool wholeRows) {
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
        std::vector<double> stops = listed;
        for (double& p : stops)
            p *= scale;
        struct Row {
            QStringList segments;
            QFont font;
            std::vector<std::size_t> aims; // the stop each tab reaches under the reference font
        };
        std::vector<Row> split;
        for (const QTextBlock& b : rows) {
            if (!b.text().contains('\t')) continue;
            const QStringList segments = b.text().split('\t');
            split.push_back({segments, fontOf(b, doc.defaultFont()),
                             walkTabs(segments, listed, measure, fontOf(b, reference)).stops});
        }
        for (std::size_t k = 0; k < stops.size(); ++k) {
            if (k > 0) stops[k] = std::max(stops[k], stops[k - 1]);
            for (const Row& row : split) {
                for (std::size_t tab = 0; tab < row.aims.size(); ++tab) {
                    if (row.aims[tab] != k) continue;
                    // The text before this tab starts where the tab before it landed.
                    const std::size_t before = tab == 0 ? stops.size() : row.aims[tab - 1];
                    if (tab > 0 && before >= stops.size()) continue;
                    const double start = tab == 0 ? 0 : stops[before];
                    const double end = start + measure.width(row.font, row.segments[static_cast<qsizetype>(tab)]);
                    stops[k] = std::max(stops[k], end + gapOf(measure, row.font));
                }
            }
        }
        for (const QTextBlock& b : rows)
            setStops(doc, b, stops, pointsToUnits, wholeRows);
    }
}

// How much wider than the font the stops were given for a font is, measured on a sample of
// letters and digits.
double widthRatio(const Measure& measure, const QFont& font, const QFont& reference) {
    static const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    const double given = measure.width(reference, sample);
    return given > 0 ? measure.width(font, sample) / given : 1.0;
}

} // namespace

// Sizes in pixels are the screen's: on another device they are taken at their size in points.
QFont RichTextBox::inPoints(QFont f) const {
    if (f.pointSizeF() <= 0) f.setPointSizeF(pixelsToPoints(f.pixelSize()));
    return f;
}

double RichTextBox::stopScale(QPaintDevice& device, const QFont& f) const {
    if (!stopFont_ || f == *stopFont_) return 1.0;
    return widthRatio(Measure{device}, inPoints(f), inPoints(*stopFont_));
}

void RichTextBox::fitStops(int first) {
    if (!stopFont_) return; // stops as given
    fitDocumentStops(*document(), first, *stopFont_, stopScale(*this, font()), Measure{*this},
                     [this](double points) { return pointsToPixels(points); }, true);
}

void RichTextBox::setStopFont(const QFont& f) {
    stopFont_ = f;
    fitStops(0);
}

void RichTextBox::setBoxFont(const QFont& f) {
    setFont(f);
    document()->setDefaultFont(f);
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

// Where a row is cut for the paper: at a tab, which stays and leads to the first stop of the new
// line, or at a blank between two words of a column too wide for the paper, which goes.
struct Cut {
    int at; // in the row's text
    bool blank;
    std::vector<double> stops; // of the new line, in points
};

// Each run of rows that share their stops and hold a text past the paper's edge is broken before
// the first stop whose text runs past it; the later columns go on lines of their own, each starting
// with the row's own name a little indented, then those columns right of the longest name by a
// column's gap, with the same distances between them. Every row of the run breaks before the same
// stops, so that the columns stay lined up on paper and no value or mark heads a line of its own.
// A column still too wide for the paper goes on under itself, on a further line of the row that
// starts with the row's name again, at the column's own place: nothing is printed smaller.
void breakWideRows(QTextDocument& paper, PaperWidths& widths, double widthPoints,
                   const std::function<double(double)>& pointsToUnits,
                   const std::function<double(double)>& unitsToPoints) {
    QTextBlock block = paper.begin();
    while (block.isValid()) {
        const std::vector<double> stops = layoutStops(block, unitsToPoints);
        std::vector<QTextBlock> rows;
        for (QTextBlock b = block; b.isValid() && sameLayoutStops(b, block); b = b.next())
            rows.push_back(b);
        block = rows.back().next();
        if (stops.empty()) continue;

        struct Row {
            int position;
            QString text;
            QStringList segments;
            QTextCharFormat chars;
            QFont font;
            TabWalk walk;
        };
        std::vector<Row> tabbed;
        double nameEnd = 0; // where the columns of the continued lines start: right of every name
        bool tooWide = false;
        int fontFormat = -1;
        QFont font;
        for (const QTextBlock& b : rows) {
            const QString text = b.text();
            if (!text.contains('\t')) continue;
            // Rows in one format share their font.
            const auto first = b.begin();
            const int format = first.atEnd() ? b.charFormatIndex() : first.fragment().charFormatIndex();
            if (format != fontFormat) {
                fontFormat = format;
                font = fontOf(b, paper.defaultFont());
            }
            const QStringList segments = text.split('\t');
            const auto width = [&](const QString& segment) { return widths(font, segment); };
            tabbed.push_back({b.position(), text, segments, {}, font, walkTabsWith(segments, stops, width)});
            tooWide = tooWide || tabbed.back().walk.segmentEnds.back() > widthPoints;
            const QString name = ContinuationIndent + segments.front();
            nameEnd = std::max(nameEnd, widths(font, name) + continuedGap(widths, font));
        }
        if (!tooWide) continue;
        // The stops before which the rows break: the first one after the first stop whose text
        // runs past the paper, then likewise on each continued line.
        auto firstTabFrom = [](const TabWalk& walk, std::size_t stop) {
            std::size_t tab = 0;
            while (tab < walk.stops.size() && walk.stops[tab] < stop)
                ++tab;
            return tab;
        };
        std::vector<std::size_t> breaks;
        for (;;) {
            const std::size_t from = breaks.empty() ? 0 : breaks.back() + 1;
            std::size_t cut = SIZE_MAX;
            for (const Row& row : tabbed) {
                double shift = 0;
                if (!breaks.empty()) {
                    const std::size_t lead = firstTabFrom(row.walk, breaks.back());
                    if (lead == row.walk.stops.size()) continue;
                    shift = nameEnd - row.walk.landings[lead];
                }
                for (std::size_t tab = firstTabFrom(row.walk, from); tab < row.walk.stops.size(); ++tab)
                    if (row.walk.segmentEnds[tab + 1] + shift > widthPoints) {
                        cut = std::min(cut, row.walk.stops[tab]);
                        break;
                    }
            }
            if (cut == SIZE_MAX) break;
            breaks.push_back(cut);
        }

        // From the last row up, each from its last cut, so that the positions still to use hold.
        for (auto row = tabbed.rbegin(); row != tabbed.rend(); ++row) {
            // Where each segment starts in the text.
            std::vector<int> starts{0};
            for (const QString& s : row->segments)
                starts.push_back(starts.back() + static_cast<int>(s.size()) + 1);
            const QString name = ContinuationIndent + row->segments.front();
            const double nameWidth = widths(row->font, name) + continuedGap(widths, row->font);
            std::vector<Cut> cuts;
            // The segment that ends a line of the row, its places shifted by `shift`, continued under
            // itself where it runs past the paper.
            auto wrapLast = [&](std::size_t last, double shift) {
                if (last == 0) return; // the name alone is too wide: the paper wraps it
                const double end = row->walk.segmentEnds[last] + shift;
                if (end <= widthPoints) return;
                const QString& text = row->segments[static_cast<qsizetype>(last)];
                double x = row->walk.landings[last - 1] + shift;
                qsizetype from = 0;
                for (;;) {
                    const QString rest = text.mid(from);
                    if (x + widths(row->font, rest) <= widthPoints) return;
                    // The last blank before which the words still fit.
                    qsizetype blank = -1;
                    for (qsizetype at = rest.indexOf(' '); at > 0; at = rest.indexOf(' ', at + 1)) {
                        if (x + widths(row->font, rest.left(at)) > widthPoints) break;
                        blank = at;
                    }
                    if (blank < 0) return; // a word too wide on its own: the paper wraps it
                    x = std::max(x, nameWidth);
                    cuts.push_back({starts[last] + static_cast<int>(from + blank), true, {x}});
                    from += blank + 1;
                }
            };
            double shift = 0; // of the line being walked
            for (auto cut = breaks.begin(); cut != breaks.end(); ++cut) {
                const std::size_t lead = firstTabFrom(row->walk, *cut);
                if (lead == row->walk.stops.size()) continue;
                if (cut + 1 != breaks.end() && lead == firstTabFrom(row->walk, *std::next(cut))) continue;
                wrapLast(lead, shift); // the segment before tab `lead` ends the line before
                const double start = row->walk.landings[lead];
                std::vector<double> points{nameEnd};
                for (double stop : stops)
                    if (stop > start) points.push_back(nameEnd + stop - start);
                cuts.push_back({starts[lead + 1] - 1, false, std::move(points)});
                shift = nameEnd - start;
            }
            wrapLast(static_cast<std::size_t>(row->segments.size()) - 1, shift);

            if (cuts.empty()) continue;
            std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.at > b.at; });
            const QTextBlock b = paper.findBlock(row->position);
            const QTextBlockFormat format = b.blockFormat();
            row->chars = b.charFormat();
            if (auto it = b.begin(); !it.atEnd()) row->chars = it.fragment().charFormat();
            for (const Cut& cut : cuts) {
                QList<QTextOption::Tab> tabs;
                QVariantList points;
                for (double p : cut.stops) {
                    tabs.append(QTextOption::Tab(pointsToUnits(p), QTextOption::LeftTab));
                    points.append(p);
                }
                QTextBlockFormat continued = format;
                continued.setTabPositions(tabs);
                continued.setProperty(FittedPointsProperty, points);
                continued.setProperty(ContinuedProperty, true);
                QTextCursor cursor(&paper);
                cursor.setPosition(row->position + cut.at);
                if (cut.blank) cursor.deleteChar();
                cursor.insertBlock(continued, row->chars);
                cursor.insertText(cut.blank ? name + '\t' : name, row->chars);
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
    StagedFile file{std::filesystem::path(toPathString(target))};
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
    return file.isEmpty() ? "The listing could not be printed: " + reason + "."
                          : "The listing could not be printed to " + toPathString(file) + ": " + reason;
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
    const Measure measure{printer};
    const auto toUnits = [this](double points) { return pointsToPixels(points); };
    const auto toPoints = [this](double units) { return pixelsToPoints(units); };
    if (stopFont_) fitDocumentStops(*paper, 0, inPoints(*stopFont_), stopScale(printer, font()), measure, toUnits, false);
    PaperWidths widths(printer);
    breakWideRows(*paper, widths, print.textWidthPoints(), toUnits, toPoints);
    print.print(*paper);
}
