#include "platform/window_slot.h"

#include <QEvent>

// Watches the close box of a window whose close box unloads it. Only the close box reaches
// it: a dialog's own accept() or reject() closes it without a close event to its filters, so
// those buttons hide the dialog as every other own button does.
class WindowSlotBase::CloseWatch : public QObject {
public:
    CloseWatch(QWidget* window, WindowSlotBase& slot) : QObject(window), m_slot(slot) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) m_slot.unload(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    WindowSlotBase& m_slot;  // outlives the watch: the slot deletes its windows
};

WindowSlotBase::~WindowSlotBase() {
    reset();
    for (const QPointer<QWidget>& w : m_unloaded) delete w.data();
}

void WindowSlotBase::reset() {
    delete m_window.data();
}

void WindowSlotBase::hold(QWidget* window) {
    m_window = window;
    if (m_closeBox == CloseBox::Unloads) new CloseWatch(window, *this);
}

void WindowSlotBase::unload(QWidget* window) {
    if (window != m_window) return;  // closed again while its deletion is pending
    m_window = nullptr;
    // The window is still in its own close event: it goes when control is back in the loop.
    window->deleteLater();
    std::erase_if(m_unloaded, [](const QPointer<QWidget>& w) { return w.isNull(); });
    m_unloaded.emplace_back(window);
}
