# shellcheck shell=bash
# Sourced by the scripts that run the built program in its real windows on a virtual X display.
# SDL starts D-Bus, which keeps a buffer for the life of the process (a sanitizer build would call it a
# leak); the software renderer loads no GL drivers that keep memory past their unloading.
suppressions=$(mktemp)
trap 'rm -f "$suppressions"' EXIT
echo "leak:libdbus-1.so" >"$suppressions"
export LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
# fail MESSAGE says what went wrong, ends the program started in the background ($pid, if any) and the
# script.
fail() {
  echo "$1" >&2
  if [ -n "${pid:-}" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  exit 1
}
