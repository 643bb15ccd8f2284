#include "flightctl/flight_windows.h"

#include <QEvent>
#include <functional>

#include "flightctl/flow_pointer.h"
#include "flightctl/flyabout.h"
#include "flightctl/flypid.h"
#include "flightctl/optical_flow.h"
#include "flightctl/servomid.h"
#include "platform/show_window.h"

namespace {

// The close box unloads a window: from that moment the next access creates a fresh one, even
// before Qt has got round to deleting the closed one.
class UnloadOnClose : public QObject {
public:
    UnloadOnClose(QWidget* window, std::function<void()> forget)
        : QObject(window), m_forget(std::move(forget)) {
        window->installEventFilter(this);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && m_forget) m_forget();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_forget;
};

}  // namespace

class FlightControllerWindows::FlyPIDSink : public FlightSink {
public:
    explicit FlyPIDSink(FlightControllerWindows& w) : m_w(w) {}
    // The public values: storing them does not load the window.
    void setInch(int n, float us) override {
        if (n >= 1 && n <= 6) m_w.m_values.inch[std::size_t(n - 1)] = us;
    }
    void setOutch(int n, float us) override {
        if (n >= 1 && n <= 8) m_w.m_values.outch[std::size_t(n - 1)] = us;
    }
    // Controls: the first write loads the window.
    void setText(const char* control, const QString& text) override {
        m_w.flyPID().setControlText(QLatin1String(control), text);
    }
    void enable(const char* control) override {
        m_w.flyPID().enableControl(QLatin1String(control));
    }
    void addTraceSample(int channel, float value) override {
        m_w.flyPID().addTraceSample(channel, value);
    }
    void toggle(const char* control) override { m_w.flyPID().toggleLamp(QLatin1String(control)); }

private:
    FlightControllerWindows& m_w;
};

class FlightControllerWindows::FlowWindowSink : public FlowSink {
public:
    explicit FlowWindowSink(FlightControllerWindows& w) : m_w(w) {}
    void setText(const char* control, const QString& text) override {
        m_w.opticalFlow().setMotionText(QLatin1String(control), text);
    }
    void new_motion(float x, float y) override { m_w.opticalFlow().new_motion(x, y); }
    // Whether or not the window is shown.
    void placePointer(int x, int y) override { FlowPointer::place(QPoint(x, y)); }

private:
    FlightControllerWindows& m_w;
};

FlightControllerWindows::FlightControllerWindows(QWidget* owner, FlightLink link)
    : m_owner(owner),
      m_commands(std::move(link)),
      m_flyPIDSink(std::make_unique<FlyPIDSink>(*this)),
      m_flowSink(std::make_unique<FlowWindowSink>(*this)) {}

FlightControllerWindows::~FlightControllerWindows() {
    // The windows refer to the values and commands held here: they go first. (A closed one
    // not yet deleted only waits for its owner.)
    delete m_flyPID.data();
    delete m_opticalFlow.data();
    delete m_servoMid.data();
    delete m_flyAbout.data();
}

FlightSink& FlightControllerWindows::flyPIDSink() {
    return *m_flyPIDSink;
}

FlowSink& FlightControllerWindows::flowSink() {
    return *m_flowSink;
}

FlyPID& FlightControllerWindows::flyPID() {
    if (!m_flyPID) {
        m_flyPID = new FlyPID(
            m_values, m_commands, [this] { showWindow(servoMid()); }, m_owner);
        new UnloadOnClose(m_flyPID, [this] { m_flyPID = nullptr; });
    }
    return *m_flyPID;
}

Optical_Flow& FlightControllerWindows::opticalFlow() {
    if (!m_opticalFlow) {
        m_opticalFlow = new Optical_Flow(m_owner);
        new UnloadOnClose(m_opticalFlow, [this] { m_opticalFlow = nullptr; });
    }
    return *m_opticalFlow;
}

servomid& FlightControllerWindows::servoMid() {
    // "记录" sends through the commands directly: sending does not load FlyPID.
    if (!m_servoMid) {
        m_servoMid = new servomid([this] { m_commands.servo_mid(); }, m_owner);
        new UnloadOnClose(m_servoMid, [this] { m_servoMid = nullptr; });
    }
    return *m_servoMid;
}

flyabout& FlightControllerWindows::flyAbout() {
    if (!m_flyAbout) {
        m_flyAbout = new flyabout(m_owner);
        new UnloadOnClose(m_flyAbout, [this] { m_flyAbout = nullptr; });
    }
    return *m_flyAbout;
}
