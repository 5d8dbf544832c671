#pragma once

#include <QIcon>

// The window's icon: the artwork the desktop installs under hicolor, in the sizes a window's own icon is drawn at.
[[nodiscard]] QIcon applicationIcon();

// The names alone, which a command without a window needs for the data folder that holds the backups.
void applyApplicationNames();

// Gives the running application the names and the icon that its desktop entry and package use, so that the
// desktop pairs the window with its menu entry (the window class on X11, the application id on Wayland) and shows
// the same icon. Call once the application object exists.
void applyApplicationIdentity();
