#pragma once

#include <QBoxLayout>
#include <QSizePolicy>
#include <QSpacerItem>

// Room between the alarm page's lines and rows that the layout gives up, down to `kept`, before any control shrinks
// or leaves a short window.
inline void addPageGap(QBoxLayout *layout, int height, int kept = 0)
{
    if (kept > 0) {
        layout->addSpacing(kept);
    }
    layout->addSpacerItem(new QSpacerItem(0, height - kept, QSizePolicy::Minimum, QSizePolicy::Preferred));
}
