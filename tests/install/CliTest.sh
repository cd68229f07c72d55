#!/usr/bin/env bash
# The commands of the installed scripts program on scratch libraries: what they print, their
# exit codes and what the library holds afterwards, run with no display at all; and a write
# by a command while another program holds the library open through the windows' store
# session.
# Usage: CliTest.sh <build dir> <cmake> <HoldLibrary program>
set -uo pipefail
build=$1 cmake=$2 holder=$3

source "$(dirname "$0")/Staging.sh"
home=$stage/home
lib=$stage/library
mkdir -p "$home"

# Runs the installed scripts with a clean environment: no DISPLAY, no QT_QPA_PLATFORM, so that
# a command that reached for a display would fail. Standard input from $input (default: none).
input=/dev/null
run() {
  env -i PATH="/usr/bin:/bin" HOME="$home" ZYN_DATA_DIR="$lib" XDG_CACHE_HOME="$stage/cache" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    "$root/bin/scripts" "$@" <"$input" >"$stage/out" 2>"$stage/err"
  code=$?
  out=$(cat "$stage/out")
  err=$(cat "$stage/err")
}
expect() { # <code> <what>: the last run ended with that code
  [ "$code" -eq "$1" ] || fail "$2: exit code $code, expected $1 (stderr: $err)"
}
names() { # the names of the library, one a line, in name order
  run list --format=tsv
  cut -f1 "$stage/out" | tr '\n' ' '
}

# No library yet: a reading command refuses and makes nothing.
run list
expect 1 "list without a library"
[[ $err == *"there is no library in $lib"* ]] || fail "list without a library says: $err"
[ ! -e "$lib" ] || fail "list without a library made $lib"

# Usage faults.
run list --no-such-option
expect 2 "an unknown option"
[[ $err == *"unknown option '--no-such-option'"* ]] || fail "an unknown option says: $err"
run show
expect 2 "show without a name"
run list --format=xml
expect 2 "an unknown format"
run list --help
expect 0 "list --help"
[[ $out == "Usage: scripts list "* ]] || fail "list --help prints: $out"
run --help
[[ $out == *"'scripts COMMAND --help'"* ]] || fail "scripts --help does not name the commands: $out"

# add from a file: the import's cuts are told on standard error.
long=$(printf 'x%.0s' $(seq 300))
printf 'echo first\r\n%s\r\n\r\necho last   \r\n' "$long" >"$stage/first.sh"
run add "$stage/first.sh" --name First --revision 1.2.3 --date 2026-01-04 \
  --description "The first one"
expect 0 "add FILE"
[[ $err == *"cut"* ]] || fail "add does not tell of the line it cut: $err"
"$holder" "$lib" seed || fail "the types could not be added"
# add from standard input, with a type.
printf 'REM second\n' >"$stage/second.txt"
input=$stage/second.txt run add - --name second --type batch --extension cmd --date 12/31/1999
expect 0 "add - with a type"
input=/dev/null
run add "$stage/first.sh" --name Third --type Batch
expect 1 "add with a type of two extensions"
[[ $err == *"more than one extension (BAT, CMD)"* ]] || fail "a type of two extensions says: $err"
run add "$stage/first.sh" --name Third --type Perl
expect 1 "add with a type the library does not have"
run add "$stage/first.sh" --name Third --date 02/30/2020
expect 1 "add with no such date"
[[ $err == *"Invalid Date"* ]] || fail "a bad date says: $err"
run add "$stage/first.sh" --name "$(printf 'n%.0s' $(seq 33))"
expect 1 "add with a name wider than its field"
run add "$stage/first.sh"
expect 2 "add without a name"
mkfifo "$stage/pipe"
run add "$stage/pipe" --name Piped
expect 1 "add of a named pipe"
[[ $err == *"a named pipe"* ]] || fail "a named pipe is refused with: $err"
printf 'ELF\0\0\0binary' >"$stage/binary"
run add "$stage/binary" --name Binary
expect 1 "add of a binary file without --yes"
run add "$stage/binary" --name Binary --yes
expect 0 "add of a binary file with --yes"
[ "$(names)" = "Binary First second " ] || fail "after the adds the library holds: $(names)"

# list in every format; the columns line up by the fields' widths.
run list
expect 0 "list"
expected=$(printf '%-33s%12s %-11s%-21s%-5s%s\n' Binary 0.000.000 "" "" "" "" | sed 's/ *$//'
  printf '%-33s%12s %-11s%-21s%-5s%s\n' First 1.002.003 01/04/2026 "" "" "The first one"
  printf '%-33s%12s %-11s%-21s%-5s%s\n' second 0.000.000 12/31/1999 Batch CMD "" | sed 's/ *$//')
[ "$out" = "$expected" ] || fail "list prints:
$out
expected:
$expected"
run list --format=tsv --order type
# Scripts of the same type stand in the order they were added.
[ "$out" = "$(printf 'First\t1.002.003\t2026-01-04\t\t\tThe first one\nBinary\t0.000.000\t\t\t\t\nsecond\t0.000.000\t1999-12-31\tBatch\tCMD\t')" ] ||
  fail "list --format=tsv --order type prints: $out"
run list --format=json --name-prefix FI
expected='{"name":"First","description":"The first one","revision":1002003,"revision_shown":"1.002.003","date":"2026-01-04","date_shown":"01/04/2026","day_number":82187,"type":"","extension":"","damaged":false,"source":"echo first\r\n'$(printf 'x%.0s' $(seq 255))'\r\n\r\necho last"}'
[ "$out" = "$expected" ] || fail "list --format=json --name-prefix FI prints: $out"
run list --type batch --format=tsv
[ "$(cut -f1 "$stage/out")" = second ] || fail "list --type batch prints: $out"
run types --format=tsv
[ "$out" = "$(printf 'Batch\tBAT\nBatch\tCMD\nShell\tSH')" ] || fail "types prints: $out"

# show writes what an export writes: LF line ends, or CR LF when SCRIPTS.INI says so.
run show first
expect 0 "show"
printf 'echo first\n%s\n\necho last\n' "$(printf 'x%.0s' $(seq 255))" >"$stage/expected"
cmp -s "$stage/out" "$stage/expected" || fail "show first prints: $(od -c "$stage/out" | head)"
printf '[Preferences]\r\nExportLineEnds=CRLF\r\n' >"$lib/SCRIPTS.INI"
run show SECOND
[ "$(od -An -c "$stage/out" | tr -s ' ')" = " R E M s e c o n d \r \n" ] ||
  fail "show with CRLF prints: $(od -An -c "$stage/out")"
rm "$lib/SCRIPTS.INI"
run show nobody
expect 1 "show of a name not in the library"
[[ $err == *'no script named "nobody"'* ]] || fail "show nobody says: $err"
run show first --revision 1.2.4
expect 1 "show of a revision not in the library"

# search finds what the search window finds, in any letter case.
run search "ECHO LAST" --format=tsv
expect 0 "search"
[ "$(cut -f1 "$stage/out")" = First ] || fail "search ECHO LAST prints: $out"
run search "no such text"
expect 1 "search without a match"

# update any field; a change of a record keeps the others.
run update second --new-name Second --new-revision 2.0 --description "Now changed" --type shell
expect 0 "update"
run list --format=tsv --name-prefix second
[ "$out" = "$(printf 'Second\t2.000.000\t1999-12-31\tShell\tSH\tNow changed')" ] ||
  fail "after update: $out"
input=$stage/first.sh run update Second --source - --date ""
input=/dev/null
expect 0 "update --source -"
run show second
[[ $out == "echo first"* ]] || fail "update --source did not change the source: $out"
run update second --new-revision 1.2.3.4
expect 1 "update with a bad revision"
run update second
expect 2 "update without a field"

# export: to the data folder under the script's name, to a file, to standard output; never
# over a file of the program and never through a link.
run export first
expect 0 "export"
[ "$out" = "$lib/First." ] || fail "export prints: $out"
cmp -s "$lib/First." "$stage/expected" || fail "the exported file differs"
run export first -o "$stage/out.sh"
expect 0 "export -o FILE"
cmp -s "$stage/out.sh" "$stage/expected" || fail "export -o wrote something else"
echo precious >"$stage/precious"
ln -s "$stage/precious" "$stage/link.sh"
run export first -o "$stage/link.sh"
expect 0 "export -o over a link"
[ "$(cat "$stage/precious")" = precious ] || fail "export wrote through a link"
run export first -o -
cmp -s "$stage/out" "$stage/expected" || fail "export -o - prints something else"
cp "$lib/SCRIPTS.sqlite" "$stage/scripts.before"
run export first -o "$lib/scripts.sqlite"
expect 1 "export over the record file"
[[ $err == *"Export Not Possible"* ]] || fail "export over the record file says: $err"
run export first -o "$lib/SCRIPTS.INI"
expect 1 "export over the settings file"
[ ! -e "$lib/SCRIPTS.INI" ] || fail "export wrote SCRIPTS.INI"

# delete asks: without a terminal to ask on and without --yes nothing is deleted.
run delete binary
expect 1 "delete without --yes"
[ "$(names)" = "Binary First Second " ] || fail "delete without --yes deleted: $(names)"
run delete binary --yes
expect 0 "delete --yes"
[ "$(names)" = "First Second " ] || fail "after delete the library holds: $(names)"

# check finds a whole library whole.
run check
expect 0 "check"
[[ $out == *"Scripts: the file is whole"*"Types: the file is whole"*"Scripts: 2 records, 0 damaged"* ]] ||
  fail "check prints: $out"

# copy: into a new folder; not into a library with records unless asked; no server yet.
run copy "$lib" "$stage/copy"
expect 0 "copy"
[[ $out == *"Copied 2 scripts and 3 types"*"counts and checksums agree"* ]] || fail "copy prints: $out"
run list --format=json
original=$out
run list --format=json --data-dir "$stage/copy"
[ "$out" = "$original" ] || fail "the copy lists:
$out
the original:
$original"
run types --data-dir "$stage/copy" --format=tsv
[ "$(echo "$out" | wc -l)" -eq 3 ] || fail "the copy holds the types: $out"
run copy "$lib" "$stage/copy"
expect 1 "copy into a library that holds records"
[[ $err == *"already holds 2 scripts and 3 types"* ]] || fail "copy into a full library says: $err"
run copy "$lib" "$stage/copy" --append
expect 0 "copy --append"
run list --data-dir "$stage/copy" --format=tsv
[ "$(echo "$out" | wc -l)" -eq 4 ] || fail "copy --append gives: $out"
# A field another program wrote wider than its width is cut in the copy, as every write cuts
# it, and the copy says so.
wide=$(printf 'w%.0s' $(seq 70))
sqlite3 "$lib/SCRIPTS.sqlite" "UPDATE scripts SET description = '$wide' WHERE name = 'First'" ||
  fail "sqlite3 could not write the library"
run copy "$lib" "$stage/copy-wide"
expect 0 "copy of a field wider than its width"
[[ $err == *"1 records held fields wider than their widths"* ]] || fail "copy of a wide field says: $err"
run list --data-dir "$stage/copy-wide" --format=tsv --name-prefix first
[ "$(cut -f6 "$stage/out")" = "${wide:0:60}" ] || fail "the copy of a wide field holds: $out"
run list --format=tsv --name-prefix first
[ "$(cut -f6 "$stage/out")" = "$wide" ] || fail "the copy changed the original: $out"
run update first --description "The first one"
expect 0 "update of the wide field"
run copy "$lib" "postgresql://db.example/scripts"
expect 1 "copy to a server"
[[ $err == *"names a server library"* ]] || fail "copy to a server says: $err"
run list --library "postgresql://db.example/scripts"
expect 1 "a server library"

# A write while another program holds the library through the store session: the command
# waits, says so once, and writes once the lock is let go; the other program's write stays.
# The holder keeps its session open until its standard input ends.
end_holder() {
  local pid=$HOLDER_PID
  eval "exec ${HOLDER[1]}>&-"
  wait "$pid" 2>/dev/null
}
coproc HOLDER { "$holder" "$lib" hold 1500; }
read -r -t 20 line <&"${HOLDER[0]}" || line=
[ "$line" = locked ] || fail "the holder did not take the lock: '$line'"
printf 'echo waited\n' >"$stage/waited.sh"
started=$(date +%s%N)
run add "$stage/waited.sh" --name Waited
elapsed=$((($(date +%s%N) - started) / 1000000))
expect 0 "add while another program holds the library"
[ "$elapsed" -ge 500 ] || fail "add did not wait for the lock (${elapsed} ms)"
[ "$(grep -c 'waiting until it is free' "$stage/err")" -eq 1 ] ||
  fail "add while busy says: $err"
[[ $err != *"locked"* ]] || fail "add while busy failed as locked: $err"
read -r -t 20 line <&"${HOLDER[0]}" || line=
[ "$line" = released ] || fail "the holder did not let the lock go: '$line'"
[ "$(names)" = "First Held Second Waited " ] || fail "after the wait the library holds: $(names)"
# Ctrl+C ends a wait: nothing is written, and no mark of a run that ended badly is left.
end_holder
coproc HOLDER { "$holder" "$lib" hold 5000; }
read -r -t 20 line <&"${HOLDER[0]}" || line=
env -i PATH="/usr/bin:/bin" HOME="$home" ZYN_DATA_DIR="$lib" XDG_CACHE_HOME="$stage/cache" \
  ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
  "$root/bin/scripts" add "$stage/waited.sh" --name Stopped </dev/null >"$stage/out" 2>"$stage/err" &
pid=$!
for _ in $(seq 50); do
  grep -q 'waiting' "$stage/err" && break
  sleep 0.1
done
kill -INT "$pid"
wait "$pid"
code=$?
[ "$code" -eq 1 ] || fail "Ctrl+C while waiting: exit code $code ($(cat "$stage/err"))"
read -r -t 20 line <&"${HOLDER[0]}" || line=
end_holder
[ "$(names)" = "First Held Held Second Waited " ] || fail "after Ctrl+C the library holds: $(names)"
ls "$lib" | grep -q -- '-running-' && fail "a run mark was left: $(ls "$lib")"

# A reader that stops early (a pipe into head) ends the command without a trace: no mark of
# a run that ended badly, which would have the next start check the library whole.
mkdir -p "$stage/many"
"$holder" "$stage/many" many 3000 || fail "the many scripts could not be added"
env -i PATH="/usr/bin:/bin" HOME="$home" ZYN_DATA_DIR="$stage/many" XDG_CACHE_HOME="$stage/cache" \
  ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
  "$root/bin/scripts" list 2>"$stage/err" | head -1 >"$stage/out"
codes=("${PIPESTATUS[@]}")
[ "$(cat "$stage/out")" = "$(printf '%-33s%12s %-11s%-21s%-5s%s' "Many 1" 0.000.000 "" "" "" "one of many scripts")" ] ||
  fail "list | head -1 prints: $(cat "$stage/out")"
[ "${codes[0]}" -eq 1 ] || fail "list into a closed pipe ends with ${codes[0]}: $(cat "$stage/err")"
[ ! -s "$stage/err" ] || fail "list into a closed pipe says: $(cat "$stage/err")"
ls "$stage/many" | grep -q -- '-running-' && fail "list into a closed pipe left its run mark"

# check mends a damaged key as the windows do, keeping a copy of the file as it was.
page=$(sqlite3 "$stage/many/SCRIPTS.sqlite" \
  "SELECT pageno FROM dbstat WHERE name = 'scripts_by_name' ORDER BY pageno" | sed -n 2p)
if [ -z "$page" ]; then
  fail "the name key of the many scripts has no second page"
else
  dd if=/dev/zero of="$stage/many/SCRIPTS.sqlite" bs=4096 seek=$((page - 1)) count=1 \
    conv=notrunc 2>/dev/null
  many() { ZYN_DATA_DIR_SAVED=$lib; lib=$stage/many; run "$@"; lib=$ZYN_DATA_DIR_SAVED; }
  many check
  expect 0 "check of a damaged name key"
  [[ $out == *"Scripts: damaged ("*"Scripts: the keys were rebuilt; the file is whole again"*"Scripts: 3000 records, 0 damaged"* ]] ||
    fail "check of a damaged name key prints: $out"
  ls "$stage/many" | grep -q '^SCRIPTS.sqlite.damaged-' || fail "check kept no copy: $(ls "$stage/many")"
  many check
  expect 0 "check after the rebuild"
  [[ $out == *"Scripts: the file is whole"* ]] || fail "check after the rebuild prints: $out"
  many list --format=tsv
  [ "$(wc -l <"$stage/out")" -eq 3000 ] || fail "after the rebuild list shows $(wc -l <"$stage/out") scripts"
fi

# A source whose bytes the disk changed is printed as damaged and never copied as sound: the
# whole source goes out through list --format=json, search and copy, not only show.
damaged=$stage/damaged
mkdir -p "$damaged"
indamaged() { ZYN_DATA_DIR_SAVED=$lib; lib=$damaged; run "$@"; lib=$ZYN_DATA_DIR_SAVED; }
printf 'echo %s\necho keep-this-bravo-tail\n' "$(printf 'y%.0s' $(seq 500))" >"$stage/bravo.sh"
indamaged add "$stage/bravo.sh" --name Bravo
expect 0 "add a script to damage"
perl -0777 -pi -e 's/keep-this-bravo-tail/keep-this-brXvo-tail/' "$damaged/SCRIPTS.sqlite"
grep -q 'keep-this-brXvo-tail' "$damaged/SCRIPTS.sqlite" || fail "the source's bytes were not found to damage"
indamaged list --format=json
[[ $out == *'"damaged":true'* ]] || fail "list --format=json shows a damaged source as sound: $out"
indamaged search bravo --format=json
[[ $out != *'"damaged":false'* ]] || fail "search shows a damaged source as sound: $out"
indamaged copy "$damaged" "$stage/damaged-copy"
expect 1 "copy of a library with a damaged source"
[ ! -s "$stage/damaged-copy/SCRIPTS.sqlite" ] || [ -z "$(sqlite3 "$stage/damaged-copy/SCRIPTS.sqlite" 'SELECT name FROM scripts' 2>/dev/null)" ] ||
  fail "the copy of a damaged source holds it"

# The manual page documents every command that --help lists.
run --help
man_page=$(gzip -dc "$root/share/man/man1/scripts.1.gz")
for command in $(sed -n 's/^  \([a-z][a-z]*\) .*/\1/p' "$stage/out"); do
  grep -q "^\.B $command\b" <<<"$man_page" || fail "the manual page does not document $command"
done
[ "$(sed -n 's/^  \([a-z][a-z]*\) .*/\1/p' "$stage/out" | wc -l)" -eq 10 ] ||
  fail "scripts --help lists the commands: $out"

# bash completion, as Debian's bash-completion loads it: commands, options, script names and
# types of the library the command line names.
completion=$root/share/bash-completion/completions/scripts
if [ ! -f "$completion" ]; then
  fail "the bash completion is not installed"
elif [ ! -f /usr/share/bash-completion/bash_completion ]; then
  fail "bash-completion is missing (tools/setup installs it)"
else
  complete_line() { # <words...>: the completions of the last word, sorted, on one line
    bash -c '
      source /usr/share/bash-completion/bash_completion
      source "$1"; shift
      COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
      _scripts scripts "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
      _ "$completion" "$@"
  }
  [ "$(complete_line "$root/bin/scripts" "")" = "add check copy delete export list search show types update " ] ||
    fail "the commands complete as: $(complete_line "$root/bin/scripts" "")"
  [ "$(complete_line "$root/bin/scripts" list --n)" = "--name-prefix " ] ||
    fail "list's options complete as: $(complete_line "$root/bin/scripts" list --n)"
  [ "$(complete_line "$root/bin/scripts" --data-dir "$lib" show "")" = "First Held Second Waited " ] ||
    fail "script names complete as: $(complete_line "$root/bin/scripts" --data-dir "$lib" show "")"
  [ "$(complete_line "$root/bin/scripts" --data-dir "$lib" add x --type "")" = "Batch Shell " ] ||
    fail "types complete as: $(complete_line "$root/bin/scripts" --data-dir "$lib" add x --type "")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all command-line checks passed"
