/*
 * Keeps each undo step as two whole snapshots rather than as an edit to reverse. A change handed
 * to record runs between two calls of current, and if the two states differ they go onto the undo
 * stack as one StateChange. The stack's undo and redo come back through that command to restore,
 * which gives the row order to the page's callback and the rest to the alarm provider;
 * stepRestored is sent after that.
 */
#include "gui/pages/pageHistory.h"

#include "core/providers/alarmProvider.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace {

// Alarms are compared by content and position, so the same alarms in another order count as a
// difference. The selection and the claimed row order are left out: a change that touches only
// those leaves no step.
bool sameState(const PageHistory::State &a, const PageHistory::State &b)
{
    if (a.alarms.size() != b.alarms.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.alarms.size(); ++i) {
        if (*a.alarms.at(i) != *b.alarms.at(i)) {
            return false;
        }
    }
    return a.settings.metricUnits == b.settings.metricUnits && a.settings.climbBeeps == b.settings.climbBeeps &&
           a.settings.hardDeckSpeedHigh == b.settings.hardDeckSpeedHigh &&
           a.settings.serialNumber == b.settings.serialNumber && a.settings.firmwareId == b.settings.firmwareId &&
           a.settings.jumpCount == b.settings.jumpCount;
}

// A step is done already when it is pushed: its first redo, which QUndoStack calls on push, does nothing.
class StateChange : public QUndoCommand
{
public:
    StateChange(PageHistory &history, const QString &name, PageHistory::State before, PageHistory::State after,
                PageHistory::Selection onUndo, PageHistory::Selection onRedo)
        : QUndoCommand(name), m_history(history), m_before(std::move(before)), m_after(std::move(after)),
          m_onUndo(std::move(onUndo)), m_onRedo(std::move(onRedo))
    {
    }

    void undo() override
    {
        m_history.restore(m_before, m_onUndo);
        // Sent after the restore, so that a listener finds the earlier state already in place.
        emit m_history.stepRestored(text(), true);
    }

    void redo() override
    {
        if (m_done) {
            m_done = false;
            return;
        }
        m_history.restore(m_after, m_onRedo);
        emit m_history.stepRestored(text(), false);
    }

private:
    PageHistory &m_history;
    const PageHistory::State m_before;
    const PageHistory::State m_after;
    const PageHistory::Selection m_onUndo;
    const PageHistory::Selection m_onRedo;
    // Cleared by the redo that push makes and not set again, so that each later redo does restore.
    bool m_done = true;
};

} // namespace

PageHistory::PageHistory(AlarmProvider &alarms, QObject *parent)
    : QObject(parent), m_alarms(alarms), m_stack(new QUndoStack(this))
{
}

void PageHistory::setSortKeeper(std::function<std::optional<bool>()> sortOrder,
                                std::function<void(std::optional<bool>)> sortTo)
{
    m_sortOrder = std::move(sortOrder);
    m_sortTo = std::move(sortTo);
}

PageHistory::State PageHistory::current() const
{
    State state;
    if (const auto settings = m_alarms.deviceSettings()) {
        state.settings = *settings;
    }
    // A copy of the entries: the list itself changes in place.
    state.alarms = *m_alarms.alarms();
    // The list is kept once, in state.alarms, and restore hands it to the provider beside the
    // settings.
    state.settings.alarms.reset();
    state.selection = m_alarms.selectedAlarmIndex();
    if (m_sortOrder) {
        state.sortAscending = m_sortOrder();
    }
    return state;
}

void PageHistory::record(const QString &name, const std::function<void()> &change, Selection onUndo, Selection onRedo)
{
    if (!m_alarms.deviceSettings()) {
        change();
        return;
    }
    State before = current();
    change();
    State after = current();
    if (sameState(before, after)) {
        return;
    }
    // The stack owns the command from here, and drops any steps that had been undone before it.
    m_stack->push(
        new StateChange(*this, name, std::move(before), std::move(after), std::move(onUndo), std::move(onRedo)));
}

void PageHistory::restore(const State &state, const Selection &selection)
{
    std::optional<std::int64_t> selected = state.selection;
    switch (selection.kind) {
    case Selection::Kind::AsItWas:
        break;
    case Selection::Kind::None:
        selected.reset();
        break;
    case Selection::Kind::Alarm: {
        // The third of three alarms gives 2; an alarm missing from the list gives -1, which
        // becomes no selection rather than a bad index.
        const qsizetype index = state.alarms.indexOf(selection.alarm);
        selected = index >= 0 ? std::optional<std::int64_t>(index) : std::nullopt;
        break;
    }
    }
    // Before the state, whose notification redraws the arrow.
    if (m_sortTo) {
        m_sortTo(state.sortAscending);
    }
    m_alarms.restoreState(state.settings, state.alarms, selected);
}
