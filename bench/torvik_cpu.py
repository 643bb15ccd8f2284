#!/usr/bin/python3
"""Torvik's CPU and memory while connected to a fast stream.

Starts pellix-sim (module, both frames at --rate Hz: 200 ReportIMU and 200 ReportMotion frames
a second by default) and the built Torvik in a fresh program directory, clicks the connect
switch with xdotool as a user would, then samples the program's CPU time and resident memory
for --seconds. Prints the share of one core and the memory growth. With --atspi the program
runs with its accessibility bridge on and is connected through it (what the end-to-end tests
see; every label change then also becomes a D-Bus event). With --big3d the 3-D model window
is opened too ("3D显示", its model copied beside the program) and redraws every 60 ms while
the figures are taken; give the X server GLX for it. Run under an X server:

    xvfb-run -a dbus-run-session -- /usr/bin/python3 bench/torvik_cpu.py --seconds 300

--bin DIR measures the Torvik and pellix-sim of another build (default build/bin).

With --device flightctl the simulator plays the flight controller (every frame type: the
module's telemetry at --rate, receiver inputs and outputs, PID trace, GPS, target, status and,
with --flow-rate, optical flow), and --flypid opens the window FlyPID from its menu entry
before the measurement, so its 20 ms refresh and trace chart are counted:

    xvfb-run -a dbus-run-session -- /usr/bin/python3 bench/torvik_cpu.py --device flightctl \
        --rate 200 --flow-rate 10 --flypid --seconds 120

With --big3d the 3-D window is opened (by its button) before the measurement; it needs OpenGL:

    xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" dbus-run-session -- \
        /usr/bin/python3 bench/torvik_cpu.py --seconds 120 --big3d
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
from journeys import Simulator, Torvik, connect, open_menu_entry  # noqa: E402


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


class Plain:
    """Torvik without the accessibility bridge, driven by pointer clicks."""

    def __init__(self, program):
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)

    def click_connect(self, device):
        self.window = self.find_window("^Torvik www")
        time.sleep(1)
        # The connect switch sits at the top left, under the menu bar.
        subprocess.run(["xdotool", "mousemove", "--window", self.window, "60", "48", "click", "1"])
        for _ in range(40):
            fds = [os.path.realpath(f"/proc/{self.proc.pid}/fd/{f}")
                   for f in os.listdir(f"/proc/{self.proc.pid}/fd")]
            if device in fds:
                return
            time.sleep(0.25)
        raise SystemExit("the connect click did not open " + device)

    def open_flypid(self):
        """飞行控制器 → 飞控监控和配置, by pointer and keys, as a user opens it."""
        main = subprocess.run(["xdotool", "search", "--name", "^Torvik www"],
                              capture_output=True, text=True).stdout.split()[0]
        # The second menu of the menu bar, then its second entry.
        subprocess.run(["xdotool", "mousemove", "--window", main, "101", "8", "click", "1"])
        time.sleep(0.7)
        subprocess.run(["xdotool", "key", "Down", "Down", "Return"])
        for _ in range(40):
            if subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^飞控界面"],
                              capture_output=True, text=True).stdout.strip():
                return
            time.sleep(0.25)
        raise SystemExit("the menu did not open FlyPID")

    def open_big3d(self):
        # "3D显示" sits right of the connect switch.
        subprocess.run(["xdotool", "mousemove", "--window", self.window, "266", "48", "click", "1"])
        self.find_window("^3D 显示当前姿态")

    @staticmethod
    def find_window(name):
        for _ in range(60):
            out = subprocess.run(["xdotool", "search", "--name", name],
                                 capture_output=True, text=True).stdout.split()
            if out:
                return out[0]
            time.sleep(0.5)
        raise SystemExit("no window " + name)

    def stop(self):
        self.proc.terminate()
        self.proc.wait(10)


def main():
    root = os.path.join(here, "..")
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default=os.path.join(root, "build", "bin"),
                    help="directory of the Torvik and pellix-sim to measure (default build/bin)")
    ap.add_argument("--program", help="the Torvik to measure (default: BIN/Torvik)")
    ap.add_argument("--sim", help="the simulator (default: BIN/pellix-sim)")
    ap.add_argument("--rate", default="200")
    ap.add_argument("--seconds", type=float, default=300)
    ap.add_argument("--atspi", action="store_true")
    ap.add_argument("--device", choices=("module", "flightctl"), default="module")
    ap.add_argument("--flow-rate", default="0", help="flightctl: ReportFlow frames per second")
    ap.add_argument("--flypid", action="store_true", help="open FlyPID before measuring")
    ap.add_argument("--big3d", action="store_true", help="with the 3-D window open")
    args = ap.parse_args()
    args.program = args.program or os.path.join(args.bin, "Torvik")
    args.sim = args.sim or os.path.join(args.bin, "pellix-sim")

    work = tempfile.mkdtemp(prefix="torvik-cpu.")
    shutil.copy(args.program, work)
    if args.big3d:
        if args.atspi:
            raise SystemExit("--big3d goes with the plain (pointer-driven) run")
        bin_dir = os.path.dirname(args.program)
        for f in os.listdir(bin_dir):
            if f == "liti8.x" or (f.startswith("pellix_") and f.endswith(".bmp")):
                shutil.copy(os.path.join(bin_dir, f), work)
    program = os.path.join(work, os.path.basename(args.program))
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    options = ["--rate", args.rate, "--output", "both"]
    if args.device == "flightctl":
        options = ["flightctl", *options, "--flow-rate", args.flow_rate]
    sim = Simulator(args.sim, work, *options)
    torvik = Torvik(program, work) if args.atspi else Plain(program)
    try:
        if args.atspi:
            connect(torvik)
        else:
            torvik.click_connect(sim.device)
        if args.flypid:
            if args.atspi:
                open_menu_entry(torvik, "飞控监控和配置")
            else:
                torvik.open_flypid()
        if args.big3d:
            torvik.open_big3d()
        time.sleep(5)  # settle: the first frames, the first chart points
        pid = torvik.proc.pid
        c0, t0, m0 = cpu_seconds(pid), time.monotonic(), rss_mb(pid)
        samples = []
        while time.monotonic() - t0 < args.seconds:
            time.sleep(min(30, args.seconds / 10))
            samples.append((time.monotonic() - t0, cpu_seconds(pid) - c0, rss_mb(pid)))
            print(f"{samples[-1][0]:6.0f} s  cpu {100 * samples[-1][1] / samples[-1][0]:5.1f} %"
                  f"  rss {samples[-1][2]:7.1f} MB", flush=True)
        wall = time.monotonic() - t0
        cpu = cpu_seconds(pid) - c0
        frames = sum(1 for _ in sim.lines())
        what = f"{args.rate} Hz x 2 frames"
        if args.device == "flightctl":
            what += " + the flight controller's frames" + (" with FlyPID open" if args.flypid else "")
        if args.big3d:
            what += " with the 3-D window open"
        print(f"Torvik over {wall:.0f} s at {what}: "
              f"{100 * cpu / wall:.1f} % of one core; resident {m0:.1f} MB -> {rss_mb(pid):.1f} MB; "
              f"{frames} transcript lines")
    finally:
        torvik.stop()
        sim.stop()
        bus.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
