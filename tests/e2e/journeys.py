"""User journeys through the real Torvik program against pellix-sim.

What the user sees is read through the accessibility tree (AT-SPI): labels by their text,
buttons by their caption, the message log as the text of the log box. The program has no test
hooks; the simulator's transcript tells what crossed the wire.
"""
import argparse
import os
import re
import signal
import struct
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 40.0


class JourneyFailed(Exception):
    pass


def debug(msg):
    if os.environ.get("E2E_DEBUG"):
        print(msg, flush=True)


def wait_for(what, predicate, timeout=TIMEOUT, interval=0.25):
    end = time.time() + timeout
    last = None
    while time.time() < end:
        try:
            last = predicate()
        except JourneyFailed:
            raise
        except Exception as e:  # the tree changes while it is read
            last = e
        if last and not isinstance(last, Exception):
            return last
        time.sleep(interval)
    raise JourneyFailed(f"timed out waiting for {what} (last: {last!r})")


def walk(node, depth=0):
    if node is None or depth > 16:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


class Torvik:
    def __init__(self, program, workdir):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.log_file = open(os.path.join(workdir, "torvik.log"), "w")
        self.proc = subprocess.Popen([program], env=env, stdout=self.log_file,
                                     stderr=subprocess.STDOUT)
        self.app = wait_for("the Torvik application on the accessibility bus", self._find_app)
        # The splash hands over to the main window about 1.2 s after start.
        wait_for("the main window", lambda: self.node("frame", lambda n: n.startswith("Torvik ")))
        wait_for("the start-up lines", lambda: "启动成功" in self.log_text())

    def _find_app(self):
        if not self.alive():
            raise JourneyFailed(f"Torvik ended at start (exit code {self.proc.returncode})")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Torvik":
                return app
        return None

    def alive(self):
        return self.proc.poll() is None

    def node(self, role, name_test):
        for n in walk(self.app):
            try:
                if n.getRoleName() == role and name_test(n.name):
                    return n
            except Exception:
                continue
        return None

    def node_any(self, test):
        for n in walk(self.app):
            try:
                if test(n):
                    return n
            except Exception:
                continue
        return None

    def label_starting(self, prefix):
        n = self.node("label", lambda name: name.startswith(prefix))
        return n.name if n else None

    def press(self, caption):
        button = wait_for(f"the button {caption!r}",
                          lambda: self.node("push button", lambda n: n == caption))
        button.queryAction().doAction(0)

    def switch_caption(self):
        n = self.node("push button", lambda name: name in ("连接 AHRS", "端口已打开", "端口已关闭"))
        return n.name if n else None

    def log_text(self):
        for n in walk(self.app):
            try:
                if n.getRoleName() == "text":
                    t = n.queryText()
                    text = t.getText(0, t.characterCount)
                    if "启动成功" in text or "Clear...." in text:
                        return text
            except Exception:
                continue
        return ""

    def stop(self):
        if self.alive():
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.log_file.close()


class Simulator:
    def __init__(self, sim, workdir, *options):
        self.path, self.workdir = sim, workdir
        # The device comes first among the options when it is not the module.
        device = "module"
        if options and options[0] in ("module", "flightctl"):
            device, options = options[0], options[1:]
        self.transcript = os.path.join(workdir, "transcript.txt")
        self.err = open(os.path.join(workdir, "sim.log"), "w")
        self.proc = subprocess.Popen(
            [sim, device, "--dir", workdir, "--port", "1", "--transcript", self.transcript,
             *options], stdout=subprocess.PIPE, stderr=self.err, text=True)
        self.device = self.proc.stdout.readline().strip()
        if not self.device:
            raise JourneyFailed("pellix-sim printed no device path")
        wait_for("the ports/com1 link", lambda: os.path.lexists(os.path.join(workdir, "ports", "com1")))

    def lines(self):
        try:
            with open(self.transcript, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def sent_frames(self, frame_type, since=0):
        """Frames of one type the simulator wrote with a good checksum, as lists of bytes;
        with since, only those written after the transcript's first `since` lines."""
        data = bytearray()
        for line in self.lines()[since:]:
            parts = line.split()
            if len(parts) > 2 and parts[1] == "TX":
                data += bytes(int(h, 16) for h in parts[2:])
        frames, i = [], 0
        while i + 4 < len(data):
            if data[i] == 0xA5 and data[i + 1] == 0x5A:
                length = data[i + 2]
                end = i + 1 + length  # the tail: L bytes after the length byte
                if (end < len(data) and data[i + 3] == frame_type and data[end] == 0xAA
                        and sum(data[i + 2:end - 1]) % 256 == data[end - 1]):
                    frames.append(list(data[i + 2:end]))
                    i = end
                    continue
            i += 1
        return frames

    def signal(self, sig):
        self.proc.send_signal(sig)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.err.close()


def sm16(frame, index):
    v = frame[index] << 8 | frame[index + 1]
    return v if v < 0x8000 else -(v & 0x7FFF)


def one_decimal(v):
    return f"{v:.1f}"


def imu_texts(sim, since=0):
    """The altitude, temperature and pressure label texts the sent ReportIMU frames stand for
    (only those sent after the transcript's first `since` lines, when given)."""
    texts = set()
    for f in sim.sent_frames(0xA1, since):
        if len(f) >= 15:  # length, type, 14 payload bytes, sum
            texts.add("高度:" + one_decimal(sm16(f, 8) / 10) + "m")
            texts.add("温度:" + one_decimal(sm16(f, 10) / 10) + "度")
            texts.add("气压:" + str(sm16(f, 12) * 10) + "Pa")
    return texts


def connect(torvik):
    torvik.press("连接 AHRS")
    wait_for("the open-port report", lambda: torvik.switch_caption() == "端口已打开")
    wait_for("the open report in the log", lambda: "端口打开成功 ..." in torvik.log_text())


def labels_follow_the_simulator(torvik, sim, since=0):
    """Each label shows a text the simulator sent; with since, one of the frames sent after
    that transcript line (after a fault), so a display frozen before the fault fails."""
    for prefix in ("高度:", "温度:", "气压:"):
        text = wait_for(f"the label {prefix}", lambda: torvik.label_starting(prefix))
        def shown():
            now = torvik.label_starting(prefix)
            sent = imu_texts(sim, since)
            debug(f"{now!r} among {len(sent)} sent texts, e.g. {sorted(sent)[-3:]}")
            return now in sent
        wait_for(f"{prefix} showing a value the simulator sent", shown)


def journey_connect_and_watch(torvik, sim):
    connect(torvik)
    labels_follow_the_simulator(torvik, sim)
    # The values keep moving with the simulated module.
    first = torvik.label_starting("航向:")
    wait_for("the heading to change", lambda: torvik.label_starting("航向:") != first)
    rate = wait_for("a frame rate", lambda: re.match(r"(\d+) 帧每秒", torvik.node(
        "label", lambda n: n.endswith(" 帧每秒")).name))
    if int(rate.group(1)) < 5:
        raise JourneyFailed(f"frame rate too low: {rate.group(0)}")


def journey_altitude_zero(torvik, sim):
    connect(torvik)
    labels_follow_the_simulator(torvik, sim)
    torvik.press("清零")
    wait_for("the command in the transcript",
             lambda: any(" RX A5 5A 04 E2 E6 AA" in l for l in sim.lines()))
    wait_for("the two command lines", lambda: "气压高度标零 命令已经发送！" in torvik.log_text()
             and "命令格式(HEX): A5 5A 04 E2 E6 AA" in torvik.log_text())

    def near_zero():
        t = torvik.label_starting("高度:")
        m = re.match(r"高度:(-?[\d.]+)m", t or "")
        return m and abs(float(m.group(1))) < 5
    wait_for("the altitude near 0 m", near_zero)


def journey_checksum_burst(torvik, sim):
    connect(torvik)
    labels_follow_the_simulator(torvik, sim)
    if "校验失败" in torvik.log_text():
        raise JourneyFailed("checksum message before any fault was injected")
    sim.signal(signal.SIGUSR1)
    wait_for("the checksum message",
             lambda: "校验失败,数据包中存在误码字节,请检查连接线或更换转接器." in torvik.log_text())
    # Good frames sent after the burst are still shown: the labels move on to their values.
    labels_follow_the_simulator(torvik, sim, since=len(sim.lines()))


def journey_unplug(torvik, sim):
    connect(torvik)
    labels_follow_the_simulator(torvik, sim)
    # The adapter is pulled now, while telemetry flows: a simulator that ends closes its
    # terminal (the host sees a hang-up) and removes its link, as a vanished USB device does.
    sim.signal(signal.SIGTERM)
    wait_for("the port to close after the unplug",
             lambda: torvik.switch_caption() == "端口已关闭")
    wait_for("the closed report", lambda: "已关闭 COM1 端口" in torvik.log_text())
    if "设备已断开" not in torvik.log_text():
        raise JourneyFailed("no line saying the device was lost")
    time.sleep(1.0)
    if not torvik.alive():
        raise JourneyFailed("Torvik ended after the unplug")
    # The adapter is plugged in again: the switch reconnects and data flows once more.
    sim.stop()
    again = Simulator(sim.path, sim.workdir)
    try:
        torvik.press("端口已关闭")
        wait_for("the port open again", lambda: torvik.switch_caption() == "端口已打开")
        labels_follow_the_simulator(torvik, again)
    finally:
        again.stop()


MAG_NAMES = ("min_hx", "min_hy", "min_hz", "max_hx", "max_hy", "max_hz")


def mag_extremes(torvik):
    """The six values of the calibration window as its labels show them, or None."""
    values = {}
    for name in MAG_NAMES:
        text = torvik.label_starting(name + ":")
        m = re.fullmatch(re.escape(name) + r":(-?\d+)", text or "")
        if not m:
            return None
        values[name] = int(m.group(1))
    return values


def transcript_index(sim, frame):
    for i, line in enumerate(sim.lines()):
        if f" RX {frame}" in line:
            return i
    return None


def journey_mag_calibration(torvik, sim):
    connect(torvik)
    labels_follow_the_simulator(torvik, sim)
    torvik.press("磁标定")
    wait_for("the dialog 开始磁力计标定", lambda: torvik.node(
        "label", lambda n: n.startswith("你将要开始 Pellix 的磁力计标定")))
    torvik.press("开始")
    wait_for("the start command in the transcript",
             lambda: transcript_index(sim, "A5 5A 04 E3 E7 AA") is not None)
    wait_for("the two start lines", lambda: "开始磁标定 命令已经发送！" in torvik.log_text()
             and "命令格式(HEX): A5 5A 04 E3 E7 AA" in torvik.log_text())

    # The module is turned about: its reports widen the ranges, and the labels follow.
    first = wait_for("the first reported extremes", lambda: (lambda v: v if v and any(
        v.values()) else None)(mag_extremes(torvik)))
    debug(f"first extremes {first}")
    # An extreme never goes back, and each axis's range widens as the module turns (an
    # extreme the first report already holds at the field's full strength cannot grow).
    seen, grown = first, set()
    end = time.time() + TIMEOUT
    while time.time() < end and len(grown) < 3:
        now = mag_extremes(torvik)
        if now:
            for name in MAG_NAMES:
                narrower = now[name] < seen[name] if name.startswith("max") else now[name] > seen[name]
                if narrower:
                    raise JourneyFailed(f"{name} went back from {seen[name]} to {now[name]}")
            for axis in ("hx", "hy", "hz"):
                if now["max_" + axis] - now["min_" + axis] > first["max_" + axis] - first["min_" + axis]:
                    grown.add(axis)
            seen = now
        time.sleep(0.2)
    debug(f"last extremes {seen}, grown {sorted(grown)}")
    if len(grown) < 3:
        raise JourneyFailed(f"only the ranges of {sorted(grown)} grew: {first} -> {seen}")

    def shown_as_sent():
        # ReportMagRange: X, Y, Z maxima, then X, Y, Z minima.
        order = ("max_hx", "max_hy", "max_hz", "min_hx", "min_hy", "min_hz")
        sent = [dict(zip(order, (sm16(f, 2 + 2 * i) for i in range(6))))
                for f in sim.sent_frames(0xA4) if len(f) >= 15]
        return mag_extremes(torvik) in sent
    wait_for("the six labels showing a report the simulator sent", shown_as_sent)

    torvik.press("保存标定")
    wait_for("the save command in the transcript",
             lambda: transcript_index(sim, "A5 5A 04 E1 E5 AA") is not None)
    if transcript_index(sim, "A5 5A 04 E3 E7 AA") > transcript_index(sim, "A5 5A 04 E1 E5 AA"):
        raise JourneyFailed("the save command crossed the wire before the start command")
    wait_for("the two save lines", lambda: "保存磁力标定数据 命令已经发送！" in torvik.log_text()
             and "命令格式(HEX): A5 5A 04 E1 E5 AA" in torvik.log_text())

    def hidden():
        button = torvik.node("push button", lambda n: n == "保存标定")
        return button is None or not button.getState().contains(pyatspi.STATE_SHOWING)
    wait_for("the calibration window to hide", hidden)


def in_tree(root, test):
    for n in walk(root):
        try:
            if test(n):
                return n
        except Exception:
            continue
    return None


def group(torvik, title):
    """A titled group box of any window, by its title."""
    return torvik.node_any(lambda n: n.name == title and n.getRoleName() in ("panel", "grouping", "filler"))


def press_in(torvik, title, caption):
    def enabled_button():
        g = group(torvik, title)
        b = g and in_tree(g, lambda n: n.getRoleName() == "push button" and n.name == caption)
        return b if b and b.getState().contains(pyatspi.STATE_ENABLED) else None
    wait_for(f"the button {caption!r} of {title!r}", enabled_button).queryAction().doAction(0)


def gain_box(torvik, title, gain):
    """The P, I or D text box ("Pk", "Ik", "Dk") of a PID group."""
    g = group(torvik, title)
    return g and in_tree(g, lambda n: n.getRoleName() == "text" and n.name == gain)


def box_text(box):
    t = box.queryText()
    return t.getText(0, t.characterCount)


def open_menu_entry(torvik, entry):
    item = wait_for(f"the menu entry {entry!r}",
                    lambda: torvik.node("menu item", lambda n: n == entry))
    item.queryAction().doAction(0)


def f32(frame, index):
    return struct.unpack("<f", bytes(frame[index:index + 4]))[0]


def u16(frame, index):
    return frame[index] << 8 | frame[index + 1]


def general(v):
    """General text of a whole number of microseconds."""
    return str(int(v)) if float(v).is_integer() else repr(v)


def journey_flightctl_pid(torvik, sim):
    connect(torvik)
    open_menu_entry(torvik, "飞控监控和配置")
    # A plain top-level widget is a "filler" to AT-SPI, a main window a "frame".
    flypid = wait_for("the window FlyPID", lambda: torvik.node_any(
        lambda n: n.name.startswith("飞控界面") and n.getRoleName() in ("frame", "filler", "window")))

    # Read the pitch loop: the boxes show what the controller answered.
    press_in(torvik, "俯仰PID", "读取")
    wait_for("ReadPid 2 on the wire", lambda: any(" RX A5 5A 04 D2 D6 AA" in l for l in sim.lines()))

    def answered():
        answers = sim.sent_frames(0xD2)
        if not answers:
            return None
        a = answers[-1]
        want = [f"{f32(a, 2 + 4 * k):.3f}" for k in range(3)]
        shown = [box_text(gain_box(torvik, "俯仰PID", g)) for g in ("Pk", "Ik", "Dk")]
        debug(f"pitch boxes {shown}, controller sent {want}")
        return shown == want and shown
    before = wait_for("the pitch gains in their boxes", answered)

    # Edit and write: the controller gets the typed values in single precision.
    typed = {"Pk": "1.2345", "Ik": "0.05", "Dk": "7"}
    for gain, text in typed.items():
        gain_box(torvik, "俯仰PID", gain).queryEditableText().setTextContents(text)
    press_in(torvik, "俯仰PID", "写入")
    payload = struct.pack("<fff", 1.2345, 0.05, 7.0)
    body = bytes([0x10, 0xDB]) + payload
    wire = " ".join(f"{b:02X}" for b in b"\xA5\x5A" + body + bytes([sum(body) & 0xFF, 0xAA]))
    wait_for("WritePid 2 on the wire", lambda: any(" RX " + wire in l for l in sim.lines()))

    # Read it back: the boxes now show the controller's new gains in its own format.
    press_in(torvik, "俯仰PID", "读取")
    wait_for("the new gains read back",
             lambda: [box_text(gain_box(torvik, "俯仰PID", g)) for g in ("Pk", "Ik", "Dk")]
             == ["1.235", "0.050", "7.000"])
    if before == ["1.235", "0.050", "7.000"]:
        raise JourneyFailed("the gains did not change")

    # The receiver inputs follow the controller: the six value labels of "PWM输入" show one
    # ReportPwmIn the simulator sent, and then another one.
    def inputs_shown():
        g = group(torvik, "PWM输入")
        values = [n.name for n in walk(g) if n.getRoleName() == "label" and n.name.isdigit()]
        sent = {tuple(general(u16(f, 2 + 2 * k)) for k in range(6)) for f in sim.sent_frames(0x12)}
        debug(f"inputs {values} among {len(sent)} sent")
        return len(values) == 6 and tuple(values) in sent and tuple(values)
    first = wait_for("the input labels showing a ReportPwmIn", inputs_shown)
    wait_for("the input labels moving on", lambda: (inputs_shown() or first) != first)
    # The six bars, named "输入 CH1" ... "输入 CH6", stand at one ReportPwmIn the simulator sent.
    def bars_shown():
        bars = {n.name: n for n in walk(group(torvik, "PWM输入"))
                if n.getRoleName() == "progress bar"}
        if sorted(bars) != [f"输入 CH{k}" for k in range(1, 7)]:
            raise JourneyFailed(f"input bars {sorted(bars)} instead of 输入 CH1 ... CH6")
        values = tuple(round(bars[f"输入 CH{k}"].queryValue().currentValue) for k in range(1, 7))
        sent = {tuple(u16(f, 2 + 2 * k) for k in range(6)) for f in sim.sent_frames(0x12)}
        debug(f"bars {values}")
        return values in sent and values
    first_bars = wait_for("the input bars showing a ReportPwmIn", bars_shown)
    wait_for("the input bars moving on", lambda: (bars_shown() or first_bars) != first_bars)

    # The trace chart moves with the ReportPidTrace samples.
    chart = wait_for("the PID trace chart",
                     lambda: in_tree(flypid, lambda n: n.getRoleName() == "chart"))
    seen = wait_for("a trace in the chart", lambda: "Target" in chart.description and chart.description)
    wait_for("the trace moving", lambda: chart.description != seen)


JOURNEYS = {
    "connect_and_watch": (journey_connect_and_watch, []),
    "altitude_zero": (journey_altitude_zero, []),
    "checksum_burst": (journey_checksum_burst, []),
    "unplug": (journey_unplug, []),
    "mag_calibration": (journey_mag_calibration, []),
    "flightctl_pid": (journey_flightctl_pid, ["flightctl"]),
}

# Recording and playback: journeys_logging.py.
import journeys_logging  # noqa: E402
JOURNEYS.update(journeys_logging.journeys(sys.modules[__name__]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--sim", required=True)
    ap.add_argument("--dir", required=True)
    ap.add_argument("journey", choices=sorted(JOURNEYS))
    args = ap.parse_args()
    run, sim_options = JOURNEYS[args.journey]

    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    sim = torvik = None
    try:
        sim = Simulator(args.sim, args.dir, *sim_options)
        torvik = Torvik(args.program, args.dir)
        run(torvik, sim)
        print(f"journey {args.journey}: passed")
        return 0
    except JourneyFailed as e:
        print(f"journey {args.journey}: FAILED: {e}")
        if torvik:
            print("--- Torvik's message log ---\n" + torvik.log_text().replace("\r\n", "\n"))
        for name in ("torvik.log", "sim.log"):
            path = os.path.join(args.dir, name)
            if os.path.exists(path):
                print(f"--- {name} ---\n" + open(path, errors="replace").read()[-3000:])
        return 1
    finally:
        if torvik:
            torvik.stop()
        if sim:
            sim.stop()
        bus.terminate()


if __name__ == "__main__":
    sys.exit(main())
