#pragma once
// A secondary window of a main window, held from first use to the end of its owner.
//
// The factory creates the window on first use, hidden. Its own buttons only hide it, so the
// next use shows the same window in the state it was left in. What the close box does is the
// window's: either it only hides the window too, or it unloads it: the window is destroyed,
// and the next use creates a fresh one, even before Qt has got round to deleting the closed
// one. A window held here accepts its close box.
//
// The slot owns its windows, the closed ones not yet deleted included: they end with the
// slot, so a window that refers to values or services of its owner must be held in a slot
// declared after them.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

enum class CloseBox {
    Hides,    // the window stays, hidden, for the next use
    Unloads,  // the window is destroyed; the next use creates it afresh
};

class WindowSlotBase {
public:
    WindowSlotBase(const WindowSlotBase&) = delete;
    WindowSlotBase& operator=(const WindowSlotBase&) = delete;

    // Whether the window exists (one unloaded by its close box does not).
    [[nodiscard]] bool exists() const { return !m_window.isNull(); }
    // Destroys the window now, for an owner whose windows must end before other parts of it.
    void reset();

protected:
    explicit WindowSlotBase(CloseBox closeBox) : m_closeBox(closeBox) {}
    ~WindowSlotBase();
    [[nodiscard]] QWidget* window() const { return m_window.data(); }
    void hold(QWidget* window);

private:
    class CloseWatch;
    void unload(QWidget* window);

    const CloseBox m_closeBox;
    QPointer<QWidget> m_window;
    std::vector<QPointer<QWidget>> m_unloaded;  // closed by the close box, deletion pending
};

template <class T>
class WindowSlot : public WindowSlotBase {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    WindowSlot(CloseBox closeBox, Factory make)
        : WindowSlotBase(closeBox), m_make(std::move(make)) {}

    // The window, created on first use and again after its close box unloaded it.
    T& get() {
        if (!window()) hold(m_make().release());
        return *static_cast<T*>(window());
    }
    // The window if it exists, without creating it.
    [[nodiscard]] T* ifExists() const { return static_cast<T*>(window()); }

private:
    Factory m_make;
};
