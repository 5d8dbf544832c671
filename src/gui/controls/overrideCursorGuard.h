#pragma once

#include <Qt>

// Shows the given cursor over the whole application for as long as the guard lives, even when the guarded
// work throws.
class OverrideCursorGuard
{
public:
    explicit OverrideCursorGuard(Qt::CursorShape shape);
    ~OverrideCursorGuard();

    OverrideCursorGuard(const OverrideCursorGuard &) = delete;
    OverrideCursorGuard &operator=(const OverrideCursorGuard &) = delete;
};
