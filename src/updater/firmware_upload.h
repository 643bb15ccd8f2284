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

    // --- the image ---
    QByteArray image_buf;
    qint64 fleng = 0;
    qint64 buf_index = 0;
    qint16 apib_patnum = 0;
    // --- the upgrade ---
    bool upload = false;     // an upgrade is active: only then does the hook act
    bool insending = false;  // data blocks are going out
    qint16 mode = 0;         // 0 reset pending, 1 synchronising, 2 loader answered, 3 stopped
    qint16 tcount = 0;       // 0xAB bytes written in this attempt
    qint64 pack_num = 0;     // the next data block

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

    void ResetSTM32();
    void STM32connect();
    void send_first();
    void send_packet();
    void send_end();
    void send_apip();

private:
    void line(const QString& text) const;
    void write(const QByteArray& bytes) const;
    void setUpload(bool on);
    void armWatchdog();
    void cancel(const QString& why);
    void caption(const QString& text) const;
    void startEnabled(bool on) const;

    UpdaterHost& m_host;
    View m_view;
    bool m_loaderAnswered = false;  // block 0 went out in this attempt
};

namespace UpdaterText {
inline const QString Rule = QStringLiteral("-------------------------------------");
}
