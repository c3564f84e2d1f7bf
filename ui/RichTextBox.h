#pragma once
// The listing windows' rich-text box: the listings write into it through RichTextSink, the user
// may edit it, and it prints and saves what it holds, edits and chosen font included.
#include "RichText.h"
#include "RtfWriter.h"

#include <QFont>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPrinter;

class RichTextBox : public QTextEdit, public RichTextSink {
    Q_OBJECT
  public:
    explicit RichTextBox(QWidget* parent = nullptr);
    ~RichTextBox() override;

    void clear() override;
    void setWordWrap(bool on) override;
    void setTabStop(int index, double points) override;
    void setTabCount(int count) override;
    void appendLine(const std::string& text, const TextStyle& style = {}) override;
    // The paragraphs of a fill are one edit: one undo step, laid out once at its end.
    void beginFill() override;
    void endFill() override;

    // The font of the whole box; sized runs keep their distance from it, and the tab stops follow
    // its width (see setStopFont).
    void setBoxFont(const QFont& font);
    // The font for which the sink's stops are given in points. Under a wider or narrower box font
    // the stops move with its width; under any font a stop that a text before it would reach
    // moves right of that text, so that no text runs into the next one and none jumps a column.
    // Unset, the stops are taken as given.
    void setStopFont(const QFont& font);
    QFont boxFont() const { return font(); }
    double boxPointSize() const;

    // What the box holds now, ready for the rich-text writer.
    RtfDocument toRtfDocument() const;
    // Returns the reason of a failure, empty on success.
    std::string saveAsRtf(const std::string& fileName) const;
    // One print job of the whole text with an empty document title.
    void printTo(QPrinter& printer) const;
    // The same, and the reason of a failure, empty on success. A printer that prints to a file
    // prints to a new file beside it, which replaces the file (or the file a link names) only when
    // the whole job was written: after a failure the old file is as it was.
    std::string print(QPrinter& printer) const;
    // print's message for the user: the listing, the file it went to, and the reason.
    static std::string printFailure(const QPrinter& printer, const std::string& reason);

  private:
    void printOn(QPagedPaintDevice& device) const;
    double pointsToPixels(double points) const;
    double pixelsToPoints(double pixels) const;
    // Writes the paragraphs held back, with their stops laid out when the stops follow a font.
    void writeGroup();
    // Inserts paragraphs at the end, the first of them in the block of an empty new text.
    void insertParagraphs(const QTextBlockFormat& block, const QTextCharFormat& chars, const QString& text);
    QTextCharFormat charsOf(const TextStyle& style) const;
    // Lays out the tab stops of the blocks from the group that holds `first` to the end.
    void fitStops(int first);
    // How much wider the font is than the one the stops were given for, on the device.
    double stopScale(QPaintDevice& device, const QFont& font) const;
    QFont inPoints(QFont font) const;

    TabStops stops_;
    bool fresh_ = true; // no paragraph written since the last clear
    int fillDepth_ = 0;
    int fillStart_ = 0; // the first block a fill may have written
    // The fill starts the text: its groups go in with their stops laid out for their own texts.
    // A fill that adds to a text lays out the stops of what it joins again at its end.
    bool fitOnWrite_ = false;
    std::optional<QFont> stopFont_;
    QTextCursor fill_; // holds the open edit of a fill
    // The paragraphs appended last with the same stops, not yet in the document, in runs of one
    // style: they are written when the stops change and when the fill ends, so that their stops
    // are laid out from their texts before they go in.
    struct Run {
        TextStyle style;
        QString text;
    };
    std::vector<Run> group_;
    TabStops groupStops_;
    std::vector<double> groupListed_; // the stops the group honours
    // The texts measured during a fill, each distinct one once per font.
    struct FillMeasure;
    std::unique_ptr<FillMeasure> fillMeasure_;
};
