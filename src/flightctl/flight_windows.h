#pragma once
// The flight controller's windows of the main window: FlyPID, Optical_Flow, servomid and
// flyabout, each created on first use (hidden) by its accessor, with the values, commands and
// decoder sinks they share. A decoder that writes into a window that does not exist yet
// creates it here; the close box destroys a window and the next access creates it afresh.
#include <memory>

#include "flightctl/flight_sink.h"
#include "flightctl/flow_decoder.h"
#include "flightctl/flypid_commands.h"
#include "flightctl/flypid_values.h"
#include "platform/window_slot.h"

class FlyPID;
class Optical_Flow;
class QWidget;
class flyabout;
class servomid;

class FlightControllerWindows {
public:
    // The windows are children of `owner` (the main window) and end with this object.
    FlightControllerWindows(QWidget* owner, FlightLink link);
    ~FlightControllerWindows();

    FlyPID& flyPID();
    Optical_Flow& opticalFlow();
    servomid& servoMid();
    flyabout& flyAbout();

    [[nodiscard]] bool flyPIDLoaded() const { return m_flyPID.exists(); }
    [[nodiscard]] bool opticalFlowLoaded() const { return m_opticalFlow.exists(); }
    FlyPidValues& values() { return m_values; }
    FlyPidCommands& commands() { return m_commands; }

    // Where the decoders write (see addFlightControllerDecoders).
    FlightSink& flyPIDSink();
    FlowSink& flowSink();

private:
    class FlyPIDSink;
    class FlowWindowSink;

    QWidget* m_owner;
    FlyPidValues m_values;
    FlyPidCommands m_commands;
    // After the values and commands: the windows refer to them and end first.
    WindowSlot<FlyPID> m_flyPID;
    WindowSlot<Optical_Flow> m_opticalFlow;
    WindowSlot<servomid> m_servoMid;
    WindowSlot<flyabout> m_flyAbout;
    std::unique_ptr<FlyPIDSink> m_flyPIDSink;
    std::unique_ptr<FlowWindowSink> m_flowSink;
};
