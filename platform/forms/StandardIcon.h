#pragma once
// The application style's standard icon, read from its image files only when
// it is first drawn or measured: windows made at start but shown later do not
// pay for their icons at start. It draws exactly as the style's own icon.
//
// A style may have some pictures only small (16 pixels): drawn on a tool bar
// of larger images they stand out, smaller and higher than their neighbours.
// Given a `size`, the icon also has a picture of that size, scaled from the
// style's largest where the style has none that large.

#include <QIcon>
#include <QStyle>

namespace platform {

QIcon StandardIcon(QStyle::StandardPixmap pixmap, int size = 0);

}  // namespace platform
