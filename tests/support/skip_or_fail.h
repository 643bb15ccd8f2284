#pragma once
// A test that cannot run on this machine (no pseudo-terminal, no OpenGL context) is skipped
// on a developer's machine and fails under CI=true, so it never vanishes from CI quietly.
#include <QTest>

inline bool torvikUnderCi() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

#define TORVIK_SKIP_OR_FAIL(reason)                                                  \
    do {                                                                             \
        if (torvikUnderCi())                                                         \
            QFAIL("under CI=true this must run: " reason);                           \
        else                                                                         \
            QSKIP(reason);                                                           \
    } while (false)
