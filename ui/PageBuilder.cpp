/*
 * Lays out pages of captioned controls. FieldGrid puts captions and controls into the cells of a
 * grid, while PageBuilder fills a page from left to right in columns and from top to bottom within
 * each. PageBuilder works with a cursor: container_ is the widget that parents the next control,
 * target_ is that widget's layout, and row_ is the open row, or null. Starting a column, group or
 * panel moves the cursor, and endGroup moves it back, so the order of calls is the order on the
 * page. Captions are tied to their controls by object name, with "Caption" added.
 */
#include "PageBuilder.h"

#include "ListBox.h"
#include "Picture.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "StringGrid.h"
#include "Text.h"
#include "TreeView.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

QString objectNameOf(const char* name) {
    return QString::fromLatin1(name);
}

// The control must have its object name by now: "Width" gives the label "WidthCaption", the name
// alignCaptions looks for. As the buddy, the control gets the focus from an accelerator in the
// caption.
QLabel* captionOf(QWidget& control, const QString& text, QWidget& parent) {
    auto* label = named<QLabel>(parent, control.objectName() + QStringLiteral("Caption"), text);
    label->setBuddy(&control);
    return label;
}

// The parent and the grid are held by reference and must outlive this object.
FieldGrid::FieldGrid(QWidget& parent, QGridLayout& grid) : parent_(parent), grid_(grid) {}

// The new grid has no parent: nothing owns it until the caller sets it on a widget or adds it to
// another layout.
FieldGrid::FieldGrid(QWidget& parent) : FieldGrid(parent, *new QGridLayout) {}

// Appends a row: the caption in column 0, then two controls in columns 1 and 2. A single control
// spans columns 1 to 3, so it can use the width that pairs in other rows take up.
QLabel* FieldGrid::field(QLabel& caption, QWidget* first, QWidget* second) {
    caption.setBuddy(first);
    grid_.addWidget(&caption, row_, 0);
    if (second) {
        grid_.addWidget(first, row_, 1);
        grid_.addWidget(second, row_, 2);
    } else {
        grid_.addWidget(first, row_, 1, 1, 3);
    }
    ++row_;
    return &caption;
}

QLabel* FieldGrid::field(const QString& caption, QWidget* first, QWidget* second) {
    return field(*captionOf(*first, caption, parent_), first, second);
}

QLabel* FieldGrid::field(const QString& caption, const SpinEdit& spin) {
    return field(caption, spin.edit, spin.spinner);
}

void FieldGrid::fields(std::initializer_list<Field> fields) {
    for (const Field& f : fields)
        field(f.caption, f.first, f.second);
}

// Places a field at a chosen cell instead of the next row. With column 2 and columns 2, the
// caption is in column 2 and the control covers columns 3 and 4.
QLabel* FieldGrid::at(int row, int column, const QString& caption, QWidget* control, int columns) {
    QLabel* label = captionOf(*control, caption, parent_);
    grid_.addWidget(label, row, column);
    grid_.addWidget(control, row, column + 1, 1, columns);
    used(row);
    return label;
}

// The edit is the caption's buddy; the spinner goes beside it. Column 0 thus fills cells 0, 1 and
// 2.
QLabel* FieldGrid::at(int row, int column, const QString& caption, const SpinEdit& spin) {
    QLabel* label = at(row, column, caption, spin.edit);
    grid_.addWidget(spin.spinner, row, column + 2);
    return label;
}

QVBoxLayout* addColumn(QHBoxLayout& columns, QWidget& parent, const QString& heading, int stretch) {
    auto* column = new QVBoxLayout;
    if (!heading.isEmpty()) column->addWidget(new QLabel(heading, &parent));
    columns.addLayout(column, stretch);
    return column;
}

// The list must already have a parent, which also becomes the parent of the heading and the hint.
// Only the list stretches, so it takes the spare height between the two labels.
QVBoxLayout* addListColumn(QHBoxLayout& columns, QWidget& list, const QString& heading, const QString& hint,
                           int stretch) {
    QWidget& parent = *list.parentWidget();
    QVBoxLayout* column = addColumn(columns, parent, heading, stretch);
    column->addWidget(&list, 1);
    column->addWidget(new QLabel(hint, &parent));
    return column;
}

QHBoxLayout* addButtonRow(QBoxLayout& into, std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls)
        row->addWidget(control);
    into.addLayout(row);
    return row;
}

void fitSpinEdit(const SpinEdit& spin) {
    spin.edit->setMaximumWidth(48);
    // The height is taken once, from the edit's present size hint, so the edit's font should be
    // set before.
    spin.spinner->setFixedHeight(spin.edit->sizeHint().height());
}

// Gives the captions of the controls one common width, so that the controls after them start at
// the same place. The first pass collects the labels and the widest hint, the second applies it:
// hints of 40, 72 and 55 all become a minimum of 72. Null controls, controls without a parent and
// those without a caption are passed over.
void alignCaptions(const std::vector<QWidget*>& controls) {
    std::vector<QLabel*> captions;
    int width = 0;
    for (QWidget* control : controls) {
        if (!control || !control->parentWidget()) continue;
        // Only direct children are searched, so a label of the same name inside a nested panel is
        // not taken.
        auto* caption = control->parentWidget()->findChild<QLabel*>(control->objectName() + QStringLiteral("Caption"),
                                                                     Qt::FindDirectChildrenOnly);
        if (!caption) continue;
        captions.push_back(caption);
        width = std::max(width, caption->sizeHint().width());
    }
    for (QLabel* caption : captions) caption->setMinimumWidth(width);
}

// The page must not have a layout yet, as a widget holds only one. The first column is opened at
// once, so the cursor is valid before any control is added.
PageBuilder::PageBuilder(QWidget& page) : page_(page), columns_(new QHBoxLayout(&page)) {
    columns_->setContentsMargins(4, 4, 4, 4);
    columns_->setSpacing(6);
    column();
}

void PageBuilder::column(int stretch) {
    endRow();
    // Groups left open in the former column are forgotten; endGroup cannot lead back into them.
    stack_.clear();
    columnWidget_ = new QWidget(&page_);
    auto* layout = new QVBoxLayout(columnWidget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    columns_->addWidget(columnWidget_, stretch);
    column_ = layout;
    target_ = layout;
    container_ = columnWidget_;
}

// Always starts directly in the current column, closing whatever group or panel is open, so groups
// do not nest. Use panel() for a nested frame.
QGroupBox* PageBuilder::group(const char* name, const std::string& caption, int stretch) {
    endRow();
    stack_.clear();
    target_ = column_;
    container_ = columnWidget_;
    auto* box = named<QGroupBox>(*columnWidget_, objectNameOf(name), toQString(caption));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    column_->addWidget(box, stretch);
    // The column is the place endGroup returns to.
    stack_.push_back({target_, container_});
    target_ = layout;
    container_ = box;
    return box;
}

// Opens a frame where the cursor stands, so panels can nest. After group() and panel() the stack
// holds two places: the first endGroup leads back into the group, the second into the column.
QWidget* PageBuilder::panel(const char* name, const std::string& heading) {
    endRow();
    auto* frame = named<QWidget>(*container_, objectNameOf(name));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    target_->addWidget(frame);
    stack_.push_back({target_, container_});
    target_ = layout;
    container_ = frame;
    if (!heading.empty()) {
        auto* title =
            named<QLabel>(*frame, objectNameOf(name) + QStringLiteral("Heading"), toQString(heading));
        QFont font = title->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        title->setFont(font);
        layout->addWidget(title);
    }
    return frame;
}

void PageBuilder::endGroup() {
    endRow();
    // A call too many only ends the open row; the cursor stays in the column.
    if (stack_.empty()) return;
    target_ = stack_.back().first;
    container_ = stack_.back().second;
    stack_.pop_back();
}

void PageBuilder::row() {
    endRow();
    row_ = new QHBoxLayout();
    row_->setSpacing(4);
    target_->addLayout(row_);
    // Kept after endRow clears row_, so that spinner() can still find the line its edit is on.
    lastRow_ = row_;
}

// The stretch at the end keeps the row's controls together at its start. With no open row nothing
// happens, so other methods can call this freely.
void PageBuilder::endRow() {
    if (row_) row_->addStretch(1);
    row_ = nullptr;
}

void PageBuilder::stretch() {
    endRow();
    target_->addStretch(1);
}

namespace {
constexpr int captionGap = 12;
}

// Puts a control into the open row, or on a line of its own when there is none. On its own line
// the control fills the width and the stretch argument shares out the height; in an open row it
// keeps to its own width and that argument has no effect.
void PageBuilder::place(QWidget* widget, const std::string& caption, int stretch) {
    QHBoxLayout* line = row_;
    if (!line) {
        line = new QHBoxLayout();
        line->setSpacing(4);
        target_->addLayout(line, stretch);
    }
    if (!caption.empty()) {
        // A caption that follows another control in a row stands clear of it, however wide the
        // value before it grows.
        if (row_ && line->count() > 0) line->addSpacing(captionGap);
        line->addWidget(captionOf(*widget, toQString(caption), *container_));
    }
    line->addWidget(widget, row_ ? 0 : 1);
    // A line made for a single control counts as well, so a spinner can join an edit outside any
    // row().
    lastRow_ = line;
}

// Takes a control made elsewhere. It is moved into the container first, since its caption becomes
// a child of the container and alignCaptions looks for the two under the same parent. A caption
// needs the control's object name to be set.
void PageBuilder::add(QWidget* widget, const std::string& caption, int stretch) {
    widget->setParent(container_);
    place(widget, caption, stretch);
}

QLineEdit* PageBuilder::edit(const char* name, const std::string& caption, const std::string& text,
                             const std::string& hint) {
    auto* e = named<QLineEdit>(*container_, objectNameOf(name), toQString(text));
    if (!hint.empty()) e->setToolTip(toQString(hint));
    e->setMinimumWidth(48);
    place(e, caption, 0);
    return e;
}

// To be called soon after edit(), while the edit's line is still the last one.
UpDown* PageBuilder::spinner(const char* name, QLineEdit& edit, int minimum, int maximum, int position) {
    auto* u = named<UpDown>(*container_, objectNameOf(name));
    u->setRange(minimum, maximum);
    u->associate(&edit);
    u->setPosition(position);
    u->setFixedHeight(edit.sizeHint().height()); // no taller than its edit, so rows stay one line
    if (lastRow_) {
        // The spinner goes directly after its edit, not at the end, where a closed row has its
        // stretch: with the caption at 0 and the edit at 1, it is inserted at 2. If the edit is
        // not on this line, indexOf gives -1 and the spinner is appended.
        const int at = lastRow_->indexOf(&edit);
        if (at >= 0) lastRow_->insertWidget(at + 1, u);
        else lastRow_->addWidget(u);
    } else {
        target_->addWidget(u);
    }
    return u;
}

QLabel* PageBuilder::value(const char* name, const std::string& caption, const std::string& text) {
    auto* l = named<QLabel>(*container_, objectNameOf(name), toQString(text));
    // Keeps some room for the value, so a short or empty text does not shrink the label to
    // nothing.
    l->setMinimumWidth(36);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    place(l, caption, 0);
    return l;
}

QLabel* PageBuilder::label(const char* name, const std::string& text, const std::string& hint) {
    auto* l = named<QLabel>(*container_, objectNameOf(name), toQString(text));
    if (!hint.empty()) l->setToolTip(toQString(hint));
    place(l, {}, 0);
    return l;
}

QPushButton* PageBuilder::button(const char* name, const std::string& caption, const std::string& hint) {
    auto* b = named<QPushButton>(*container_, objectNameOf(name), toQString(caption));
    if (!hint.empty()) b->setToolTip(toQString(hint));
    // In a dialog, Qt makes an auto-default button with the focus the one Enter presses; these
    // buttons stay out of that.
    b->setAutoDefault(false);
    place(b, {}, 0);
    return b;
}

QCheckBox* PageBuilder::check(const char* name, const std::string& caption, const std::string& hint) {
    auto* c = named<QCheckBox>(*container_, objectNameOf(name), toQString(caption));
    if (!hint.empty()) c->setToolTip(toQString(hint));
    place(c, {}, 0);
    return c;
}

QComboBox* PageBuilder::combo(const char* name, const std::string& caption, const std::vector<std::string>& items,
                              bool editable, const std::string& hint) {
    auto* c = named<QComboBox>(*container_, objectNameOf(name));
    c->setEditable(editable);
    // Qt selects the first item added to an empty box, so a box with items starts on the first
    // one.
    for (const std::string& item : items) c->addItem(toQString(item));
    if (!hint.empty()) c->setToolTip(toQString(hint));
    place(c, caption, 0);
    return c;
}

ListBox* PageBuilder::list(const char* name, const std::string& caption, const std::string& hint, int stretch) {
    auto* l = named<ListBox>(*container_, objectNameOf(name));
    if (!hint.empty()) l->setToolTip(toQString(hint));
    // Named as captionOf would name it, so alignCaptions finds it too, but without a buddy. It is
    // placed before endRow: in an open row it joins that row, and the list then goes below at full
    // width.
    if (!caption.empty()) label((std::string(name) + "Caption").c_str(), caption);
    endRow();
    target_->addWidget(l, stretch);
    return l;
}

StringGrid* PageBuilder::grid(const char* name, int columns, int fixedRows, const std::string& hint, int stretch) {
    endRow();
    auto* g = named<StringGrid>(*container_, objectNameOf(name));
    g->setFixedRows(fixedRows);
    g->setFixedCols(0);
    g->setGridCols(columns);
    // One row below the fixed ones to start with: 2 fixed rows give 3 in all.
    g->setGridRows(fixedRows + 1);
    g->setRowSelect(false);
    g->setEditable(false);
    g->setDefaultRowHeight(16);
    g->setWordWrap(false);
    if (!hint.empty()) g->setToolTip(toQString(hint));
    target_->addWidget(g, stretch);
    return g;
}

TreeView* PageBuilder::tree(const char* name, const std::string& hint, int stretch) {
    endRow();
    auto* t = named<TreeView>(*container_, objectNameOf(name));
    if (!hint.empty()) t->setToolTip(toQString(hint));
    target_->addWidget(t, stretch);
    return t;
}

QTextEdit* PageBuilder::memo(const char* name, const std::string& caption, bool readOnly, int stretch) {
    // As in list(), the caption may still join an open row, while the memo itself always goes
    // below it.
    if (!caption.empty()) label((std::string(name) + "Caption").c_str(), caption);
    endRow();
    auto* m = named<QTextEdit>(*container_, objectNameOf(name));
    m->setReadOnly(readOnly);
    // Pasted text loses its formatting.
    m->setAcceptRichText(false);
    m->setTabChangesFocus(true); // the files keep no tab; Tab moves on to the next control
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    target_->addWidget(m, stretch);
    return m;
}

RadioGroup* PageBuilder::radioGroup(const char* name, const std::string& caption,
                                    const std::vector<std::string>& items) {
    endRow();
    // The group gets the caption itself, so no separate caption label is made for it.
    auto* r = named<RadioGroup>(*container_, objectNameOf(name), caption);
    r->setItems(items);
    target_->addWidget(r);
    return r;
}

PictureBox* PageBuilder::picture(const char* name) {
    auto* p = named<PictureBox>(*container_, objectNameOf(name));
    // On a line of its own the picture takes a share of the spare height; in an open row the 1 has
    // no effect.
    place(p, {}, 1);
    return p;
}
