#pragma once

#include <QIcon>

// The application's icon in the sizes the desktop installs under hicolor.
[[nodiscard]] QIcon applicationIcon();

// Gives the running application the names and the icon that its desktop entry and package use, so that the
// desktop pairs the window with its menu entry (the window class on X11, the application id on Wayland) and shows
// the same icon. Call once the application object exists.
void applyApplicationIdentity();
