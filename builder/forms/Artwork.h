#pragma once
// The character builder's own pictures, drawn in code: the cairn of the splash, about box and
// postcard, the game's word mark, the warning sign and the pictures of the page tabs.
#include "TabPictures.h"

#include <QPixmap>
#include <QSize>

#include <functional>

class QLabel;

QPixmap cairnPicture(QSize size);
QPixmap wordMarkPicture(QSize size);
QPixmap warningPicture(int side);
// Gives the label the picture that `make` draws when the label's window is first shown, not now:
// the side windows are all created at start, and most are never shown.
void setPictureOnFirstShow(QLabel& label, std::function<QPixmap()> make);
// The page control's image list: 0..7 the pages, 8 validation passed, 9 warnings, 10 errors,
// 11 the magic page.
const ImageList& tabImages();
inline constexpr int MagicTabPicture = 11;
