#include "gui/widgets/portWatch.h"

#include "core/providers/libraryError.h"
#include "core/providers/libraryLoadError.h"
#include "gui/widgets/linkRunner.h"

#include <QTimer>

#include <exception>

PortWatch::PortWatch(LinkRunner &runner, QObject *parent) : QObject(parent), m_runner(runner), m_timer(new QTimer(this))
{
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &PortWatch::_list);
}

void PortWatch::start()
{
    if (m_timer->isActive()) {
        return;
    }
    m_timer->start();
    _list();
}

void PortWatch::stop()
{
    m_timer->stop();
}

bool PortWatch::isRunning() const
{
    return m_timer->isActive();
}

void PortWatch::_list()
{
    // The exchange under way calls the library from the link's thread; the next tick lists instead.
    if (m_runner.isBusy()) {
        return;
    }
    std::optional<PortListing> listing;
    QString failure;
    try {
        listing = PortListing::take();
    } catch (const LibraryLoadError &error) {
        failure = error.message();
    } catch (const LibraryError &error) {
        failure = error.code() != 0 ? QStringLiteral("%1 (error %2)").arg(error.message()).arg(error.code())
                                    : error.message();
    } catch (const std::exception &error) {
        failure = QString::fromLocal8Bit(error.what());
    }
    // A listing that keeps failing has been told once: telling it every second would only repeat it.
    const bool unchanged = failure.isEmpty() ? m_failure.isEmpty() && listing == m_listing : !m_failure.isEmpty();
    if (unchanged) {
        return;
    }
    m_listing = listing;
    m_failure = failure;
    emit changed();
}
