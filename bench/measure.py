#!/usr/bin/env python3
"""Measures Wendlow against the floor program on a private Xvfb; bench/measure.sh runs it.

For each program, several times and alternating between the two so that both see the same
machine: the time from the start of the process to its first painted window (the window mapped
and known pixels painted, read back with xwd and polled with a timeout), the peak resident memory
(VmHWM) after start-up and again after the idle period, and the CPU ticks (utime + stime) spent
while idling. Prints the medians, the ratios Wendlow / floor and the budgets.
"""
import argparse
import os
import select
import statistics
import struct
import subprocess
import sys
import time

FACE, HIGHLIGHT, SHADOW = (192, 192, 192), (255, 255, 255), (128, 128, 128)
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


class Program:
    def __init__(self, label, path, title, pixels):
        self.label, self.path, self.title = label, path, title
        # Client-area points and the colours that show the program itself has painted: the
        # window starts black on a black root, and neither program gives it a background.
        self.pixels = pixels


def programs(args):
    # Wendlow: the page behind the buttons and the raised frame of "Generate", which only its
    # paint handling draws. The floor: its background, put with its text in one copy.
    return [
        Program("Wendlow", args.wendlow, "Wendlow",
                {(5, 5): FACE, (19, 19): HIGHLIGHT, (120, 40): SHADOW}),
        Program("floor", args.floor, "floor-window", {(5, 5): FACE}),
    ]


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
         "-br", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 10)
    number = os.read(read_end, 16).decode().strip() if ready else ""
    os.close(read_end)
    if not number:
        server.kill()
        raise SystemExit("Xvfb did not start")
    return server, ":" + number


def xwd_pixels(data, points):
    """The RGB values at `points` in an xwd dump of a TrueColor window."""
    fields = struct.unpack(">25I", data[:100])
    header_size, bpp, bytes_per_line = fields[0], fields[11], fields[12]
    byte_order, masks, ncolors = fields[7], fields[14:17], fields[19]
    width, height = fields[4], fields[5]
    start = header_size + ncolors * 12
    order = "big" if byte_order == 1 else "little"
    out = {}
    for x, y in points:
        if x >= width or y >= height:
            return None
        offset = start + y * bytes_per_line + x * (bpp // 8)
        value = int.from_bytes(data[offset:offset + bpp // 8], order)
        out[(x, y)] = tuple((value & m) >> ((m & -m).bit_length() - 1) for m in masks)
    return out


def wait_painted(program, process, display, timeout):
    """Seconds until the window shows the program's known pixels, or an error."""
    deadline = time.monotonic() + timeout
    env = dict(os.environ, DISPLAY=display)
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError(f"{program.label} exited with status {process.returncode}")
        # -name finds the window by its title; it fails while there is none or it is unmapped.
        dump = subprocess.run(["xwd", "-silent", "-name", program.title], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if dump.returncode == 0 and len(dump.stdout) > 100:
            if xwd_pixels(dump.stdout, program.pixels) == program.pixels:
                return
        time.sleep(0.002)
    raise RuntimeError(f"{program.label}: no painted window within {timeout} s")


def peak_resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def run_once(program, display, idle_seconds, timeout):
    env = dict(os.environ, DISPLAY=display)
    started = time.monotonic()
    process = subprocess.Popen([program.path], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        wait_painted(program, process, display, timeout)
        startup_ms = (time.monotonic() - started) * 1000
        if idle_seconds == 0:
            return startup_ms, None, None, None
        peak_start = peak_resident_kib(process.pid)
        ticks_before = cpu_ticks(process.pid)
        time.sleep(idle_seconds)
        if process.poll() is not None:
            raise RuntimeError(f"{program.label} exited while idle")
        idle_ticks = cpu_ticks(process.pid) - ticks_before
        return startup_ms, peak_start, peak_resident_kib(process.pid), idle_ticks
    finally:
        process.terminate()
        try:
            _, err = process.communicate(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            _, err = process.communicate()
        if err.strip():
            sys.stderr.write(f"{program.label} said: {err.decode(errors='replace').strip()}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wendlow", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idling per run")
    parser.add_argument("--timeout", type=float, default=10.0)
    args = parser.parse_args()

    server, display = start_xvfb()
    results = {}
    try:
        subjects = programs(args)
        # One unmeasured start each, so that neither pays alone for cold caches (fontconfig's).
        for program in subjects:
            run_once(program, display, 0, args.timeout)
        for run in range(args.runs):
            for program in subjects if run % 2 == 0 else reversed(subjects):
                sample = run_once(program, display, args.idle, args.timeout)
                results.setdefault(program.label, []).append(sample)
                print(f"run {run + 1}/{args.runs} {program.label:8} start-up {sample[0]:7.1f} ms, "
                      f"VmHWM {sample[1]} / {sample[2]} KiB, idle ticks {sample[3]}", flush=True)
    except RuntimeError as error:
        raise SystemExit(f"measurement failed: {error}")
    finally:
        server.terminate()
        server.wait()

    medians = {label: [statistics.median(s[i] for s in samples) for i in range(4)]
               for label, samples in results.items()}
    w, f = medians["Wendlow"], medians["floor"]
    rows = [
        ("start-up to first paint (ms)", 0, "{:.1f}", 1.5),
        ("VmHWM after start-up (KiB)", 1, "{:.0f}", 1.5),
        ("VmHWM after idle (KiB)", 2, "{:.0f}", 1.5),
        (f"CPU ticks in {args.idle:g} s idle", 3, "{:.0f}", None),
    ]
    print()
    print(f"medians of {args.runs} runs ({TICKS_PER_SECOND} ticks per second)")
    print(f"{'':32} {'Wendlow':>10} {'floor':>10} {'ratio':>7}  budget")
    for name, i, fmt, budget in rows:
        ratio = w[i] / f[i] if f[i] else float("nan")
        if budget is None:
            verdict = "0 ticks: " + ("met" if w[i] == 0 else "over")
        else:
            verdict = f"<= {budget}x: " + ("met" if ratio <= budget else "over")
        ratio_text = f"{ratio:.2f}" if f[i] else "-"
        print(f"{name:32} {fmt.format(w[i]):>10} {fmt.format(f[i]):>10} {ratio_text:>7}  {verdict}")


if __name__ == "__main__":
    main()
