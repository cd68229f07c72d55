# Sourced by the tests of the installed suite: fail() counts a failure, and the build tree is
# installed into a scratch staging folder ($stage, removed at the end; the tree in $root).
# Needs $build and $cmake.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

stage=$(mktemp -d "$PWD/stage.XXXXXX")
stage=$(realpath "$stage")
trap 'rm -rf "$stage"' EXIT
if ! DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >"$stage.log" 2>&1; then
  cat "$stage.log"
  echo "FAIL: cmake --install"
  exit 1
fi
rm -f "$stage.log"
root=$stage/usr
