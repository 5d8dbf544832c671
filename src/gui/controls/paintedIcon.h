#pragma once

#include <QIcon>
#include <QSize>

#include <functional>

class QPainter;

// An icon drawn in code rather than from artwork: paint draws it in logical pixels on a transparent ground, with
// smoothing on, once for a normal display and once for a 2x one, so that it stays sharp on both.
[[nodiscard]] QIcon paintedIcon(const QSize &size, const std::function<void(QPainter &painter)> &paint);
