#pragma once
// Sinks of the flight controller's, the flow sensor's and Vantor's decoders that take every
// text and value, so the decoders' reading and formatting run too.
#include <QString>

#include "calib/mag_extremes.h"
#include "flightctl/flight_sink.h"
#include "flightctl/flow_decoder.h"
#include "moduletool/acc_extremes.h"
#include "moduletool/module_replies.h"

// One object implements both sink interfaces, so the same stub type fits the flight decoder and
// the flow decoder.
class FlightSinkStub : public FlightSink, public FlowSink {
public:
    void setInch(int n, float us) override { m_last = n + us; }
    void setOutch(int n, float us) override { m_last = n + us; }
    void setText(const char* control, const QString& text) override {
        m_chars += qsizetype(qstrlen(control)) + text.size();
    }
    void enable(const char* control) override { m_chars += qsizetype(qstrlen(control)); }
    void addTraceSample(int channel, float value) override { m_last = channel + value; }
    void toggle(const char* control) override { m_chars += qsizetype(qstrlen(control)); }
    void new_motion(float x, float y) override { m_last = x + y; }
    void placePointer(int x, int y) override { m_last = x + y; }

private:
    // A running total of the lengths of control names and texts. m_last keeps only the latest
    // number, and each numeric call overwrites it.
    qsizetype m_chars = 0;
    double m_last = 0;
};

class ModuleViewStub : public ModuleView {
public:
    void setText(const QString& control, const QString& text) override {
        m_chars += control.size() + text.size();
    }
    void selectEntry(const QString& combo, int index) override {
        // The replies promise an index inside the list.
        if (index < 0 || index > 7) abort();
        m_chars += combo.size();
    }
    void enable(const QString& button) override { m_chars += button.size(); }
    void showMsg(const QString& text) override { m_chars += text.size(); }
    void countSolved() override { ++m_chars; }
    void countSensor() override { ++m_chars; }
    void setAccText(const QString& control, const QString& text) override {
        m_chars += control.size() + text.size();
    }
    // These return the stub's own members, so the decoder's updates to the extremes persist across
    // calls on one stub.
    AccExtremes& accExtremes() override { return m_acc; }
    MagExtremes& magExtremes() override { return m_mag; }

private:
    qsizetype m_chars = 0;
    AccExtremes m_acc;
    MagExtremes m_mag;
};
