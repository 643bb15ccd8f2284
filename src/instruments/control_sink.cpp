/*
 * Holds one slot per bound control name and applies writes to them. bind must run first: it
 * resolves each name to a widget and a kind. Each write goes through find, which accepts only the
 * kinds that write suits; text boxes, lists and enabling act on the widget at once, while labels,
 * instruments and lamps store the newest value in their slot and queue it. flush then walks the
 * queue and pushes each slot's stored state to its widget.
 */
#include "instruments/control_sink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "instruments/instrument_label.h"
#include "instruments/lamp.h"
#include "instruments/led_bar.h"
#include "instruments/thermometer.h"

namespace {

template <typename T>
T* as(QWidget* w) {
    // Gives null when the widget is not a T or has been destroyed, so the immediate writes skip
    // it.
    return qobject_cast<T*>(w);
}

}  // namespace

// What each class of control takes, tried in this order.
const std::pair<const QMetaObject*, ControlSink::Kind> ControlSink::Kinds[] = {
    {&QLabel::staticMetaObject, Kind::Label},
    {&InstrumentLabel::staticMetaObject, Kind::InstrumentLabel},
    {&QLineEdit::staticMetaObject, Kind::TextBox},
    {&LedBar::staticMetaObject, Kind::LedBar},
    {&Thermometer::staticMetaObject, Kind::Thermometer},
    {&Lamp::staticMetaObject, Kind::Lamp},
    {&QComboBox::staticMetaObject, Kind::List},
};

void ControlSink::bind(QWidget* root, const QStringList& names) {
    // The unknown-name list is kept across binds, so a name reported once is not reported again.
    m_slots.clear();
    m_index.clear();
    m_queue.clear();
    m_unresolved.clear();
    m_slots.reserve(names.size());
    for (const QString& name : names) {
        // A name listed twice keeps its first slot.
        if (m_index.contains(name)) continue;
        QWidget* w = root->findChild<QWidget*>(name);
        if (!w) {
            m_unresolved << name;
            qWarning("ControlSink: no control named %s", qPrintable(name));
            continue;
        }
        Kind kind = Kind::Other;
        // The first entry of Kinds that the widget casts to wins; a widget matching none is Other,
        // which only enable accepts.
        for (const auto& [meta, k] : Kinds) {
            if (meta->cast(w)) {
                kind = k;
                break;
            }
        }
        // The index is the slot's position in m_slots, which later writes and the queue use.
        m_index.insert(name, int(m_slots.size()));
        Slot& slot = m_slots.emplace_back();
        slot.widget = w;
        slot.kind = kind;
    }
    // A flush never grows the queue beyond one entry per control: no allocation per frame.
    m_queue.reserve(m_slots.size());
}

ControlSink::Slot* ControlSink::find(const QString& control, std::initializer_list<Kind> kinds) {
    const auto it = m_index.constFind(control);
    // An unbound name and a bound control of the wrong kind fall through to the same single
    // report.
    if (it != m_index.cend()) {
        Slot& slot = m_slots[*it];
        for (Kind k : kinds)
            if (slot.kind == k) return &slot;
    }
    // A fault of the program, not of the data: reported once, not at every frame.
    if (!m_unknown.contains(control)) {
        m_unknown << control;
        qWarning("ControlSink: nothing bound to %s can take this write", qPrintable(control));
    }
    return nullptr;
}

void ControlSink::queue(Slot& slot) {
    // The queued flag keeps one queue entry per slot: three setValue calls on one bar between
    // flushes leave one entry and show only the last value.
    if (slot.queued) return;
    slot.queued = true;
    // The slot must be an element of m_slots, since its position is taken from its address.
    m_queue.push_back(int(&slot - m_slots.data()));
    // Fires only on the change from an empty queue to one entry, once per flush period.
    if (m_queue.size() == 1 && onPending) onPending();
}

void ControlSink::setText(const QString& control, const QString& text) {
    Slot* s = find(control, {Kind::Label, Kind::InstrumentLabel, Kind::TextBox});
    if (!s) return;
    if (s->kind == Kind::TextBox) {
        if (auto* box = as<QLineEdit>(s->widget)) box->setText(text);  // the user edits it
        return;
    }
    s->text = text;
    queue(*s);
}

void ControlSink::setValue(const QString& control, double value) {
    Slot* s = find(control, {Kind::LedBar, Kind::Thermometer});
    if (!s) return;
    s->value = value;
    queue(*s);
}

void ControlSink::toggle(const QString& control) {
    Slot* s = find(control, {Kind::Lamp});
    if (!s) return;
    s->toggled = true;
    queue(*s);
}

void ControlSink::select(const QString& combo, int index) {
    // Acts at once and is not queued; a slot whose widget is gone is skipped.
    if (Slot* s = find(combo, {Kind::List}))
        if (auto* c = as<QComboBox>(s->widget)) c->setCurrentIndex(index);
}

void ControlSink::enable(const QString& control) {
    // Any bound control can be enabled; the replies enable buttons.
    Slot* s = find(control, {Kind::Label, Kind::InstrumentLabel, Kind::TextBox, Kind::LedBar,
                             Kind::Thermometer, Kind::Lamp, Kind::List, Kind::Other});
    if (s && s->widget) s->widget->setEnabled(true);
}

void ControlSink::flush() {
    // Slots are applied in the order they were first queued since the last flush, each with its
    // newest stored state.
    for (int i : m_queue) {
        Slot& s = m_slots[i];
        // Cleared before the widget check, so a slot whose widget is gone can be queued again.
        s.queued = false;
        QWidget* w = s.widget;
        if (!w) continue;  // its window is gone
        switch (s.kind) {
            case Kind::Label: {
                auto* label = static_cast<QLabel*>(w);
                // Setting only changed text spares the label a repaint when frames repeat a
                // caption.
                if (label->text() != s.text) label->setText(s.text);
                break;
            }
            case Kind::InstrumentLabel:
                static_cast<InstrumentLabel*>(w)->setCaption(s.text);
                break;
            case Kind::LedBar:
                static_cast<LedBar*>(w)->setValue(s.value);
                break;
            case Kind::Thermometer:
                static_cast<Thermometer*>(w)->setValue(s.value);
                break;
            case Kind::Lamp:
                // One change per flush that saw a toggle: the lamp stands still once frames stop.
                if (s.toggled) static_cast<Lamp*>(w)->toggle();
                // Reset so a flush without a new toggle leaves the lamp as it is.
                s.toggled = false;
                break;
            case Kind::TextBox:
            case Kind::List:
            case Kind::Other:
                break;
        }
    }
    // Cleared after the loop so the reserved capacity from bind is reused.
    m_queue.clear();
}
