/*
 * Both size hints come from the other combo box while a comparison, repeated at each call, finds
 * the two alike.
 */
#include "ListCombo.h"

ListCombo::ListCombo(const QComboBox& sizedLike, QWidget* parent) : QComboBox(parent), like_(&sizedLike) {}

bool ListCombo::sameAsModel() const {
    const QComboBox* like = like_.data();
    // The pointer turns null once the other box is destroyed; a box compared with itself would ask
    // itself for its size without end.
    if (!like || like == this || like->count() != count() || like->font() != font() || like->style() != style() ||
        like->isEditable() != isEditable() || like->sizeAdjustPolicy() != sizeAdjustPolicy() ||
        like->minimumContentsLength() != minimumContentsLength() || like->iconSize() != iconSize() ||
        like->placeholderText() != placeholderText())
        return false;
    // An icon on either side rules out sharing.
    for (int i = 0; i < count(); ++i)
        if (like->itemText(i) != itemText(i) || !itemIcon(i).isNull() || !like->itemIcon(i).isNull()) return false;
    return true;
}

QSize ListCombo::sizeHint() const {
    return sameAsModel() ? like_->sizeHint() : QComboBox::sizeHint();
}

QSize ListCombo::minimumSizeHint() const {
    return sameAsModel() ? like_->minimumSizeHint() : QComboBox::minimumSizeHint();
}
