#pragma once
// Where the decoders of both programs write a window's labels, instruments, lamps, text boxes,
// lists and buttons, addressed by control name.
//
// Frames can come at hundreds a second, faster than anyone can read a label; repainting every
// label for every frame cost a third of a core at 400 frames/s. So a frame only records what
// each label, instrument or lamp is to show, and the window's tick applies the newest of it at
// once (flush). A lamp toggled by any number of frames changes once per flush, so it blinks at
// the tick's pace whatever the frame rate. Text boxes (the user edits them), lists and buttons
// take their change at once.
//
// The window binds the sink once, at start, to every name its decoders may address: each is
// resolved to its control then, and a name no control has is reported there (unresolved()),
// not dropped frame after frame. A write to a name that was not bound, or that its control
// cannot take, is refused and reported once (unknown()).
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

class ControlSink {
public:
    // Resolves each name among the named widgets below root, in place of what was bound
    // before; what was pending is dropped.
    void bind(QWidget* root, const QStringList& names);

    // Caption of a label or instrument label, shown on the next flush; a text box's at once.
    void setText(const QString& control, const QString& text);
    // Value of a LED bar or thermometer, shown on the next flush.
    void setValue(const QString& control, double value);
    // A lamp changes its lit state on the next flush, however many frames toggled it.
    void toggle(const QString& control);
    // A list's entry (-1 none) and a button's enabled state, at once.
    void select(const QString& combo, int index);
    void enable(const QString& control);

    // Show what the frames since the last flush left for the controls.
    void flush();
    [[nodiscard]] bool pending() const { return !m_queue.empty(); }
    // Runs when a write leaves the first change since the last flush: the window starts the
    // tick that will show it.
    std::function<void()> onPending;

    // The bound names no control has, and the names written that were not bound or whose
    // control cannot take the write.
    [[nodiscard]] const QStringList& unresolved() const { return m_unresolved; }
    [[nodiscard]] const QStringList& unknown() const { return m_unknown; }

private:
    enum class Kind { Label, InstrumentLabel, TextBox, LedBar, Thermometer, Lamp, List, Other };
    static const std::pair<const QMetaObject*, Kind> Kinds[7];
    struct Slot {
        QPointer<QWidget> widget;
        Kind kind = Kind::Other;
        QString text;
        double value = 0;
        bool queued = false;
        bool toggled = false;
    };

    // The slot of a bound control that can take a write of one of kinds, else nullptr.
    Slot* find(const QString& control, std::initializer_list<Kind> kinds);
    void queue(Slot& slot);

    std::vector<Slot> m_slots;
    QHash<QString, int> m_index;  // name -> slot, built once at bind
    std::vector<int> m_queue;     // slots changed since the last flush, in order
    QStringList m_unresolved;
    QStringList m_unknown;
};
