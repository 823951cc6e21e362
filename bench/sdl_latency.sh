#!/bin/bash
# Key to sound on the desktop host, measured under Xvfb with SDL's disk audio driver as
# the sound card: the time from a real X key press (M during stage 0's tune, which stops
# the music with its click) to the click's samples leaving the device (written to the
# driver's file, watched as it grows). The key is sent with no pause between its press and
# its release, so xdotool returns right after the press. The driver's file is made
# unbuffered (bench/unbuffered_audio_file.cpp, preloaded), so each buffer reaches the file
# as the device takes it, not four at a time through stdio's buffer; the driver paces itself in whole milliseconds
# (SDL_DISKAUDIODELAY, default the buffer's length rounded down), so its clock is a few
# per cent fast by default; 6 ms makes it slow by about an eighth.
# Usage: bench/sdl_latency.sh [BUILD_DIR [RUNS [BUSY]]]   (default: build, 5, 0): BUSY
# loops of `yes` run meanwhile to load the machine (one per processor: $(nproc)).
# Needs Xvfb, xdotool, python3, a C++ compiler and the xwin tool of tests/sdl.

BUILD=$(cd "${1:-build}" && pwd) || exit 1
RUNS=${2:-5}
BUSY=${3:-0}
export TORIKAGO_BUILD=$BUILD XWIN=$BUILD/tests/sdl/xwin
source "$(dirname "$0")/../tests/sdl/xvfb_session.sh"
[[ -x "$XWIN" && -x "$BUILD/apps/torikago" ]] || die "build torikago and xwin first"

begin_x_session latency
c++ -std=c++20 -O2 -shared -fPIC -Wall -Wextra -Wpedantic -Werror \
  -o "$WORK/unbuffered_audio_file.so" "$(dirname "$0")/unbuffered_audio_file.cpp" -ldl ||
  die "cannot build the unbuffered file's shim"
busy=()
for _ in $(seq "$BUSY"); do
  yes >/dev/null &
  busy+=($!)
done
# The session's own ending keeps a failed run's folder: it is told the status.
trap 'status=$?; kill "${busy[@]}" 2>/dev/null; (exit $status); end_x_session' EXIT

# The watcher (and xdotool under it) runs before the busy loops where it may: on a loaded
# machine it would otherwise see a buffer only when it next gets a processor, many ms late.
watcher=()
[[ $(nice -n -10 nice 2>/dev/null) == -10 ]] && watcher=(nice -n -10)

# Presses M, watches the recording grow, and after the game has gone prints the time
# from the key to the click's first sample leaving, in ms.
cat >"$WORK/watch.py" <<'PY'
import os, struct, subprocess, sys, time
path, window = sys.argv[1], sys.argv[2]
growth = []
t_key = time.monotonic()
subprocess.run(["xdotool", "key", "--delay", "0", "--window", window, "m"], check=True)
t_sent = time.monotonic()
last = -1
while time.monotonic() - t_sent < 0.5:
    size = os.stat(path).st_size
    if size != last:
        growth.append((size, time.monotonic()))
        last = size
# Each buffer is to reach the file by itself (a busy machine may keep the watcher from
# seeing every one): through stdio's buffer the file grows only by whole blocks.
steps = [b[0] - a[0] for a, b in zip(growth, growth[1:])]
if steps and min(steps) >= 4096:
    sys.exit("the driver's file grows only by %d bytes: it is not unbuffered" % min(steps))
data = open(path, "rb").read()
n = len(data) // 4
s = struct.unpack("<%df" % n, data[: n * 4])
edges = [i for i in range(1, n) if abs(s[i] - s[i - 1]) > 0.05]
# The click is the last sound: a missed key leaves the tune playing, and its notes come
# closer together than this.
if not edges or n - edges[-1] < 0.3 * 48000:
    print("x")
    sys.exit("the music went on: no click after the key")
click = edges[-1] - 1
while click > 0 and abs(s[click] - s[click - 1]) > 0.01:
    click -= 1
offset = (click + 1) * 4
if offset <= growth[0][0]:
    print("x")
    sys.exit("the last sound was there before the key: no click after it")
left = next(t for size, t in growth if size >= offset)
print("%.1f %.1f" % ((left - t_sent) * 1e3, (t_sent - t_key) * 1e3))
PY

run() {
  local label=$1 results=()
  for _ in $(seq "$RUNS"); do
    cd "$(make_run_folder)" || die "no run folder"
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$PWD/heard.raw TORIKAGO_SOUND_REPORT=$WORK/report
    # A build from before the game took --dir plays in the current folder.
    if "$BUILD/apps/torikago" --help 2>&1 | grep -q -- --dir; then
      LD_PRELOAD=$WORK/unbuffered_audio_file.so start_game
    else
      LD_PRELOAD=$WORK/unbuffered_audio_file.so start_game "$BUILD/apps/torikago"
    fi
    type_keys 0
    # Past the first note, into the tune.
    sleep 2.6
    results+=("$("${watcher[@]}" python3 "$WORK/watch.py" "$PWD/heard.raw" "$GAME_WINDOW" | cut -d' ' -f1)")
    kill -TERM "$GAME_PID"
    game_status
  done
  printf '%-34s %s\n' "$label" "$(printf '%s\n' "${results[@]}" | sort -n | tr '\n' ' ')"
}

echo "== key (its press, xdotool's return) to the click's first sample leaving the device, ms ($BUSY busy loops)"
(run "disk driver, its own pace")
(export SDL_DISKAUDIODELAY=6; run "disk driver, 6 ms a buffer (slow)")
# Each device opening's figures, where the build reports them: buffers, events that came
# after their place had been rendered, buffers so late that the device ran dry.
[[ -s "$WORK/report" ]] && awk '{b += $2; l += $4; g += $6} END {printf "sound report: %d buffers, %d late events, %d gaps\n", b, l, g}' "$WORK/report"
