#pragma once

#include "core/alarm.h"
#include "core/deviceSettings.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class AlarmProvider;
class QUndoStack;

// The alarm page's undo history: every change the page makes to the alarm state is one step, kept as the state
// before and after it, so that undo and redo put back exactly what the screen showed. The history is the page's:
// each Connect empties it, so that a visit of the page starts with a history of its own.
class PageHistory : public QObject
{
    Q_OBJECT

public:
    // What the selection is once a step is undone or redone: as it was at that moment, none, or a given alarm
    // (found by identity in the list put back).
    struct Selection
    {
        enum class Kind
        {
            AsItWas,
            None,
            Alarm,
        };
        Kind kind = Kind::AsItWas;
        AlarmPtr alarm;

        [[nodiscard]] static Selection asItWas() { return {}; }
        [[nodiscard]] static Selection none() { return {Kind::None, nullptr}; }
        [[nodiscard]] static Selection of(AlarmPtr alarm) { return {Kind::Alarm, std::move(alarm)}; }
    };

    // One moment of the alarm state, as undo puts it back.
    struct State
    {
        DeviceSettings settings;
        AlarmList alarms;
        std::optional<std::int64_t> selection;
        // The order the rows are shown in: ascending or descending by altitude, or none claimed.
        std::optional<bool> sortAscending;
    };

    explicit PageHistory(AlarmProvider &alarms, QObject *parent = nullptr);

    [[nodiscard]] QUndoStack *stack() const { return m_stack; }

    // How a step reads and puts back the order the page claims for its rows, which the list alone does not say: a
    // list once sorted and then edited is in no order.
    void setSortKeeper(std::function<std::optional<bool>()> sortOrder, std::function<void(std::optional<bool>)> sortTo);

    // Runs change on the alarm state and keeps it as one step named name; a change that changed nothing leaves no
    // step. Without settings nothing can change, and nothing is kept.
    void record(const QString &name, const std::function<void()> &change, Selection onUndo = Selection::asItWas(),
                Selection onRedo = Selection::asItWas());

    [[nodiscard]] State current() const;
    void restore(const State &state, const Selection &selection);

signals:
    // An undo or a redo put a step's state back; name is the step's.
    void stepRestored(const QString &name, bool undone);

private:
    AlarmProvider &m_alarms;
    QUndoStack *const m_stack;
    std::function<std::optional<bool>()> m_sortOrder;
    std::function<void(std::optional<bool>)> m_sortTo;
};
