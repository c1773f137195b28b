#!/usr/bin/env bash
# The app as a user gets it: installed into a temporary root, either by `cmake --install` or from
# the Debian package unpacked with `dpkg-deb -x`, then run from a folder outside the source tree
# with a fresh home and no PEBBLEFORT_ASSETS, so it has only its own path to find its assets by.
#   installed_app.sh BUILD_DIR install|deb [APPSTREAMCLI]
set -euo pipefail
build=$1
mode=$2
appstreamcli=${3:-}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case "$mode" in
  install)
    DESTDIR=$root cmake --install "$build" --prefix /usr > "$tmp/install.log" ||
      { cat "$tmp/install.log"; fail "cmake --install"; }
    ;;
  deb)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/deb" > "$tmp/cpack.log" 2>&1 ||
      { cat "$tmp/cpack.log"; fail "cpack -G DEB"; }
    debs=("$tmp"/deb/pebblefort_*.deb)
    [ -f "${debs[0]}" ] || fail "no pebblefort_*.deb in $(ls "$tmp/deb")"
    dpkg-deb -x "${debs[0]}" "$root"
    depends=$(dpkg-deb -f "${debs[0]}" Depends)
    for dep in libsdl2-2.0-0 libcurl4 libsqlite3-0 fonts-wqy-microhei fonts-dejavu-core; do
      [[ "$depends" == *"$dep"* ]] || fail "the package does not depend on $dep: $depends"
    done
    ;;
  *) fail "mode is install or deb, not '$mode'" ;;
esac

usr=$root/usr
id=com.pebblefort.app
for file in bin/pebblefort lib/pebblefort/pebblefort-app bin/pebblefort-settings-server \
            share/pebblefort/settings.json \
            share/pebblefort/Config/Player.json share/pebblefort/Lang/English.txt \
            share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done
[ -x "$usr/bin/pebblefort" ] || fail "bin/pebblefort is not executable"
[ -x "$usr/lib/pebblefort/pebblefort-app" ] || fail "lib/pebblefort/pebblefort-app is not executable"
# Every file of the assets folder, not a chosen few.
assets_source=$(cd "$(dirname "$0")/../../assets" && pwd)
diff -r "$assets_source" "$usr/share/pebblefort" > "$tmp/assets.diff" ||
  { cat "$tmp/assets.diff"; fail "share/pebblefort differs from assets/"; }

# The icons are PNG files of their folder's size: width and height are the big-endian words at
# bytes 16 and 20.
for size in 64 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "the ${size}x${size} icon is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is $w x $h"
done

grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
grep -qx "Exec=pebblefort" "$usr/share/applications/$id.desktop" || fail "the desktop entry runs something else"
if [ -n "$appstreamcli" ]; then
  "$appstreamcli" validate-tree --no-net "$root" > "$tmp/appstream.log" 2>&1 ||
    { cat "$tmp/appstream.log"; fail "appstreamcli validate-tree"; }
fi

# Run where nothing of the source tree or the build is near, and keep the environment's
# sanitizer settings only.
mkdir -p "$tmp/home" "$tmp/xdg" "$tmp/elsewhere"
cd "$tmp/elsewhere"
run() {
  env -u PEBBLEFORT_ASSETS HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" "$@"
}
touch "$tmp/installed"

# A throw-away session: the start scene on the installed assets, with every file it reads there.
printf '%s\n' '{"cmd":"step","frames":30}' '{"cmd":"dump"}' '{"cmd":"log"}' '{"cmd":"quit"}' |
  run "$usr/bin/pebblefort" --headless --prefs :memory: > "$tmp/session.out" 2> "$tmp/session.err" ||
  { cat "$tmp/session.err"; fail "the headless session failed"; }
dump=$(sed -n 2p "$tmp/session.out")
log=$(sed -n 3p "$tmp/session.out")
[[ "$dump" == *"\"assets\":\"$usr/share/pebblefort\""* ]] ||
  fail "the app did not take the installed assets: $(grep -o '"assets":"[^"]*"' <<<"$dump")"
[[ "$dump" == *'"scene":"Start"'* ]] || fail "the start scene is not running: ${dump:0:300}"
[[ "$log" == *'"scene loaded: Start"'* ]] || fail "the log does not show the start: ${log:0:300}"
if grep -oE '"text":"[^"]*(is missing|could not be read)[^"]*"' <<<"$log"; then
  fail "the session missed files of its assets"
fi

# A session that keeps its settings: they go to $XDG_DATA_HOME/pebblefort, and then without
# XDG_DATA_HOME to ~/.local/share/pebblefort.
printf '%s\n' '{"cmd":"step","frames":5}' '{"cmd":"quit"}' |
  run "$usr/bin/pebblefort" --headless > /dev/null 2> "$tmp/kept.err" ||
  { cat "$tmp/kept.err"; fail "the session with stored settings failed"; }
[ -f "$tmp/xdg/pebblefort/prefs.db" ] || fail "no prefs.db in \$XDG_DATA_HOME/pebblefort"
printf '%s\n' '{"cmd":"step","frames":5}' '{"cmd":"quit"}' |
  env -u PEBBLEFORT_ASSETS -u XDG_DATA_HOME HOME="$tmp/home" "$usr/bin/pebblefort" --headless \
    > /dev/null 2> "$tmp/home.err" || { cat "$tmp/home.err"; fail "the session in ~ failed"; }
[ -f "$tmp/home/.local/share/pebblefort/prefs.db" ] || fail "no prefs.db in ~/.local/share/pebblefort"

# The design tables of the installed assets, found the same way by the front, which runs the
# tool itself, and by the full app in its private folder.
for program in bin/pebblefort lib/pebblefort/pebblefort-app; do
  run "$usr/$program" tables > "$tmp/tables.out" || { cat "$tmp/tables.out"; fail "$program tables"; }
  grep -qx "no problems" "$tmp/tables.out" || fail "$program tables: $(tail -3 "$tmp/tables.out")"
done

# The settings server runs from the root too.
run "$usr/bin/pebblefort-settings-server" demo --db "$tmp/settings.db" --pictures "$tmp/pictures" \
  > "$tmp/server.log" 2>&1 || { cat "$tmp/server.log"; fail "the settings server's demo"; }

# Nothing was written into the installed tree or the working folder.
written=$(find "$root" "$tmp/elsewhere" -newer "$tmp/installed" -print)
[ -z "$written" ] || fail "written beside the installed app: $written"
echo "ok: $mode"
