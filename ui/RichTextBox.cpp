#include "RichTextBox.h"

#include "Text.h"

#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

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
    QTextEdit::clear();
    stops_ = {};
    fresh_ = true;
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
    QTextBlockFormat block;
    QList<QTextOption::Tab> tabs;
    QVariantList tabPoints;
    for (double points : stops_.effective()) {
        tabs.append(QTextOption::Tab(pointsToPixels(points), QTextOption::LeftTab));
        tabPoints.append(points);
    }
    block.setTabPositions(tabs);
    block.setProperty(TabPointsProperty, tabPoints);

    QTextCharFormat chars;
    chars.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(style.italic);
    chars.setFontUnderline(style.underline);
    if (style.sizeDelta != 0) {
        chars.setFontPointSize(boxPointSize() + style.sizeDelta);
        chars.setProperty(SizeDeltaProperty, style.sizeDelta);
    }

    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        if (fresh_ && document()->isEmpty()) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(chars);
        } else {
            cursor.insertBlock(block, chars);
        }
        fresh_ = false;
        cursor.insertText(toQString(piece), chars);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    cursor.endEditBlock();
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

void RichTextBox::printTo(QPrinter& printer) const {
    printer.setDocName(QString());
    // A copy laid out for the paper: the box's font at its size in points (a size in pixels
    // would shrink to the printer's dots), lines wrapped at the page's width whatever the
    // screen does, and Qt's page margins and page numbers.
    std::unique_ptr<QTextDocument> paper(document()->clone());
    QFont f = font();
    if (f.pointSizeF() <= 0) f.setPointSizeF(boxPointSize());
    paper->setDefaultFont(f);
    QTextOption option = paper->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    paper->setDefaultTextOption(option);
    paper->print(&printer);
}
