#pragma once
// Decoders of the flight controller's frames. Each reads an RxFrame (index 0 length, 1 type,
// payload from 2, checksum last) field by field in the order of its layout, and writes each
// field before it reads the next. A frame shorter than its layout decodes the fields it holds
// completely; nothing past the received payload is read. The decoders keep no state.
//
//   ReportPwmIn    0x12  six u16be receiver inputs            -> inch1 ... inch6
//   ReportPwmOut   0x13  eight u16be PWM outputs              -> outch1 ... outch8
//   ReportPidTrace 0x15  target, current, output (f32le)      -> iPlotX1 channels 0-2, Label42-44
//   ReportGps      0xA3  position, height, satellites, ...    -> Label29, Label48-52
//   ReportTarget   0xA5  hold target, distance, X/Y control   -> Label53-58
//   ReportStatus   0xA6  mode, voltages, errors, uptime       -> Label59-64
//   ReportPid      0xD1-0xD5  P, I, D of one loop (f32le)     -> its text boxes, write button
#include <QByteArray>

#include "flightctl/flight_sink.h"

void Decode_PwmIn(const QByteArray& rxFrame, FlightSink& sink);
void Decode_PwmOut(const QByteArray& rxFrame, FlightSink& sink);
void Decode_PidTrace(const QByteArray& rxFrame, FlightSink& sink);
void Decode_Gps(const QByteArray& rxFrame, FlightSink& sink);
void Decode_Target(const QByteArray& rxFrame, FlightSink& sink);
void Decode_Status(const QByteArray& rxFrame, FlightSink& sink);
// The loop is the frame's type, 0xD1 (roll) to 0xD5 (angle balance); other types do nothing.
void Decode_Pid(const QByteArray& rxFrame, FlightSink& sink);
