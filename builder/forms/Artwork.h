#pragma once
// The character builder's own pictures, drawn in code: the cairn of the splash, about box and
// postcard, the game's word mark, the warning sign and the pictures of the page tabs.
#include "TabPictures.h"

#include <QPixmap>
#include <QSize>

QPixmap cairnPicture(QSize size);
QPixmap wordMarkPicture(QSize size);
QPixmap warningPicture(int side);
// The page control's image list: 0..7 the pages, 8 validation passed, 9 warnings, 10 errors.
const ImageList& tabImages();
