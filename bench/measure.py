#!/usr/bin/env python3
"""Measures Wendlow against a floor program on a private Xvfb or weston; bench/measure.sh runs it.

Runs alternate between the two programs (ABBA order), so that both see the same machine, and
every figure is the median over the runs:
- start to mapped, start to first complete picture: frame-watch (bench/watch/) forks the program
  and reports, from the X server's DAMAGE events, when the window was mapped and when it first
  showed the picture it then keeps;
- peak resident memory (VmHWM) after start-up and after the animation;
- CPU while idling (the scheduler's nanoseconds, /proc/PID/schedstat);
- CPU per animated step: Wendlow is given a 22 x 10 maze through its dialog and solves it
  visually; the floor is clicked, which starts its animation of the same raster work. During a
  fixed span the program's CPU and the X server's are read and divided by the number of window
  changes frame-watch saw; the intervals between those changes give the step cadence.

With --on wayland the display is weston's headless backend with its pixman renderer, the floor
is floor-wayland, and wl-frame-watch (bench/watch/) relays the program's connection to it and
reports when the program committed its first buffer and its last one before half a second
without another. No input reaches a headless weston: there is no animation to measure, only the
start, the memory and the idle CPU.
"""
import argparse
import os
import select
import shutil
import statistics
import struct
import subprocess
import tempfile
import time

FACE, BLACK = (192, 192, 192), (0, 0, 0)


def start_xvfb(name):
    """On display `name` (":N"), or on the first free one when it is empty."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", *([name] if name else []), "-displayfd", str(write_end), "-screen", "0",
         "1024x768x24", "-nolisten", "tcp", "-br", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    ready, _, _ = select.select([read_end], [], [], 10)
    number = os.read(read_end, 16).decode().strip() if ready else ""
    os.close(read_end)
    if not number:
        server.kill()
        raise SystemExit("Xvfb did not start")
    return server, ":" + number


def start_weston():
    """On a socket in a runtime directory of its own; returns the server and its environment."""
    runtime = tempfile.mkdtemp(prefix="measure-wayland-")
    name = "wayland-measure"
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=name)
    server = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={name}",
         "--width=1024", "--height=768", "--idle-time=0", "--no-config"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not os.path.exists(os.path.join(runtime, name)):
        if time.monotonic() > deadline or server.poll() is not None:
            server.kill()
            raise SystemExit("weston did not start")
        time.sleep(0.02)
    # Its shell's own clients (panel, background) start with it: let them settle first.
    time.sleep(1)
    return server, env, runtime


def pixel_at(window, x, y, env):
    dump = subprocess.run(["xwd", "-silent", "-id", window], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL).stdout
    if len(dump) < 100:
        return None
    fields = struct.unpack(">25I", dump[:100])
    header_size, bpp, bytes_per_line = fields[0], fields[11], fields[12]
    byte_order, masks, ncolors = fields[7], fields[14:17], fields[19]
    offset = header_size + ncolors * 12 + y * bytes_per_line + x * (bpp // 8)
    value = int.from_bytes(dump[offset:offset + bpp // 8], "big" if byte_order == 1 else "little")
    return tuple((value & m) >> ((m & -m).bit_length() - 1) for m in masks)


def wait_pixel(window, x, y, colour, env, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if pixel_at(window, x, y, env) == colour:
            return
        time.sleep(0.02)
    raise RuntimeError(f"pixel ({x}, {y}) of {window} never became {colour}")


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field}")


def cpu_ns(pid):
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def xdotool(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=True, stdout=subprocess.DEVNULL)


def start_animation(label, window, env):
    if label == "floor":
        xdotool(env, "mousemove", "--window", window, "240", "150", "click", "1")
        return
    # Generate: the dialog's first algorithm, 22 x 10; then Solve Visually.
    xdotool(env, "mousemove", "--window", window, "70", "30", "click", "1")
    deadline = time.monotonic() + 10
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Create Maze$"],
                         env=env, stdout=subprocess.DEVNULL).returncode != 0:
        if time.monotonic() > deadline:
            raise RuntimeError("the dialog did not open")
        time.sleep(0.02)
    xdotool(env, "key", "Tab", "2", "2", "Tab", "1", "0", "Return")
    wait_pixel(window, 460, 260, BLACK, env)  # the bottom-right corner of the 22 x 10 maze
    xdotool(env, "mousemove", "--window", window, "310", "30", "click", "1")


def steps_of(change_times_us):
    """Window changes closer than 100 ms together are one step; returns the steps' times."""
    steps = []
    for t in change_times_us:
        if not steps or t - steps[-1] > 100_000:
            steps.append(t)
    return steps


def run_once(args, label, title, path, server, env):
    # A file, not a pipe, for standard error: the program keeps it open after frame-watch ends.
    with tempfile.TemporaryFile(mode="w+") as errors:
        watch = subprocess.run([args.watch, "start", title, path], env=env,
                               stdout=subprocess.PIPE, stderr=errors, text=True, timeout=30)
        errors.seek(0)
        said = errors.read().strip()
    out = dict(line.split(None, 1) for line in watch.stdout.splitlines() if line.strip())
    if "pid" not in out:
        raise RuntimeError(f"{label}: frame-watch failed: {said}")
    pid = int(out["pid"])
    try:
        if watch.returncode != 0:
            raise RuntimeError(f"{label}: {said}")
        window = out["window"].strip()
        sample = {"mapped": float(out["mapped"]), "complete": float(out["complete"]),
                  "hwm_start": status_kib(pid, "VmHWM")}
        before = cpu_ns(pid)
        time.sleep(args.idle)
        sample["idle_us"] = (cpu_ns(pid) - before) / 1000
        if args.span > 0:
            start_animation(label, window, env)
            time.sleep(0.5)
            own, xserver = cpu_ns(pid), cpu_ns(server.pid)
            changes = subprocess.run([args.watch, "changes", window, str(args.span)], env=env,
                                     stdout=subprocess.PIPE, text=True, check=True).stdout
            own, xserver = cpu_ns(pid) - own, cpu_ns(server.pid) - xserver
            steps = steps_of([int(t) for t in changes.split()])
            if len(steps) < 3:
                raise RuntimeError(f"{label}: only {len(steps)} steps seen")
            sample["step_us"] = own / 1000 / len(steps)
            sample["xstep_us"] = xserver / 1000 / len(steps)
            sample["intervals"] = [(b - a) / 1000 for a, b in zip(steps, steps[1:])]
            sample["hwm_end"] = status_kib(pid, "VmHWM")
        return sample
    finally:
        os.kill(pid, 15)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            try:
                if os.waitpid(pid, os.WNOHANG)[0] != 0:
                    break
            except ChildProcessError:
                # Not our child (frame-watch forked it): wait for /proc to let it go.
                if not os.path.exists(f"/proc/{pid}") or open(f"/proc/{pid}/stat").read().split(
                        ")")[-1].split()[0] == "Z":
                    break
            time.sleep(0.01)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wendlow", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--watch", required=True, help="the frame-watch program")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--idle", type=float, default=3.0, help="seconds of idling per run")
    parser.add_argument("--span", type=float, default=6.0,
                        help="seconds of animation measured per run (0: none)")
    parser.add_argument("--display", default="",
                        help="the Xvfb display to start, as :N (default: the first free one)")
    parser.add_argument("--on", choices=["x11", "wayland"], default="x11",
                        help="the display server: Xvfb, or weston's headless backend")
    parser.add_argument("--floor-only", action="store_true",
                        help="measure the floor alone (no Wendlow)")
    args = parser.parse_args()

    runtime = None
    if args.on == "wayland":
        server, env, runtime = start_weston()
        args.span = 0
    else:
        server, display = start_xvfb(args.display)
        env = dict(os.environ, DISPLAY=display)
    subjects = [("Wendlow", "Wendlow", args.wendlow), ("floor", "floor-window", args.floor)]
    if args.floor_only:
        subjects = subjects[1:]
    results = {label: [] for label, _, _ in subjects}
    try:
        # One unmeasured start each, so that neither pays alone for cold caches (fontconfig's).
        quick = argparse.Namespace(**{**vars(args), "idle": 0, "span": 0})
        for label, title, path in subjects:
            run_once(quick, label, title, path, server, env)
        for run in range(args.runs):
            order = subjects if run % 4 in (0, 3) else list(reversed(subjects))
            for label, title, path in order:
                s = run_once(args, label, title, path, server, env)
                results[label].append(s)
                line = (f"run {run + 1:2}/{args.runs} {label:8} mapped {s['mapped']:6.2f} ms, "
                        f"complete {s['complete']:6.2f} ms, VmHWM {s['hwm_start']} KiB, "
                        f"idle {s['idle_us']:.0f} us")
                if "step_us" in s:
                    line += (f", step {s['step_us']:.0f} us + X {s['xstep_us']:.0f} us, "
                             f"interval {statistics.median(s['intervals']):.2f} ms")
                print(line, flush=True)
    except RuntimeError as error:
        raise SystemExit(f"measurement failed: {error}")
    finally:
        server.terminate()
        server.wait()
        if runtime is not None:
            shutil.rmtree(runtime, ignore_errors=True)

    if args.floor_only:
        for name, key in [("start to window mapped (ms)", "mapped"),
                          ("start to first complete picture (ms)", "complete"),
                          ("VmHWM after start-up (KiB)", "hwm_start"),
                          (f"CPU in {args.idle:g} s idle (us)", "idle_us")]:
            values = [s[key] for s in results["floor"]]
            print(f"{name:38} floor median {statistics.median(values):9.2f}, "
                  f"min {min(values):.2f}, max {max(values):.2f}")
        return

    def median(label, key):
        return statistics.median(s[key] for s in results[label])

    rows = [("start to window mapped (ms)", "mapped", "{:.1f}", None),
            ("start to first complete picture (ms)", "complete", "{:.1f}", 1.15),
            ("VmHWM after start-up (KiB)", "hwm_start", "{:.0f}", 1.3)]
    if args.span > 0:
        rows += [("VmHWM after the animation (KiB)", "hwm_end", "{:.0f}", 1.3),
                 ("CPU per animated step (us)", "step_us", "{:.0f}", 1.5),
                 ("X server CPU per animated step (us)", "xstep_us", "{:.0f}", None)]
    rows.append((f"CPU in {args.idle:g} s idle (us)", "idle_us", "{:.0f}", None))
    print()
    print(f"medians of {args.runs} runs on {'weston (headless, pixman)' if args.on == 'wayland' else 'Xvfb'}")
    print(f"{'':38} {'Wendlow':>9} {'floor':>9} {'ratio':>6}  budget")
    for name, key, fmt, budget in rows:
        w, f = median("Wendlow", key), median("floor", key)
        ratio = w / f if f else float("nan")
        if key == "idle_us":
            verdict = "0: " + ("met" if w == 0 else "over")
        elif key == "xstep_us":
            verdict = "<= floor: " + ("met" if w <= f else "over")
        elif budget is None:
            verdict = ""
        else:
            verdict = f"<= {budget}x: " + ("met" if ratio <= budget else "over")
        ratio_text = f"{ratio:.2f}" if f else "-"
        print(f"{name:38} {fmt.format(w):>9} {fmt.format(f):>9} {ratio_text:>6}  {verdict}")
    if args.span > 0:
        for label in results:
            intervals = sorted(i for s in results[label] for i in s["intervals"])
            lo, hi = intervals[len(intervals) // 20], intervals[-1 - len(intervals) // 20]
            print(f"step interval at the X server, {label}: median "
                  f"{statistics.median(intervals):.2f} ms, 5-95% {lo:.2f} - {hi:.2f} ms "
                  f"({len(intervals)} intervals)")


if __name__ == "__main__":
    main()
