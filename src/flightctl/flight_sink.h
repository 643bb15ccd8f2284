#pragma once
// Where the flight controller's frame decoders write: the public values and the controls of
// the flight-controller window FlyPID, addressed by their control names. Writing a control
// (a label, text box, button, lamp or the chart) loads the window, hidden, if it is not
// loaded; writing inch1 ... outch8 does not. The implementation decides how; the decoders
// only say what, so they are tested with a recording sink and no widgets.
#include <QString>

class FlightSink {
public:
    virtual ~FlightSink() = default;

    // inch1 ... inch6 (n = 1 ... 6), receiver input widths in microseconds.
    virtual void setInch(int n, float us) = 0;
    // outch1 ... outch8 (n = 1 ... 8), PWM output widths in microseconds.
    virtual void setOutch(int n, float us) = 0;
    // The caption of a label or the text of a text box.
    virtual void setText(const char* control, const QString& text) = 0;
    // Enables a button (the write button of a loop whose parameters arrived).
    virtual void enable(const char* control) = 0;
    // Appends one sample, at its time of arrival, to channel 0 (target), 1 (current value) or
    // 2 (control output) of the PID trace chart iPlotX1.
    virtual void addTraceSample(int channel, float value) = 0;
    // Swaps the lit state of a round lamp (iLedRoundX1 ... iLedRoundX3).
    virtual void toggle(const char* control) = 0;
};
