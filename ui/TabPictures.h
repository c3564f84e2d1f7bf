#pragma once
// Pictures on the tabs of a page control, taken by index from an image list, as the tab's
// caption and picture show a page's state.
#include <QIcon>

#include <vector>

class QTabWidget;
class QWidget;

using ImageList = std::vector<QIcon>;

// The picture of the page's tab; an index outside the list clears it. The index is kept.
void setTabPicture(QTabWidget& pages, QWidget& page, const ImageList& images, int index);
int tabPicture(const QTabWidget& pages, const QWidget& page); // -1: none
