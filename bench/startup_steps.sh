#!/usr/bin/env bash
# Times Wendlow's start-up step by step, from exec to the first present, with user-space probes
# (perf probe, as root) on the program and the libraries it calls; no change to the program.
# Prints the median over RUNS of when each step was first reached, in ms after exec.
# usage: bench/startup_steps.sh WENDLOW [RUNS]   (on $DISPLAY; default 10 runs)
set -euo pipefail
program=$(realpath "$1")
runs=${2:-10}
group=wendlow_startup
comm=$(basename "$program" | cut -c1-15) # the kernel's name for the process
lib() { ldd "$program" | awk -v name="$1" '$1 == name {print $3}'; }
x11=$(lib libX11.so.6)
xext=$(lib libXext.so.6)
fc=$(lib libfontconfig.so.1)
ft=$(lib libfreetype.so.6)

# step name, object, probe point
steps=(
  "main|$program|main"
  "display opened|$x11|XOpenDisplay%return"
  "backend ready|$program|_ZN2wl16CreateX11BackendEv%return"
  "main window created|$program|_Z15CreateWindowExAjPKcS0_jiiiiP6HWND__P7HMENU__P11HINSTANCE__Pv"
  "fontconfig set up|$fc|FcInitLoadConfigAndFonts%return"
  "font face opened|$ft|FT_New_Face%return"
  "window shown|$program|_Z10ShowWindowP6HWND__i"
  "window mapped|$x11|XMapRaised"
  "first message wait|$program|_Z11GetMessageAP3MSGP6HWND__jj"
  "first present (MIT-SHM)|$xext|XShmPutImage"
  "first present (plain)|$x11|XPutImage"
)
cleanup() { perf probe -q -d "$group:*" 2>/dev/null || true; }
trap cleanup EXIT
cleanup
events=(-e sched:sched_process_exec)
for i in "${!steps[@]}"; do
  IFS='|' read -r _ object point <<<"${steps[$i]}"
  perf probe -q --no-demangle -x "$object" -a "$group:s$i=$point"
  suffix=""
  [[ $point != *%return ]] || suffix=__return
  events+=(-e "$group:s$i$suffix")
done

data=$(mktemp -d)
for run in $(seq "$runs"); do
  perf record -q -o "$data/perf.data" "${events[@]}" -- \
    timeout -s TERM 1 "$program" >/dev/null 2>&1 || true
  perf script -i "$data/perf.data" -F comm,pid,time,event 2>/dev/null |
    awk -v run="$run" -v comm="$comm" '$1 == comm {sub(/:$/, "", $3); sub(/:$/, "", $4); print run, $3, $4}' \
      >>"$data/times"
done
python3 - "$data/times" "${#steps[@]}" "${steps[@]}" <<'PY'
import statistics, sys
path, count, steps = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
first = {}
for line in open(path):
    run, time, event = line.split()
    key = (run, event.split(":")[-1].replace("__return", ""))
    first.setdefault(key, float(time))
runs = sorted({run for run, _ in first})
print(f"medians over {len(runs)} runs, ms after exec")
for i, step in enumerate(steps):
    name = step.split("|")[0]
    gaps = [(first[(r, f"s{i}")] - first[(r, "sched_process_exec")]) * 1000
            for r in runs if (r, f"s{i}") in first and (r, "sched_process_exec") in first]
    if gaps:
        print(f"{name:28} {statistics.median(gaps):7.2f}  ({min(gaps):.2f} - {max(gaps):.2f})")
PY
rm -rf "$data"
