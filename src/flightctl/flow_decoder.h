#pragma once
// The optical-flow sensor's ReportFlow frame (0x0F): motion X and Y as 16-bit sign and
// magnitude, high byte first. The decoder writes both values into the labels of the window
// Optical_Flow (which loads it, hidden), accumulates them with new_motion and places the
// mouse pointer at the frame's own values (not the totals). No widgets here: the sink does.
#include <QByteArray>
#include <QString>

class FlowSink {
public:
    virtual ~FlowSink() = default;
    virtual void setText(const char* control, const QString& text) = 0;
    virtual void new_motion(float x, float y) = 0;
    virtual void placePointer(int x, int y) = 0;
};

// A frame that holds only motion X shows it and does nothing more: a total or a pointer
// position from half a report would be made up.
void Decode_Flow(const QByteArray& rxFrame, FlowSink& sink);
