#pragma once
// What the updater needs of the module tool's main window: its serial port and the hook that
// sees every received byte before the frame receiver does.
#include <QByteArray>
#include <QtGlobal>
#include <functional>

class UpdaterHost {
public:
    virtual ~UpdaterHost() = default;
    [[nodiscard]] virtual bool portOpen() const = 0;
    virtual void write(const QByteArray& bytes) = 0;
    // While set, every received byte goes to the hook first, in arrival order; an empty
    // function removes it. The hook may remove itself.
    virtual void setByteHook(std::function<void(quint8)> hook) = 0;
};
