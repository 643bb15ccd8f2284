// The 3-D window's frame at its design size, 821 x 601, with the module's own model:
//  BM_Big3DRender      one Render as the timer runs it, drawn: clear, the three transforms,
//                      the fourteen text lines and the model into the surface, finished
//                      (glFinish), without showing it;
//  BM_Big3DOnScreen    the same frame brought to the screen: Render, which draws into the
//                      surface's native window and swaps its buffers;
//  BM_Big3DLoadModel   reading liti8.x and its four textures (once per window load).
// Counters: median_ms (wall clock), median_cpu_ms (the whole process, so Mesa's llvmpipe
// threads count too). Needs OpenGL: run under an X server with GLX, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" build/bin/bench_big3d_render
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "graphics/big3d.h"
#include "graphics/model_file.h"
#include "graphics/model_view.h"
#include "platform/program_dir.h"

namespace {

double processCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Window {
    Big3DValues values;
    std::unique_ptr<big3D> window;
    long n = 0;

    Window() : window(std::make_unique<big3D>(values)) {
        window->open();
        if (!window->device()) qFatal("the 3-D window has no OpenGL surface here");
        values.setSensorTexts({"1000", "-2", "16384", "11", "-12", "13", "210", "-220", "230"});
    }
    void newValues() {
        const double t = double(n++) / 25;
        const double roll = 25 * std::cos(t / 5), pitch = 15 * std::sin(t / 3);
        const double yaw = std::fmod(t * 6, 360);
        values.setAttitude(pitch, -roll, yaw, QString::number(pitch, 'f', 1),
                           QString::number(roll, 'f', 1), QString::number(yaw, 'f', 1));
    }
};

// Made on first use and gone before the application, whose OpenGL it uses.
std::unique_ptr<Window> theWindow;
Window& window() {
    if (!theWindow) theWindow = std::make_unique<Window>();
    return *theWindow;
}

template <typename Step>
void measure(benchmark::State& state, Step step) {
    std::vector<double> ms, cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuMs();
        step();
        cpu.push_back(processCpuMs() - cpuStart);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["median_ms"] = BenchSupport::median(ms);
    state.counters["median_cpu_ms"] = BenchSupport::median(cpu);
}

void BM_Big3DRender(benchmark::State& state) {
    Window& w = window();
    ModelView* surface = w.window->device();
    measure(state, [&] {
        w.newValues();
        w.window->Render();
        surface->makeCurrent();
        surface->drawFrame();
        QOpenGLContext::currentContext()->functions()->glFinish();
        surface->doneCurrent();
    });
}
BENCHMARK(BM_Big3DRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Big3DOnScreen(benchmark::State& state) {
    Window& w = window();
    ModelView* surface = w.window->device();
    measure(state, [&] {
        w.newValues();
        const int before = surface->frameCount();
        w.window->Render();
        while (surface->frameCount() == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
}
BENCHMARK(BM_Big3DOnScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Big3DLoadModel(benchmark::State& state) {
    const QString dir = ProgramDir::path();
    measure(state, [&] {
        auto model = loadModelFile(dir + QStringLiteral("/liti8.x"), dir);
        if (!model) state.SkipWithError("no liti8.x beside the benchmark");
        benchmark::DoNotOptimize(model);
    });
}
BENCHMARK(BM_Big3DLoadModel)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theWindow.reset();
    return 0;
}
