#pragma once
// The application style's standard icon, read from its image files only when
// it is first drawn or measured: windows made at start but shown later do not
// pay for their icons at start. It draws exactly as the style's own icon.

#include <QIcon>
#include <QStyle>

namespace platform {

QIcon StandardIcon(QStyle::StandardPixmap pixmap);

}  // namespace platform
