#pragma once

#include "gui/widgets/urlOpener.h"

#include <QList>
#include <QUrl>

#include <stdexcept>

// Records what it is asked, and answers as the test sets it up.
class FakeUrlOpener : public UrlOpener
{
public:
    bool canOpen(const QUrl &url) override
    {
        asked << url;
        if (failOnAsk) {
            throw std::runtime_error("no desktop services");
        }
        return answer;
    }
    bool open(const QUrl &url) override
    {
        opened << url;
        return starts;
    }

    bool answer = true;
    // What open() answers: whether a browser started.
    bool starts = true;
    bool failOnAsk = false;
    QList<QUrl> asked;
    QList<QUrl> opened;
};
