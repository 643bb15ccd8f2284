/*
 * Plays a block-transfer bootloader fed one byte at a time. start() waits for a sync byte and
 * answers Ready. After that, SOH opens block 0, which carries the image length, and STX opens a
 * data block. Each block is checked for its number and complement and answered ACK or NAK, and two
 * EOT bytes in a row end the transfer. Bytes outside blocks go to a command parser, where a Loader
 * command restarts the transfer. finish() checks the length, keeps and optionally writes the
 * image, and leave() switches the loader off and calls finished, as advance() also does after
 * IdleTimeoutMs without a byte.
 */
#include "loader.h"

#include <QFile>

#include "report_frames.h"

// start() clears every piece of transfer state, so it also serves as the restart called from the
// command handler below.
void Loader::start(double nowMs) {
    m_state = State::WaitSync;
    m_lastByte = nowMs;
    m_haveBlockZero = false;
    m_data.clear();
    m_block.clear();
    m_commands.reset();
    // Only a Loader command restarts the transfer; other frames are just reported. The restart
    // reuses m_lastByte as its time.
    m_commands.onFrame = [this](const QByteArray& f) {
        if (received) received(f, true);
        if (static_cast<quint8>(f[3]) == Command::Loader) {
            if (note) note(QStringLiteral("loader: the host starts over"));
            start(m_lastByte);
        }
    };
    m_commands.onJunk = [this](const QByteArray& j) {
        if (received) received(j, false);
    };
    if (note) note(QStringLiteral("loader: waiting for synchronisation"));
}

void Loader::answer(quint8 b) {
    if (send) send(QByteArray(1, char(b)));
}

bool Loader::acknowledge(int block) {
    // Only the first ACK of block m_withhold is dropped; later ones are sent.
    if (block == m_withhold && !m_withheldOnce) {
        m_withheldOnce = true;
        if (note) note(QStringLiteral("loader: withholding the ACK of block %1").arg(block));
        return false;
    }
    answer(Upload::Ack);
    return true;
}

void Loader::feed(quint8 b, double nowMs) {
    m_lastByte = nowMs;
    switch (m_state) {
        case State::Off:
            return;
        case State::WaitSync:
            // A sync byte counts only outside a command frame, so a frame's byte that happens to
            // equal Sync stays with the parser.
            if (b == Upload::Sync && !m_commands.inFrame()) {
                if (received) received(QByteArray(1, char(b)), true);
                answer(Upload::Ready);
                m_state = State::BlockStart;
            } else {
                m_commands.feed(b);
                m_commands.flushJunk();
            }
            return;
        case State::BlockStart:
            atBlockStart(b);
            return;
        case State::InBlock:
            m_block.append(char(b));
            // The block is complete when it holds m_blockSize bytes, counting its leading SOH or
            // STX.
            if (m_block.size() == m_blockSize) blockDone();
            return;
        case State::EndPending:
            // The end needs two EOT bytes in a row; a single EOT only moved the loader to
            // EndPending.
            if (b == Upload::Eot) {
                if (received) received(QByteArray(2, char(Upload::Eot)), true);
                finish();
            } else {
                // A lone 0x04 was noise; this byte may start the next block.
                if (received) received(QByteArray(1, char(Upload::Eot)), false);
                m_state = State::BlockStart;
                atBlockStart(b);
            }
            return;
    }
}

void Loader::atBlockStart(quint8 b) {
    // Once a command frame has started between blocks, all its bytes go to the parser, even ones
    // equal to SOH, STX or EOT. Its junk is flushed only after the frame ends.
    if (m_commands.inFrame()) {
        m_commands.feed(b);
        if (!m_commands.inFrame()) m_commands.flushJunk();
        return;
    }
    if (b == Upload::Soh || b == Upload::Stx) {
        m_block = QByteArray(1, char(b));
        m_blockSize = b == Upload::Soh ? Upload::Block0Size : Upload::DataBlockSize;
        m_state = State::InBlock;
    } else if (b == Upload::Eot) {
        m_state = State::EndPending;
    } else if (b == Upload::Sync) {
        // Synchronisation bytes the host wrote before our 'C' reached it.
        if (received) received(QByteArray(1, char(b)), true);
    } else {
        m_commands.feed(b);
        m_commands.flushJunk();
    }
}

void Loader::blockDone() {
    if (received) received(m_block, true);
    m_state = State::BlockStart;
    const auto at = [this](int i) { return static_cast<quint8>(m_block[i]); };
    // Bytes 1 and 2 are the block number and its complement, so block 5 must carry 250.
    const int number = at(1);
    if (at(2) != 255 - number) {
        if (note)
            note(QStringLiteral("loader: block number %1 with a wrong complement").arg(number));
        answer(Upload::Nak);
        return;
    }
    if (m_blockSize == Upload::Block0Size) {
        if (number != 0) {
            if (note) note(QStringLiteral("loader: small block %1 is not block 0").arg(number));
            answer(Upload::Nak);
            return;
        }
        // Block 0 starts (or restarts) the image: its length, most significant byte first.
        m_haveBlockZero = true;
        // The length is big-endian: bytes 0x12 0x34 give 4660, and it can be at most 65535.
        m_length = at(3) << 8 | at(4);
        m_nextBlock = 1;
        m_data.clear();
        if (note) note(QStringLiteral("loader: block 0, image of %1 bytes").arg(m_length));
        acknowledge(0);
        return;
    }
    // Block numbers are one byte, so the block after 255 must carry 0. A data block that arrives
    // before block 0 is refused.
    if (!m_haveBlockZero || number != (m_nextBlock & 0xFF)) {
        if (note)
            note(QStringLiteral("loader: data block %1 out of order (expected %2)")
                     .arg(number)
                     .arg(m_haveBlockZero ? (m_nextBlock & 0xFF) : 0));
        answer(Upload::Nak);
        return;
    }
    // Only the DataSize bytes after the 3-byte header are kept.
    m_data.append(m_block.constData() + 3, Upload::DataSize);
    acknowledge(m_nextBlock);  // a withheld ACK loses only the ACK: the block is kept
    ++m_nextBlock;
}

void Loader::finish() {
    if (!m_haveBlockZero) {
        m_outcome = Outcome::NoBlockZero;
        if (note) note(QStringLiteral("loader: end marker without block 0, nothing written"));
        answer(Upload::Nak);
        leave();
        return;
    }
    // The host sends blocks until it has passed the end of the image, so the data holds the
    // image and at most one block of fill.
    const int got = m_data.size();
    // The transfer is accepted when got lies between m_length and m_length + DataSize: a 1000-byte
    // image with 999 data bytes is refused.
    if (got < m_length || got - m_length > Upload::DataSize) {
        m_outcome = Outcome::LengthMismatch;
        if (note)
            note(QStringLiteral("loader: block 0 announced %1 bytes but %2 data bytes came; "
                                "image refused")
                     .arg(m_length)
                     .arg(got));
        answer(Upload::Nak);
        leave();
        return;
    }
    m_outcome = Outcome::Received;
    m_image = m_data.left(m_length);
    QString where;
    // Writing is optional, and a failed write changes only the note: the outcome stays Received
    // and ACK is still sent.
    if (!m_imageOut.isEmpty()) {
        QFile f(m_imageOut);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            f.write(m_image) == m_image.size())
            where = QStringLiteral(", written to %1").arg(m_imageOut);
        else
            where = QStringLiteral(", but %1 could not be written").arg(m_imageOut);
    }
    if (note)
        note(QStringLiteral("loader: image of %1 bytes received in %2 blocks%3")
                 .arg(m_length)
                 .arg(m_nextBlock - 1)
                 .arg(where));
    answer(Upload::Ack);
    leave();
}

void Loader::leave() {
    // In Off, feed() ignores every byte until start() is called again.
    m_state = State::Off;
    m_commands.reset();
    if (finished) finished();
}

void Loader::advance(double nowMs) {
    // The idle time is measured from the last byte fed, and a loader that is already off ignores
    // the timeout.
    if (m_state == State::Off || nowMs - m_lastByte < IdleTimeoutMs) return;
    if (note)
        note(QStringLiteral("loader: nothing received for %1 ms, back to the application")
                 .arg(IdleTimeoutMs));
    leave();
}
