/*
 * Sets or clears a tab's icon from an image list and keeps the index as a dynamic property on the
 * page, from which it is read back.
 */
#include "TabPictures.h"

#include <QTabWidget>
#include <QVariant>

namespace {
constexpr const char* pictureProperty = "tabPictureIndex";
}

void setTabPicture(QTabWidget& pages, QWidget& page, const ImageList& images, int index) {
    const int tab = pages.indexOf(&page);
    if (tab < 0) return;
    const bool inList = index >= 0 && index < static_cast<int>(images.size());
    pages.setTabIcon(tab, inList ? images[static_cast<std::size_t>(index)] : QIcon());
    // With three images, index 3 clears the icon and stores -1.
    page.setProperty(pictureProperty, inList ? index : -1);
}

int tabPicture(const QTabWidget& pages, const QWidget& page) {
    if (pages.indexOf(const_cast<QWidget*>(&page)) < 0) return -1;
    const QVariant value = page.property(pictureProperty);
    return value.isValid() ? value.toInt() : -1;
}
