#!/usr/bin/env bash
# The program's own arguments: --help and --version print to standard output and exit 0, an
# unknown argument gives one line on standard error and status 2; none of them opens a window.
# DISPLAY is unset, so a program that went on to open its window would fail with status 1.
# usage: program_arguments.sh PROGRAM VERSION [RUNNER...]   (the Windows program: RUNNER wine)
set -euo pipefail
program="$1"
version="$2"
shift 2
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# run EXPECTED_STATUS ARGS...: leaves the output in $scratch/out and $scratch/err
run() {
  local expected="$1" status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$program" "${arguments[@]}" \
    >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  tr -d '\r' <"$scratch/out" >"$scratch/out.lf" && mv "$scratch/out.lf" "$scratch/out"
  tr -d '\r' <"$scratch/err" >"$scratch/err.lf" && mv "$scratch/err.lf" "$scratch/err"
  if [ "$status" != "$expected" ]; then
    fail "status $status, not $expected"
  fi
}
fail() {
  echo "FAIL: wendlow ${arguments[*]}: $1"
  sed 's/^/  stdout: /' "$scratch/out"
  sed 's/^/  stderr: /' "$scratch/err"
  failures=$((failures + 1))
}

for asked in "--help" "--version" "--help --bogus" "--version --help"; do
  read -ra arguments <<<"$asked"
  run 0 "$@"
  [ -s "$scratch/err" ] && fail "wrote to standard error"
  case "${arguments[0]}" in
  --help) grep -q '^Usage: wendlow \[--help | --version\]$' "$scratch/out" || fail "no usage line" ;;
  --version) [ "$(cat "$scratch/out")" = "wendlow $version" ] || fail "not the version line" ;;
  esac
done

for wrong in "--bogus" "-h" "extra" "--bogus --help" "--Help"; do
  read -ra arguments <<<"$wrong"
  run 2 "$@"
  [ -s "$scratch/out" ] && fail "wrote to standard output"
  [ "$(wc -l <"$scratch/err")" = 1 ] || fail "not one line on standard error"
  grep -qF "\"${arguments[0]}\"" "$scratch/err" || fail "the line does not name ${arguments[0]}"
done

# One argument with a blank in it stays one (Windows hands the program one string to split).
arguments=("two words")
run 2 "$@"
grep -qF '"two words"' "$scratch/err" || fail "the argument was split"

# An answer that standard output cannot take is a failure, said in one line: status 1.
for asked in "--help" "--version"; do
  arguments=("$asked")
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$program" "$asked" >/dev/full 2>"$scratch/err" \
    </dev/null || status=$?
  : >"$scratch/out"
  [ "$status" = 1 ] || fail "status $status into a full device, not 1"
  [ "$(tr -d '\r' <"$scratch/err" | wc -l)" = 1 ] || fail "not one line on standard error"
done

if [ "$failures" != 0 ]; then
  exit 1
fi
echo "--help, --version and unknown arguments answered without a window"
