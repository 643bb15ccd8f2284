#pragma once
// The updater's logic without its widgets: the image (file, APIB packets), the firmware
// upgrade through the module's loader (connect sequencer Timer1, watchdog Timer2, the
// receive hook), APIB sending (Timer3) and raw sending. The window `update` binds its
// controls through View; the module tool's main window is reached through UpdaterHost.
//
// An upgrade: the loader command A5 5A 04 11 15 AA, then one 0xAB every 10 ms until the
// loader answers 'C'; block 0 with the length; a 1024-byte block for every ACK until the
// image is passed; the end marker 04 04 on the ACK after that. No answer within a second
// (plus a block's time on the wire at a slow baud rate) ends it, as does a vanished device:
// only the module's ACK of the last block completes an upgrade.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/timer.h"
#include "updater/upload_blocks.h"

class UpdaterHost;

class FirmwareUpload : public QObject {
    Q_OBJECT
public:
    struct View {
        std::function<void(const QString&)> show_line;   // one line in Text2
        std::function<void(const QString&)> setText1;    // the path box
        std::function<void(const QString&)> setCaption;  // Command2's caption
        std::function<void(bool)> setStartEnabled;       // Command2
        std::function<bool()> specialFrames;             // Check1 ticked
        std::function<void(bool)> setSendingEnabled;     // Command3 and Command4
    };

    static constexpr int SyncIntervalMs = 10;
    static constexpr int SyncLimit = 500;  // the time-out comes after the 501st 0xAB
    static constexpr int ApibIntervalMs = 100;

    FirmwareUpload(UpdaterHost& host, View view, QObject* parent = nullptr);
    ~FirmwareUpload() override;

    // The upgrade's states. Connecting: the loader command and sync bytes go out until the
    // loader answers 'C'. Transferring: block 0, then a data block for every ACK. AwaitingEnd:
    // the block past the image's end went out; its ACK ends the upgrade with the end marker.
    // A 'C' in either of the last two starts again at block 0; a time-out, a vanished device
    // or a closed window go back to Idle.
    enum class State { Idle, Connecting, Transferring, AwaitingEnd };
    Q_ENUM(State)
    // The connect sequencer's steps on Timer1: the loader command, then one 0xAB a tick until
    // the loader answers; the tick after its answer stops the sequencer.
    enum class SyncStep { ResetPending, Synchronising, LoaderAnswered, Stopped };

    Timer Timer1;  // connect sequencer
    Timer Timer2;  // transfer watchdog
    Timer Timer3;  // APIB pacing

    void Load();                         // window load: the instruction lines
    void openFile(const QString& path);  // Command1 after the dialog gave a path
    void Command2_Click();               // start an upgrade
    void Command3_Click();               // start APIB sending
    void Command4_Click();               // raw sending
    void Timer1_Tick();
    void Timer2_Tick();
    void Timer3_Tick();
    void receiveByte(quint8 b);  // the hook, while an upgrade is active
    void deviceLost();           // the host's word, while an upgrade is active
    // The window is closing: an upgrade is cancelled as the watchdog would, and APIB sending
    // stops, so nothing is written by a window the user no longer sees.
    void windowClosed();

    // --- read-only state ---
    State state() const { return m_state; }
    bool upload() const { return m_state != State::Idle; }  // only then does the hook act
    bool insending() const { return m_state == State::Transferring; }
    qint64 fleng() const { return m_fleng; }
    qint64 buf_index() const { return m_bufIndex; }  // the next block's or packet's start
    qint16 apib_patnum() const { return m_apibPackets; }

private:
    void ResetSTM32();
    void STM32connect();
    void send_first();
    void send_packet();
    void send_end();
    void send_apip();

    void line(const QString& text) const;
    void write(const QByteArray& bytes) const;
    void setState(State next);
    void armWatchdog();
    void cancel(const QString& why);
    void caption(const QString& text) const;
    void startEnabled(bool on) const;

    UpdaterHost& m_host;
    View m_view;
    // The image.
    QByteArray m_image;
    qint64 m_fleng = 0;
    qint64 m_bufIndex = 0;
    qint16 m_apibPackets = 0;
    // The upgrade.
    State m_state = State::Idle;
    SyncStep m_sync = SyncStep::ResetPending;
    qint16 m_syncBytes = 0;  // 0xAB bytes written in this attempt
    qint64 m_packNum = 0;    // the next data block
};

namespace UpdaterText {
inline const QString Rule = QStringLiteral("-------------------------------------");
}
