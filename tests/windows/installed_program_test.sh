#!/usr/bin/env bash
# The Windows program as a clinic's user meets it, under wine and Xvfb, in a fresh wine prefix that
# stands for a Japanese Windows (code page 932):
#   the installer runs silently without administrator rights and puts the program, its shortcut and
#   its uninstall entry where the user's own files go; the program starts from the shortcut; its
#   main window appears, the tool menu opens each of its seven windows; one anonymizer run through
#   the main window writes the bytes that the installed tolvik-cli.exe writes; closing the window
#   writes user.ini; installing again over the installed program keeps user.ini and the outputs;
#   the silent uninstall removes the program's files, its shortcut and its entries and keeps them.
# Pictures of the windows as Windows draws them go to TOLVIK_WINDOWS_SCREENSHOTS (default
# WORK/screenshots).
#
# usage: installed_program_test.sh INSTALLER PROGRAM_FOLDER SOURCE_DIR WORK_DIR
#   PROGRAM_FOLDER is the folder the installer was made of (its files are the ones to install and
#   to remove); SOURCE_DIR the source tree (the windows' .ui files, bench/claim_gen.py).
set -euo pipefail
installer=$(realpath "$1")
folder=$(realpath "$2")
source=$(realpath "$3")
work=$4
shots=${TOLVIK_WINDOWS_SCREENSHOTS:-$work/screenshots}

say() { echo "installed program: $*"; }
fail() {
  echo "installed program: FAILED: $*" >&2
  exit 1
}
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup --windows installs it)"
done
wine=$(command -v wine64 || command -v /usr/lib/wine/wine64 || command -v wine || true)
[ -n "$wine" ] || fail "wine64 is not installed"
server="$(dirname "$wine")/wineserver"
[ -x "$server" ] || server=$(command -v wineserver)

rm -rf "$work"
mkdir -p "$work/cli" "$shots"
work=$(realpath "$work")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY
# A Japanese Windows: code page 932, and Windows' own dialogs in Japanese (the glibc locale need not
# exist: only wine reads the name).
win() { env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$wine" "$@"; }
winpath() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

xvfb_pid=
cleanup() {
  "$server" -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start ($(cat "$work/xvfb.log"))"
export DISPLAY=:$(head -n1 "$work/display")

say "a fresh wine prefix"
"$wine" wineboot --init >/dev/null 2>&1 || true
"$server" -w
# Windows' interface faces are not here: Segoe UI and Tahoma, the faces the windows ask for, become
# the installed Japanese sans face (without it Latin text falls back to a serif one). Wine draws the
# window frames itself, as Windows does.
for face in "Segoe UI" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "MS UI Gothic"; do
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "Noto Sans CJK JP" /f >/dev/null 2>&1
done
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
"$server" -w
# The frames' buttons are drawn with wine's Marlett (fonts-wine), which it finds among the system's.
if [ -f /usr/share/wine/fonts/marlett.ttf ]; then cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"; fi

# ---- windows and controls ----
# The visible top-level window of that title (exact), or nothing.
window_titled() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
await_window() {  # title [seconds]
  local id
  for _ in $(seq $((${2:-30} * 5))); do
    if id=$(window_titled "$1"); then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  fail "no window \"$1\" appeared"
}
await_gone() {  # window id
  for _ in $(seq 150); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.2
  done
  fail "window $1 did not close"
}
# A new visible window besides those listed (the system's file dialog has no title).
await_new_window() {  # known ids...
  local id
  for _ in $(seq 150); do
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
      if ! printf '%s\n' "$@" | grep -qx "$id"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.2
  done
  fail "no dialog appeared"
}
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null || true; }
# The centre of a control of a designed window, in the window's client area, and the client size.
control() {  # ui file, control name
  python3 - "$source/src/ui/$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot().find("widget")
size = root.find("property[@name='geometry']/rect")
control = root.find(".//widget[@name='%s']" % sys.argv[2])
rect = control.find("property[@name='geometry']/rect")
x, y, w, h = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
print(x + w // 2, y + h // 2, size.find("width").text, size.find("height").text)
PY
}
click() {  # window id, ui file, control name
  local cx cy cw ch W H
  read -r cx cy cw ch < <(control "$2" "$3")
  eval "$(xdotool getwindowgeometry --shell "$1")"
  W=$WIDTH H=$HEIGHT
  local border=$(((W - cw) / 2))
  local top=$((H - ch - border))
  xdotool mousemove --window "$1" $((border + cx)) $((top + cy)) click 1
}
press() {  # window id, key
  xdotool mousemove --window "$1" 12 12
  xdotool key "$2"
}
shot() {  # window id, picture name
  sleep 0.5  # the window's first paint
  import -window "$1" "$shots/$2.png"
}

# ---- install ----
say "installing silently: $(basename "$installer") /S"
grep -q 'level="asInvoker"' "$installer" || fail "the installer's manifest asks for more than the user's rights"
win "$installer" /S || fail "the installer ended with status $?"
"$server" -w
local_appdata=$("$wine" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
appdata=$("$wine" cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
program=$("$wine" winepath -u "$local_appdata\\Programs\\Tolvik" 2>/dev/null)
program=${program%/}
shortcut=$("$wine" winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Tolvik.lnk" 2>/dev/null)
all_users=$("$wine" winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tolvik.lnk' 2>/dev/null)
mapfile -t files < <(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ ${#files[@]} -gt 0 ] || fail "the program folder $folder is empty"
check_installed() {
  local f
  for f in "${files[@]}"; do
    cmp -s "$folder/$f" "$program/$f" || fail "$f is not installed in $local_appdata\\Programs\\Tolvik"
  done
  [ -f "$program/uninstall.exe" ] || fail "no uninstall.exe"
  grep -q 'level="asInvoker"' "$program/uninstall.exe" || fail "the uninstaller asks for more than the user's rights"
  [ -f "$shortcut" ] || fail "no shortcut in the user's Start menu"
  [ ! -e "$all_users" ] || fail "a shortcut in all users' Start menu"
  "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvik' /v InstallLocation \
    2>/dev/null | tr -d '\r' | grep -qF "$local_appdata\\Programs\\Tolvik" || fail "no uninstall entry for the user"
  if "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvik' >/dev/null 2>&1; then
    fail "an uninstall entry for the whole machine"
  fi
}
check_installed
# What the installed files import is in the folder or in this Windows' own system folder.
if [ -n "${TOLVIK_OBJDUMP:-}" ]; then
  cmake -DMODE=check "-DFOLDER=$program" "-DOBJDUMP=$TOLVIK_OBJDUMP" \
    "-DWINDOWS_DIR=$WINEPREFIX/drive_c/windows/system32" -P "$source/cmake/TolvikProgramFolder.cmake" ||
    fail "the installed folder's imports"
fi
say "installed ${#files[@]} files in $local_appdata\\Programs\\Tolvik, the shortcut and the uninstall entry are the user's"

# ---- start from the shortcut ----
say "starting the program from its shortcut"
win start "$(winpath "$shortcut")"
main=$(await_window "KAVELサポートツール" 90)
shot "$main" windows_main

# ---- the tool menu and its seven windows ----
click "$main" main_window.ui Button6
option=$(await_window "オプション")
shot "$option" windows_option
tools=("Button1 KAVELコンバーター convert" "Button3 KAVELコンバーター２ convert2" "Button4 FF1連携 ff1"
  "Button2 リプレース replace" "Button5 リプレース２ replace2" "Button6 郵便番号変換 oyubin" "Button7 特定健診取込 tokutei")
for tool in "${tools[@]}"; do
  read -r button title picture <<<"$tool"
  click "$option" option_window.ui "$button"
  id=$(await_window "$title")
  shot "$id" "windows_$picture"
  press "$id" Escape
  await_gone "$id"
done
press "$option" Escape
await_gone "$option"
say "the tool menu opened each of its seven windows"

# ---- one anonymizer run through the main window ----
# The claim files where a clinic keeps them, C:\UKE.
inputs="$WINEPREFIX/drive_c/UKE"
mkdir -p "$inputs"
python3 "$source/bench/claim_gen.py" "$inputs/shaho.UKE" 0.2 1 >/dev/null
python3 "$source/bench/claim_gen.py" "$inputs/kokuho.UKE" 0.2 2 >/dev/null
click "$main" main_window.ui Button3  # ファイル選択: a prompt, then the file dialog, for each file
for input in shaho kokuho; do
  prompt=$(await_window "情報")
  [ "$input" = shaho ] && shot "$prompt" windows_prompt
  known=$(visible_windows)
  press "$prompt" Return
  await_gone "$prompt"
  # shellcheck disable=SC2086
  dialog=$(await_new_window $known)
  sleep 0.5
  xdotool type --delay 15 "C:\\UKE\\$input.UKE"
  xdotool key Return
  await_gone "$dialog"
done
shot "$main" windows_main_files
click "$main" main_window.ui Button1  # レセ電データ匿名化
result=$(await_window "確認")
shot "$result" windows_result
press "$result" Escape  # closed without its button: the outputs stay in the program folder
await_gone "$result"

win "$program/tolvik-cli.exe" anonymize --out "$(winpath "$work/cli")" 'C:\UKE\shaho.UKE' 'C:\UKE\kokuho.UKE' \
  >"$work/cli.out" 2>"$work/cli.err" || fail "tolvik-cli.exe anonymize: $(cat "$work/cli.err")"
mapfile -t outputs < <(cd "$work/cli" && ls)
[ ${#outputs[@]} -eq 2 ] || fail "tolvik-cli.exe wrote ${#outputs[@]} files: ${outputs[*]}"
for f in "${outputs[@]}"; do
  cmp "$work/cli/$f" "$program/$f" || fail "the window's $f differs from tolvik-cli.exe's"
done
say "the main window's anonymizer wrote ${outputs[*]}, byte for byte what tolvik-cli.exe writes"

click "$main" main_window.ui BitBtn1  # 閉じる: the program ends and stores its mode in user.ini
await_gone "$main"
timeout 60 "$server" -w || fail "the program did not end"
[ -f "$program/user.ini" ] || fail "closing the program wrote no user.ini"
cp "$program/user.ini" "$work/user.ini"

# ---- installing over the installed program ----
say "installing again over the installed program"
win "$installer" /S || fail "the second install ended with status $?"
"$server" -w
check_installed
cmp "$work/user.ini" "$program/user.ini" || fail "installing again changed user.ini"
for f in "${outputs[@]}"; do [ -f "$program/$f" ] || fail "installing again removed the output $f"; done

# ---- uninstall ----
say "uninstalling silently: uninstall.exe /S"
win "$program/uninstall.exe" /S || fail "the uninstaller ended with status $?"
timeout 120 "$server" -w || fail "the uninstaller did not end"  # it runs on from a copy of itself
for f in "${files[@]}" uninstall.exe; do
  [ ! -e "$program/$f" ] || fail "the uninstaller left $f"
done
cmp "$work/user.ini" "$program/user.ini" || fail "the uninstaller did not keep user.ini as it was"
for f in "${outputs[@]}"; do [ -f "$program/$f" ] || fail "the uninstaller removed the output $f"; done
[ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut"
if "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvik' >/dev/null 2>&1; then
  fail "the uninstaller left its uninstall entry"
fi
left=$(cd "$program" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
say "uninstalled; left in the folder: $left"
say "passed (pictures in $shots)"
