"""Recording and playback journeys, run by journeys.py with its Torvik and Simulator.

record_and_play: record 5 s of both frame types (mode 3) from pellix-sim through the menu
entry, savewacth and the save dialog; play the log back through the open dialog; watch the
labels move to the recorded values and the completion message; then read the written file
with Python's csv module in GBK and check its columns and values against the frames the
simulator's transcript says were sent.
"""
import csv
import os
import subprocess
import time

import pyatspi

# Actions that open a modal dialog do not answer over AT-SPI until the dialog is closed:
# they are run from a process of their own that nobody waits for.
DETACHED_ACTION = r'''
import sys, pyatspi
role, name = sys.argv[1], sys.argv[2]
def walk(n, d=0):
    if n is None or d > 16:
        return
    yield n
    for i in range(n.childCount):
        try:
            c = n.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(c, d + 1)
desk = pyatspi.Registry.getDesktop(0)
for i in range(desk.childCount):
    app = desk.getChildAtIndex(i)
    if app is not None and app.name == "Torvik":
        for n in walk(app):
            try:
                if n.getRoleName() == role and n.name == name:
                    n.queryAction().doAction(0)
                    sys.exit(0)
            except Exception:
                pass
sys.exit(1)
'''

HEADER = ["偏航角", "俯仰角", "滚转角", "高度[m]", "温度[C]", "气压[Pa]", "ACCx", "ACCy", "ACCz",
          "GYROx", "GYROy", "GYROz", "Magx", "Magy", "Magz", "时间[yyyy-mm-dd|hh:mm:ss.ss]"]


def journeys(j):
    """The journeys of this file, given the journeys module (its helpers and classes)."""

    def act(torvik, role, name):
        node = j.wait_for(f"the {role} {name!r}", lambda: torvik.node(role, lambda n: n == name))
        node.queryAction().doAction(0)

    def act_detached(role, name):
        return subprocess.Popen(["/usr/bin/python3", "-c", DETACHED_ACTION, role, name])

    def answer_file_dialog(torvik, title, path, button):
        dialog = j.wait_for(f"the dialog {title!r}",
                            lambda: torvik.node("dialog", lambda n: n == title))

        def name_box():
            return next((n for n in j.walk(dialog) if n.getRoleName() == "text"
                         and n.getState().contains(pyatspi.STATE_EDITABLE)), None)
        j.wait_for("the file name box", name_box).queryEditableText().setTextContents(path)

        def enabled_button():  # the dialog enables it once a name is typed
            return next((n for n in j.walk(dialog) if n.getRoleName() == "push button"
                         and n.name == button and n.queryAction().nActions > 0), None)
        j.wait_for(f"the {button!r} button", enabled_button).queryAction().doAction(0)

    def record_and_play(torvik, sim):
        path = os.path.join(sim.workdir, "flight.csv")
        act(torvik, "menu item", "保存数据到文件[记录]")
        j.wait_for("savewacth", lambda: torvik.node("dialog", lambda n: n == "选择保存的帧类型"))
        chooser = act_detached("check box", "姿态数据+传感器ADC值")
        answer_file_dialog(torvik, "保存AHRS数据日志", path, "保存(S)")
        j.wait_for("the log created",
                   lambda: f"AHRS数据日志文件: {path} 创建成功！" in torvik.log_text())
        chooser.wait(30)

        j.connect(torvik)
        j.labels_follow_the_simulator(torvik, sim)
        time.sleep(5)

        opener = act_detached("menu item", "打开数据[回放]")
        answer_file_dialog(torvik, "打开AHRS数据文件", path, "打开(O)")
        opened = f"打开AHRS数据日志文件: {path} 成功！"
        j.wait_for("the log opened", lambda: opened in torvik.log_text())
        opener.wait(30)
        log = torvik.log_text()
        if log.rfind("断开连接 ...") > log.find(opened) or "断开连接 ..." not in log:
            raise j.JourneyFailed("the port was not disconnected before playback")
        j.wait_for("the port closed", lambda: torvik.switch_caption() == "端口已关闭")

        # The labels move with the rows while the log plays, until the completion message.
        headings, stamps, frames = set(), set(), set()
        done = "装载AHRS数据  完成！"
        end = time.time() + 120
        while done not in torvik.log_text():
            if time.time() > end:
                raise j.JourneyFailed("no completion message")
            for prefix, seen in (("航向:", headings), ("记录时间: ", stamps), ("正在回放 第", frames)):
                text = torvik.label_starting(prefix)
                if text:
                    seen.add(text)
            time.sleep(0.1)
        j.debug(f"seen {len(headings)} headings, {len(stamps)} stamps, {len(frames)} frame counts")
        if len(headings) < 5 or len(stamps) < 5 or len(frames) < 5:
            raise j.JourneyFailed(f"the labels did not move: {sorted(headings)[:5]}")

        # The file, read as a spreadsheet program reads CSV, in GBK.
        with open(path, encoding="gbk", newline="") as f:
            table = list(csv.reader(f))
        if table[0] != HEADER:
            raise j.JourneyFailed(f"header: {table[0]}")
        if table[1] != ["加速度分辨率: 16384LBS/g", "陀螺仪分辨率: 32.8LBS/dps"]:
            raise j.JourneyFailed(f"resolution line: {table[1]}")
        rows = table[2:]
        if len(rows) < 50:  # 5 s of ReportIMU at 20 Hz, and more while the dialog was open
            raise j.JourneyFailed(f"only {len(rows)} rows")
        sent_imu = {tuple(j.one_decimal(j.sm16(f, i) / 10) for i in (2, 4, 6, 8, 10))
                    + (str(j.sm16(f, 12) * 10),) for f in sim.sent_frames(0xA1) if len(f) >= 15}
        sent_motion = {tuple(str(j.sm16(f, 2 + 2 * k)) for k in range(9))
                       for f in sim.sent_frames(0xA2) if len(f) >= 21}
        sent_motion.add(("",) * 9)  # no values before the recording's first ReportMotion
        for n, row in enumerate(rows, start=1):
            if len(row) != 16:
                raise j.JourneyFailed(f"row {n} has {len(row)} fields: {row}")
            if tuple(row[:6]) not in sent_imu:
                raise j.JourneyFailed(f"row {n}: attitude {row[:6]} was never sent")
            if tuple(row[6:15]) not in sent_motion:
                raise j.JourneyFailed(f"row {n}: sensors {row[6:15]} were never sent")
        # What playback showed came from the file.
        yaws = {"航向:" + r[0] for r in rows}
        if not headings <= yaws:
            raise j.JourneyFailed(f"shown headings not in the log: {sorted(headings - yaws)[:3]}")
        if torvik.label_starting("正在回放 第") != f"正在回放 第{len(rows) + 1}帧":
            raise j.JourneyFailed(f"last frame label {torvik.label_starting('正在回放 第')!r}"
                                  f" for {len(rows)} rows")
        if torvik.label_starting("记录时间: ") != "记录时间: " + rows[-1][15]:
            raise j.JourneyFailed("the last row's time stamp is not shown")

    return {"record_and_play": (record_and_play, [])}
