/*
 * Owns the four flight-controller windows and the two sinks the decoders write through. Each
 * window sits in a slot that builds it on first use and destroys it at its close box. The sinks
 * reach the windows only through the accessors, so a write to a control loads its window. The
 * receiver input and output widths go into m_values, which outlives any window, and pointer
 * placement goes straight to FlowPointer.
 */
#include "flightctl/flight_windows.h"

#include "flightctl/flow_pointer.h"
#include "flightctl/flyabout.h"
#include "flightctl/flypid.h"
#include "flightctl/optical_flow.h"
#include "flightctl/servomid.h"
#include "platform/show_window.h"

class FlightControllerWindows::FlyPIDSink : public FlightSink {
public:
    explicit FlyPIDSink(FlightControllerWindows& w) : m_w(w) {}
    // The public values: storing them does not load the window.
    void setInch(int n, float us) override {
        // Channel numbers outside 1 to 6 are dropped; n 1 maps to index 0.
        if (n >= 1 && n <= 6) m_w.m_values.inch[std::size_t(n - 1)] = us;
    }
    void setOutch(int n, float us) override {
        if (n >= 1 && n <= 8) m_w.m_values.outch[std::size_t(n - 1)] = us;
    }
    // Controls: the first write loads the window.
    void setText(const char* control, const QString& text) override {
        // flyPID() creates the window, hidden, on first use; QLatin1String only views the name,
        // without copying it.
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
    // Also goes through the accessor, so a motion sample loads the optical-flow window.
    void new_motion(float x, float y) override { m_w.opticalFlow().new_motion(x, y); }
    // Whether or not the window is shown.
    void placePointer(int x, int y) override { FlowPointer::place(QPoint(x, y)); }

private:
    FlightControllerWindows& m_w;
};

FlightControllerWindows::FlightControllerWindows(QWidget* owner, FlightLink link)
    : m_owner(owner),
      m_commands(std::move(link)),
      m_flyPID(CloseBox::Unloads,
               [this] {
                   // m_values belongs to this object rather than the window, so a newly created
                   // window sees widths stored while none existed. Its callback opens the
                   // servo-centre window through that window's own slot.
                   return std::make_unique<FlyPID>(
                       m_values, m_commands, [this] { showWindow(servoMid()); }, m_owner);
               }),
      m_opticalFlow(CloseBox::Unloads, [this] { return std::make_unique<Optical_Flow>(m_owner); }),
      // "记录" sends through the commands directly: sending does not load FlyPID.
      m_servoMid(CloseBox::Unloads,
                 [this] {
                     return std::make_unique<servomid>([this] { m_commands.servo_mid(); }, m_owner);
                 }),
      m_flyAbout(CloseBox::Unloads, [this] { return std::make_unique<flyabout>(m_owner); }),
      m_flyPIDSink(std::make_unique<FlyPIDSink>(*this)),
      m_flowSink(std::make_unique<FlowWindowSink>(*this)) {}

FlightControllerWindows::~FlightControllerWindows() = default;

FlightSink& FlightControllerWindows::flyPIDSink() {
    return *m_flyPIDSink;
}

FlowSink& FlightControllerWindows::flowSink() {
    return *m_flowSink;
}

FlyPID& FlightControllerWindows::flyPID() {
    // Creates the window, hidden, if its slot holds none; the sinks' control writes rely on this.
    return m_flyPID.get();
}

Optical_Flow& FlightControllerWindows::opticalFlow() {
    return m_opticalFlow.get();
}

servomid& FlightControllerWindows::servoMid() {
    return m_servoMid.get();
}

flyabout& FlightControllerWindows::flyAbout() {
    return m_flyAbout.get();
}
