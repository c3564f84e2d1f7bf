#include "RichTextBox.h"

#include "ReplaceFile.h"
#include "Text.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Kept on blocks and runs so that the box can save exactly what the listing asked for.
constexpr int TabPointsProperty = QTextFormat::UserProperty + 1;
constexpr int SizeDeltaProperty = QTextFormat::UserProperty + 2;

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
    fill_ = QTextCursor(document());
    fill_.beginEditBlock();
}

void RichTextBox::endFill() {
    if (fillDepth_ == 0 || --fillDepth_ > 0) return;
    writeRun();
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
}

RtfDocument RichTextBox::toRtfDocument() const {
    RtfDocument out;
    out.fontFamily = fromQString(font().family());
    out.pointSize = boxPointSize();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        RtfParagraph paragraph;
        QTextBlockFormat format = b.blockFormat();
        if (format.hasProperty(TabPointsProperty)) {
            for (const QVariant& v : format.property(TabPointsProperty).toList())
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
// Where the later columns of a row too wide for the paper start on their own line.
constexpr double ContinuationIndentPoints = 24;
// Past the last stop, a tab goes to the next multiple of Qt's default tab distance (80 pixels).
constexpr double DefaultTabPoints = 60;

std::vector<double> stopsOf(const QTextBlock& block) {
    std::vector<double> out;
    for (const QVariant& v : block.blockFormat().property(TabPointsProperty).toList())
        out.push_back(v.toDouble());
    return out;
}

// Where each tab of the line lands: the index of the stop (stops.size() past the last one) and the
// position in points; and where the line ends.
struct TabWalk {
    std::vector<std::pair<std::size_t, double>> landings;
    std::vector<double> segmentEnds;
};

TabWalk walkTabs(const QString& text, const std::vector<double>& stops, const QFontMetricsF& metrics,
                 double pointsPerUnit) {
    TabWalk walk;
    double x = 0;
    const QStringList segments = text.split('\t');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            std::size_t stop = 0;
            while (stop < stops.size() && stops[stop] <= x)
                ++stop;
            x = stop < stops.size() ? stops[stop] : (std::floor(x / DefaultTabPoints) + 1) * DefaultTabPoints;
            walk.landings.emplace_back(stop, x);
        }
        x += metrics.horizontalAdvance(segments[i]) * pointsPerUnit;
        walk.segmentEnds.push_back(x);
    }
    return walk;
}

// A row of a table that is wider than the paper is broken before the first column that would run
// past it: the later columns go onto a line of their own, a little indented, with the same
// distances between their stops. All rows with the same stops break before the same stop, so that
// the columns of a table stay lined up on paper. Returns whether anything was broken.
bool breakWideRows(QTextDocument& paper, const QFont& font, QPaintDevice& device, double widthPoints,
                   const std::function<double(double)>& pointsToUnits) {
    const QFontMetricsF metrics(font, &device);
    const double pointsPerUnit = 72.0 / device.logicalDpiX();
    bool broke = false;
    QTextBlock block = paper.begin();
    while (block.isValid()) {
        // The rows that share this block's stops.
        const std::vector<double> stops = stopsOf(block);
        std::vector<QTextBlock> rows;
        for (QTextBlock b = block; b.isValid() && stopsOf(b) == stops; b = b.next())
            rows.push_back(b);
        QTextBlock next = rows.back().next();
        std::size_t breakStop = stops.size();
        for (const QTextBlock& row : rows) {
            const TabWalk walk = walkTabs(row.text(), stops, metrics, pointsPerUnit);
            for (std::size_t i = 0; i < walk.landings.size(); ++i)
                if (walk.segmentEnds[i + 1] > widthPoints) {
                    breakStop = std::min(breakStop, walk.landings[i].first);
                    break;
                }
        }
        if (stops.empty() || breakStop == 0 || breakStop >= stops.size()) {
            block = next;
            continue;
        }
        const double shift = stops[breakStop] - ContinuationIndentPoints;
        QList<QTextOption::Tab> tabs;
        QVariantList tabPoints;
        for (std::size_t i = breakStop; i < stops.size(); ++i) {
            tabs.append(QTextOption::Tab(pointsToUnits(stops[i] - shift), QTextOption::LeftTab));
            tabPoints.append(stops[i] - shift);
        }
        for (const QTextBlock& row : rows) {
            const TabWalk walk = walkTabs(row.text(), stops, metrics, pointsPerUnit);
            std::size_t landing = 0;
            while (landing < walk.landings.size() && walk.landings[landing].first < breakStop)
                ++landing;
            if (landing == walk.landings.size()) continue;
            qsizetype tab = -1;
            for (std::size_t i = 0; i <= landing; ++i)
                tab = row.text().indexOf('\t', tab + 1);
            QTextCursor cursor(&paper);
            cursor.setPosition(row.position() + int(tab));
            QTextBlockFormat continuation = row.blockFormat();
            continuation.setTabPositions(tabs);
            continuation.setProperty(TabPointsProperty, tabPoints);
            cursor.insertBlock(continuation); // the tab stays: it leads to the indented first stop
            broke = true;
        }
        block = next;
    }
    return broke;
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

void RichTextBox::printOn(QPagedPaintDevice& printer) const {
    // A copy laid out for the paper: the box's font at its size in points (a size in pixels
    // would shrink to the printer's dots), rows of tables too wide for the page broken into
    // lined-up parts, other lines wrapped at the page's width whatever the screen does, and
    // Qt's page margins and page numbers.
    std::unique_ptr<QTextDocument> paper(document()->clone());
    QFont f = font();
    if (f.pointSizeF() <= 0) f.setPointSizeF(boxPointSize());
    paper->setDefaultFont(f);
    QTextOption option = paper->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper->setDefaultTextOption(option);
    const double width = printer.pageLayout().paintRect(QPageLayout::Point).width() - 2 * PrintMarginPoints;
    for (int pass = 0; pass < 8 && breakWideRows(*paper, f, printer, width, [this](double points) {
                           return pointsToPixels(points);
                       });
         ++pass) {
    }
    paper->print(&printer);
}
