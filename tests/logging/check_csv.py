"""The written log opens as CSV: Python's csv module reads a GBK log of each mode and finds
the columns named in the header and the values of the frames the helper recorded.

check_csv.py <log_record_helper> <scratch dir>
"""
import csv
import os
import re
import subprocess
import sys

HEADERS = {
    1: ["偏航角", "俯仰角", "滚转角", "高度[m]", "温度[C]", "气压[Pa]", "时间[yyyy-mm-dd|hh:mm:ss.ss]"],
    2: ["ACCx", "ACCy", "ACCz", "GYROx", "GYROy", "GYROz", "Magx", "Magy", "Magz",
        "时间[yyyy-mm-dd|hh:mm:ss.ss]"],
}
HEADERS[3] = HEADERS[1][:6] + HEADERS[2]
STAMP = re.compile(r"^\d{4}-\d{1,2}-\d{1,2}\|\d{1,2}:\d\d:\d\d\.\d{3}$")


def expected(mode, i):
    """Row i's values, from the fields log_record_helper sends (support_record_frames.h)."""
    imu = [i % 3600, i % 1801 - 900, -(i % 1800), 500 + i % 100, 251]
    attitude = [f"{v / 10:.1f}" for v in imu] + [str((10000 + i % 200) * 10)]
    k = i % 30000
    motion = [str(v) for v in (k, -k, 16384, k % 7, -(k % 11), 3, 550, -120, i % 1000 - 500)]
    return {1: attitude, 2: motion, 3: attitude + motion}[mode]


def main():
    helper, scratch = sys.argv[1], sys.argv[2]
    os.makedirs(scratch, exist_ok=True)
    rows = 250
    for mode in (1, 2, 3):
        path = os.path.join(scratch, f"mode{mode}.csv")
        subprocess.run([helper, path, str(mode), str(rows)], check=True,
                       stdout=subprocess.DEVNULL)
        with open(path, "rb") as f:
            raw = f.read()
        assert raw.count(b"\r\n") == rows + 2 and raw.count(b"\n") == rows + 2, "CR LF lines"
        with open(path, encoding="gbk", newline="") as f:
            table = list(csv.reader(f))
        assert table[0] == HEADERS[mode], f"mode {mode} header: {table[0]}"
        assert table[1] == ["加速度分辨率: 16384LBS/g", "陀螺仪分辨率: 32.8LBS/dps"], table[1]
        assert len(table) == rows + 2, f"mode {mode}: {len(table)} lines"
        for i, row in enumerate(table[2:], start=1):
            assert len(row) == len(HEADERS[mode]), f"mode {mode} row {i}: {row}"
            assert row[:-1] == expected(mode, i), f"mode {mode} row {i}: {row}"
            assert STAMP.match(row[-1]), f"mode {mode} row {i} stamp: {row[-1]}"
            # A spreadsheet reads the numbers as numbers.
            assert all(float(v) == float(e) for v, e in zip(row[:-1], expected(mode, i)))
        print(f"mode {mode}: {len(table) - 2} rows of {len(table[0])} columns")
    return 0


if __name__ == "__main__":
    sys.exit(main())
