#!/bin/bash
# Installs the build as the README says (stripped) into a temporary prefix,
# makes the prefix read-only and runs the installed program, then the pages'
# file writes (the probe), with the user's folders in a temporary home: what
# they write lands there and nothing under the prefix changes. (As root,
# whom read-only bits do not stop, the comparison of the prefix before and
# after is what tells.) Then every file of the install manifest is removed,
# which leaves nothing under the prefix.
#   install-test.sh <build folder> <probe>
set -eu
build=$1
probe=$2
work=$(mktemp -d /tmp/kavro-install-XXXXXX)
cleanup() {
    [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
for f in bin/KAVROMacro lib/kavro-macro/loading share/kavro-macro/Devices.ini \
    share/kavro-macro/Mappingdefault.ini share/kavro-macro/ICONdefault.ini share/kavro-macro/Basicmem.ini \
    share/kavro-macro/cursor.cur share/kavro-macro/pen.cur share/kavro-macro/Bmp/temp.jpg \
    share/kavro-macro/Device/background.PNG share/kavro-macro/ICON2/4.jpg lib/udev/rules.d/70-kavro-macro.rules \
    share/applications/kavro-macro.desktop share/icons/hicolor/128x128/apps/kavro-macro.png; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for program in bin/KAVROMacro lib/kavro-macro/loading; do
    if readelf --sections --wide "$prefix/$program" | grep -q '\.debug_'; then fail "$program is not stripped"; fi
done
entry=$prefix/share/applications/kavro-macro.desktop
grep -qx "Exec=$prefix/bin/KAVROMacro" "$entry" || fail "the desktop entry's Exec"
grep -qx "Icon=kavro-macro" "$entry" || fail "the desktop entry's Icon"
grep -qx "StartupWMClass=KAVROMacro" "$entry" || fail "the desktop entry's StartupWMClass"
if find "$prefix" -type f | grep -Eq '/(test_|bench_|shell_|kavro_)[^/]*$'; then fail "test programs installed"; fi

chmod -R a-w "$prefix"
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %T@ %m\n' | sort); }
snapshot >"$work/before"

home=$work/home
mkdir -p -m 700 "$home/run"
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home/run
# The installed program with an emulated mouse: it starts from the read-only
# prefix, finds the mouse and writes the remembered choice.
settings=$XDG_CONFIG_HOME/KAVROMacro/DeviceSetting.ini
QT_QPA_PLATFORM=offscreen KAVRO_DEVICES=simulated:VESPRIL "$prefix/bin/KAVROMacro" >"$work/program.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    [ -s "$settings" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
pid=
[ -s "$settings" ] || { cat "$work/program.log"; fail "the installed program wrote no settings"; }
if grep -E '^(picture|message box)' "$work/program.log"; then fail "the installed program missed its files"; fi

# The pages' writes: settings, a custom icon, a Cool Down Counter.
KAVRO_INSTALLED_BIN=$prefix/bin/ QT_QPA_PLATFORM=offscreen "$probe" --gtest_brief=1 || fail "the pages' writes"

snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "something was written under the prefix"

# Removing what the manifest lists removes the install: no file or link is
# left, only folders.
chmod -R u+w "$prefix"
while IFS= read -r f || [ -n "$f" ]; do
    rm -f -- "$f"
done <"$build/install_manifest.txt"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "left after removing the manifest's files: $left"
echo "installed into $prefix, ran from it read-only; everything written is under the user's folders; the manifest lists every file"
