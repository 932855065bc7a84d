#!/usr/bin/env bash
# The command lines of varnel and varnel-render, without a display: --help and --version answer
# on standard output, a wrong option gets the usage on standard error and code 2, a missing or
# unreachable display gets one line saying so and code 1, and varnel-render's --out neither
# removes a device nor damages a picture when its write fails.
#
#   tests/e2e/cli.sh path/to/varnel path/to/varnel-render
set -uo pipefail
VARNEL=${1:?usage: cli.sh path/to/varnel path/to/varnel-render}
RENDER=${2:?usage: cli.sh path/to/varnel path/to/varnel-render}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check NAME CODE STDOUT-PATTERN STDERR-PATTERN -- COMMAND...: the exit code, and each stream
# matching its extended pattern ("" for an empty stream).
check() {
  local name=$1 code=$2 out=$3 err=$4
  shift 5
  "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  local got=$?
  [ "$got" -eq "$code" ] || fail "$name: exit code $got, expected $code"
  for stream in out err; do
    local want=$out
    [ $stream = err ] && want=$err
    if [ -z "$want" ]; then
      [ -s "$WORK/$stream" ] && fail "$name: unexpected std$stream: $(head -c 200 "$WORK/$stream")"
    else
      grep -Eq "$want" "$WORK/$stream" || fail "$name: std$stream does not match '$want': $(head -c 200 "$WORK/$stream")"
    fi
  done
}

nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY)
check "varnel --help" 0 '^usage: varnel' '' -- "${nodisplay[@]}" "$VARNEL" --help
check "varnel --version" 0 '^Varnel Version 1\.0 +\(August 1998\)$' '' -- "${nodisplay[@]}" "$VARNEL" --version
check "unknown option" 2 '' '^varnel: unknown option --colour' -- "${nodisplay[@]}" "$VARNEL" --colour red
grep -q '^usage: varnel' "$WORK/err" || fail "unknown option: no usage on stderr"
check "a word" 2 '' 'unknown option FENDUL.INI' -- "${nodisplay[@]}" "$VARNEL" FENDUL.INI
check "--ini without a file" 2 '' '^varnel: --ini needs a file name' -- "${nodisplay[@]}" "$VARNEL" --ini
check "--source without an address" 2 '' '^varnel: --source needs an address' -- "${nodisplay[@]}" "$VARNEL" --source
check "--source of a file" 2 '' '^varnel: --source: the address must begin with http' -- "${nodisplay[@]}" "$VARNEL" \
  --source file:///proc/stat
check "--source with a password" 2 '' '^varnel: --source: .*~/\.netrc' -- "${nodisplay[@]}" "$VARNEL" \
  --source=http://me:secret@build1:9100/metrics
check "--source twice" 2 '' '^varnel: repeated option --source' -- "${nodisplay[@]}" "$VARNEL" \
  --source http://a:9100/metrics --source http://b:9100/metrics
check "--source, no DISPLAY" 1 '' '^varnel: cannot open a display' -- "${nodisplay[@]}" "$VARNEL" \
  --source http://127.0.0.1:9/metrics
check "no DISPLAY" 1 '' '^varnel: cannot open a display: DISPLAY is unset$' -- "${nodisplay[@]}" "$VARNEL"
check "Wayland only" 1 '' 'X11.*XWayland' -- "${nodisplay[@]}" WAYLAND_DISPLAY=wayland-0 "$VARNEL"
check "no such display" 1 '' '^varnel: cannot open display :987$' -- env DISPLAY=:987 "$VARNEL" --ini "$WORK/F.INI"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "no such display: more than one line"
[ -e "$WORK/F.INI" ] && fail "a settings file was written without a display"

check "varnel-render --help" 0 '^usage: varnel-render' '' -- "$RENDER" --help
check "varnel-render bad option" 2 '' '^usage: varnel-render' -- "$RENDER" --colour red
printf '[FENDUL]\nDisplay=1\n' >"$WORK/R.INI"
check "varnel-render --ini" 0 '' '' -- "$RENDER" --ini "$WORK/R.INI" --size 40x30 --out "$WORK/r.png"
[ -s "$WORK/r.png" ] || fail "varnel-render wrote no picture"
# --out over what is there: a device that is always full, through a link, fails and both stay;
# an existing picture survives a failed write whole.
ln -s /dev/full "$WORK/full"
check "varnel-render --out a link to /dev/full" 1 '' '^varnel-render: cannot write' -- "$RENDER" --ini "$WORK/R.INI" --size 40x30 --out "$WORK/full"
[ -L "$WORK/full" ] && [ -c /dev/full ] || fail "varnel-render removed the link to /dev/full"
cp "$WORK/r.png" "$WORK/before.png"
check "varnel-render --out, files limited to 1 KiB" 1 '' '^varnel-render: cannot write' -- \
  bash -c 'trap "" XFSZ; ulimit -f 1; exec "$@"' _ "$RENDER" --ini "$WORK/R.INI" --size 1000x700 --out "$WORK/r.png"
cmp -s "$WORK/r.png" "$WORK/before.png" || fail "a failed varnel-render --out changed the picture that was there"
ls -A "$WORK" | grep -q '\.tmp$' && fail "varnel-render left a temporary file: $(ls -A "$WORK")"

[ "$failures" -eq 0 ] && echo "command lines: all checks passed"
exit $((failures > 0))
