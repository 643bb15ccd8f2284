#pragma once
// The flight controller's five PID loops and the FlyPID controls that belong to each. Loop n
// (1 to 5) is the number ReadPid and SelectPidTrace carry; ReportPid and WritePid use one type
// per loop. The pitch, heading and altitude boxes run from the right (Text6, Text5, Text4):
// that is where the window has always shown P, I and D of those loops.
#include <array>

struct PidLoopControls {
    const char* caption;  // the group's caption
    const char* p;        // text boxes of P, I and D
    const char* i;
    const char* d;
    const char* read;   // "读取"
    const char* write;  // "写入", enabled once the loop's ReportPid arrived
};

inline constexpr int PidLoopCount = 5;

inline constexpr std::array<PidLoopControls, PidLoopCount> PidLoops{{
    {"横滚PID", "Text1", "Text2", "Text3", "Command1", "Command2"},
    {"俯仰PID", "Text6", "Text5", "Text4", "Command4", "Command3"},
    {"航向PID", "Text9", "Text8", "Text7", "Command6", "Command5"},
    {"高度PID", "Text12", "Text11", "Text10", "Command9", "Command8"},
    {"角度平衡PID", "Text13", "Text14", "Text15", "Command10", "Command11"},
}};
