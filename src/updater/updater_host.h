#pragma once
// What the updater needs of the module tool's main window: its serial port (open state, baud
// rate, writes), the hook that sees every received byte before the frame receiver does, and
// word of a device that vanished.
#include <QByteArray>
#include <QtGlobal>
#include <functional>

class UpdaterHost {
public:
    virtual ~UpdaterHost() = default;
    [[nodiscard]] virtual bool portOpen() const = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // The baud rate of the port's settings: "9600,n,8,1" gives 9600.
    [[nodiscard]] virtual int baudRate() const = 0;
    // While set, every received byte goes to the hook first, in arrival order; an empty
    // function removes it. The hook may remove itself.
    virtual void setByteHook(std::function<void(quint8)> hook) = 0;
    // While set, called when the device behind the open port has vanished (the port is
    // closed by then); an empty function removes it. The hook may remove itself.
    virtual void setDeviceLostHook(std::function<void()> hook) = 0;
};
