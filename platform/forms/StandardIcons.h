#pragma once
// The style's standard pictures as the program's tool-bar images. A style
// may have some of them only small (16 pixels): drawn on a tool bar of
// larger images they stand out, smaller and higher than their neighbours.

#include <QIcon>
#include <QStyle>

namespace platform {

// The style's icon, with a picture of `size` pixels (scaled up from its
// largest where it has none that large).
QIcon StandardIcon(QStyle::StandardPixmap which, int size);

}  // namespace platform
