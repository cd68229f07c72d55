#!/usr/bin/env bash
# Installs the suite from a build tree into a scratch staging folder (DESTDIR) and checks the
# installed tree as a user's desktop would meet it: the programs start and answer on the
# terminal and have manual pages, they find their help pages, key tables and licence in the installed tree (not in
# the build or source tree), the desktop entries and metainfo pass the freedesktop.org and
# AppStream validators, and every icon is there in every size.
# Usage: InstallTest.sh <build dir> <source dir> <cmake>
set -uo pipefail
build=$1 source=$2 cmake=$3

for tool in desktop-file-validate appstreamcli readelf; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/setup installs it)"; exit 1; }
done

source "$(dirname "$0")/Staging.sh"
share=$root/share

# Nothing lands outside the folders of programs, shipped data and desktop integration.
while IFS= read -r file; do
  case ${file#"$root"/} in
    bin/* | share/zyn/* | share/applications/* | share/metainfo/* | \
      share/icons/hicolor/* | share/doc/zyn-suite/* | share/man/man1/* | \
      share/bash-completion/completions/*) ;;
    *) fail "installed outside the suite's folders: ${file#"$stage"}" ;;
  esac
done < <(find "$stage" -type f -o -type l)
[ -d "$stage/usr" ] && [ "$(ls "$stage")" = usr ] || fail "the staging folder holds more than usr/"

programs=(scripts ZynEdit URLGO ZynHelp)
[ "$(ls "$root/bin" | sort | tr '\n' ' ')" = "URLGO ZynEdit ZynHelp scripts " ] ||
  fail "bin/ holds: $(ls "$root/bin" | tr '\n' ' ')"

# The programs run with a clean environment: no display, no settings, a scratch home.
home=$stage/home
mkdir -p "$home"
run() { # <program> <args...>: runs an installed program, stdout in $out, stderr in $err
  local program=$1
  shift
  env -i PATH="$root/bin:/usr/bin:/bin" HOME="$home" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} ${ZYN_DATA_DIR_FOR_TEST:+ZYN_DATA_DIR="$ZYN_DATA_DIR_FOR_TEST"} \
    ${XDG_DATA_HOME_FOR_TEST:+XDG_DATA_HOME="$XDG_DATA_HOME_FOR_TEST"} \
    "$root/bin/$program" "$@" >"$stage/out" 2>"$stage/err"
  code=$?
  out=$(cat "$stage/out")
  err=$(cat "$stage/err")
}

version=$(sed -n 's/^project(ZynSuite VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
for program in "${programs[@]}"; do
  [ -x "$root/bin/$program" ] || { fail "$program is not installed"; continue; }
  # The installed program must not reach back into the build tree for libraries.
  if readelf -d "$root/bin/$program" | grep -qE 'RPATH|RUNPATH'; then
    fail "$program keeps a library search path: $(readelf -d "$root/bin/$program" | grep -E 'RPATH|RUNPATH')"
  fi
  gzip -dc "$share/man/man1/$program.1.gz" 2>/dev/null | grep -q "^\.TH ${program^^} 1 .*Zyn suite $version" ||
    fail "$program has no manual page of version $version"
  run "$program" --version
  [ "$code" -eq 0 ] || fail "$program --version exits with $code: $err"
  [ "$out" = "$program (Zyn suite) $version" ] || fail "$program --version prints '$out'"
  run "$program" --help
  [ "$code" -eq 0 ] || fail "$program --help exits with $code: $err"
  [[ $out == "Usage: $program "* ]] || fail "$program --help starts with '${out%%$'\n'*}'"
  [[ $out == *"--version"* ]] || fail "$program --help does not list --version"
  run "$program" --no-such-option
  [ "$code" -eq 2 ] || fail "$program --no-such-option exits with $code"
  [ -z "$out" ] || fail "$program --no-such-option writes to standard output: $out"
  [[ $err == *"unknown option '--no-such-option'"*"Usage: $program "* ]] ||
    fail "$program --no-such-option reports: $err"
done

# The shipped data is found in the installed tree, beside nothing of the build.
data=$share/zyn
expect_line() { # <program> <label> <expected path>
  local line
  line=$(printf '%s\n' "$out" | grep -F "$2") || { fail "$1 --help has no line '$2'"; return; }
  [ "${line#*"$2"}" = "$3" ] || fail "$1 --help: '$line', expected '$2$3'"
  [ -e "$3" ] || fail "$1: $3 is not installed"
}
run scripts --help
expect_line scripts "Help pages:   " "$data/help/zynhelp"
expect_line scripts "License text: " "$data/SCRIPT.LIC"
[[ $out == *"record files SCRIPTS.sqlite and TYPES.sqlite and the settings file SCRIPTS.INI"* ]] ||
  fail "scripts --help does not name its files as they are: $out"
[[ $out == *'$ZYN_DATA_DIR; else ~/ZynScripts where that folder exists;'* ]] ||
  fail "scripts --help does not say how its data folder is chosen: $out"
[[ $out == *"(now: $home/.local/share/zyn-scripts)."* ]] ||
  fail "scripts --help does not state its data folder: $out"
ZYN_DATA_DIR_FOR_TEST=$stage/elsewhere run scripts --help
[[ $out == *"(now: $stage/elsewhere)"* ]] || fail "scripts --help ignores ZYN_DATA_DIR: $out"
XDG_DATA_HOME_FOR_TEST=$stage/xdg run scripts --help
[[ $out == *"(now: $stage/xdg/zyn-scripts)"* ]] || fail "scripts --help ignores XDG_DATA_HOME: $out"
# A library in the folder of earlier releases stays where it is.
mkdir "$home/ZynScripts"
XDG_DATA_HOME_FOR_TEST=$stage/xdg run scripts --help
[[ $out == *"(now: $home/ZynScripts)"* ]] || fail "scripts --help passes over ~/ZynScripts: $out"
rmdir "$home/ZynScripts"
run ZynEdit --help
expect_line ZynEdit "Key tables: " "$data/KeyTables.txt"
expect_line ZynEdit "Help pages: " "$data/help/zyned"
run ZynHelp --help
expect_line ZynHelp "Help pages: " "$data/help"
cmp -s "$source/data/SCRIPT.LIC" "$data/SCRIPT.LIC" || fail "SCRIPT.LIC differs from data/SCRIPT.LIC"
# The German catalogue lies where the programs look for it.
[ -s "$data/translations/zyn_de.qm" ] || fail "the German catalogue zyn_de.qm is not installed"
cmp -s "$source/editor/app/KeyTables.txt" "$data/KeyTables.txt" || fail "KeyTables.txt differs"
# Every help page of the source is installed.
while IFS= read -r page; do
  cmp -s "$source/help/topics/$page" "$data/help/$page" || fail "help page $page is not installed"
done < <(cd "$source/help/topics" && find . -type f | sed 's|^\./||')

# The installed Script Manager starts, enters its data folder and stays up; so does ZynEdit.
for program in scripts ZynEdit; do
  folder=$stage/data-$program
  env -i PATH="$root/bin:/usr/bin:/bin" HOME="$home" ZYN_DATA_DIR="$folder" \
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$stage" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    "$root/bin/$program" >"$stage/run.log" 2>&1 &
  pid=$!
  # Each is given two seconds: the Script Manager to enter its folder, both to stay up.
  for _ in $(seq 20); do
    [ "$program" = scripts ] && [ "$(readlink "/proc/$pid/cwd")" = "$folder" ] && break
    sleep 0.1
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "$program ended at start with code $?: $(cat "$stage/run.log")"
    continue
  fi
  if [ "$program" = scripts ] && [ "$(readlink "/proc/$pid/cwd")" != "$folder" ]; then
    fail "scripts works in $(readlink "/proc/$pid/cwd"), not in its data folder $folder"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null
done

# Desktop entries, their programs and icons, and the metainfo that describes them.
ids=(net.zynsuite.ScriptManager net.zynsuite.ZynEdit)
sizes=(16 22 24 32 48 64 128 256)
png_size() { # <file>: width x height from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
[ "$(ls "$share/applications" | wc -l)" -eq ${#ids[@]} ] || fail "applications/ holds: $(ls "$share/applications")"
for id in "${ids[@]}"; do
  entry=$share/applications/$id.desktop
  [ -f "$entry" ] || { fail "$id.desktop is not installed"; continue; }
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses $id.desktop"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$root/bin/$exec_program" ] || fail "$id.desktop starts '$exec_program', which is not installed"
  [ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || fail "$id.desktop does not name its icon $id"
  [ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "$id.svg is not installed"
  for size in "${sizes[@]}"; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$icon" ]; then
      fail "$id.png is missing in ${size}x${size}"
    elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
      fail "$icon is $(png_size "$icon")"
    fi
  done
  metainfo=$share/metainfo/$id.metainfo.xml
  [ -f "$metainfo" ] || { fail "$id.metainfo.xml is not installed"; continue; }
  appstreamcli validate --no-net "$metainfo" >"$stage/as.log" 2>&1 ||
    fail "appstreamcli refuses $id.metainfo.xml: $(cat "$stage/as.log")"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$id.metainfo.xml does not launch $id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "$id.metainfo.xml lacks release $version"
  grep -qx 'StartupNotify=true' "$entry" || fail "$id.desktop does not ask for start-up notice"
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[de\]=" "$entry" || fail "$id.desktop has no German $key"
  done
  grep -q '<summary xml:lang="de">' "$metainfo" || fail "$id.metainfo.xml has no German summary"
  grep -q '<p xml:lang="de">' "$metainfo" || fail "$id.metainfo.xml has no German description"
  homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
  [[ $homepage == https://* ]] || fail "$id.metainfo.xml has no homepage: '$homepage'"
  # Each screenshot is shipped under the name it is published with, at the size it claims.
  shots=0
  while IFS=' ' read -r width height image; do
    shots=$((shots + 1))
    [[ $image == "$homepage/screenshots/"* ]] || fail "$id.metainfo.xml: $image is not below $homepage"
    shot=$data/screenshots/${image##*/}
    if [ ! -f "$shot" ]; then
      fail "$id.metainfo.xml shows ${image##*/}, which is not installed"
    elif [ "$(png_size "$shot")" != "${width}x${height}" ]; then
      fail "$shot is $(png_size "$shot"), the metainfo says ${width}x${height}"
    fi
  done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 \2 \3|p' "$metainfo")
  [ "$shots" -gt 0 ] || fail "$id.metainfo.xml shows no screenshot"
done
grep -qx 'MimeType=text/plain;' "$share/applications/net.zynsuite.ZynEdit.desktop" ||
  fail "ZynEdit is not offered for text/plain"
grep -q '^Exec=ZynEdit %F$' "$share/applications/net.zynsuite.ZynEdit.desktop" ||
  fail "ZynEdit is not handed the desktop's files"
# The whole tree as a software centre reads it.
appstreamcli validate-tree --no-net "$stage" >"$stage/as.log" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$stage/as.log")"

[ -f "$root/share/doc/zyn-suite/copyright" ] || fail "copyright is not installed"
grep -q "Copyright (c) 2026 The Zyn suite developers" "$data/SCRIPT.LIC" || fail "SCRIPT.LIC lacks its notice"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "installed tree checked"
