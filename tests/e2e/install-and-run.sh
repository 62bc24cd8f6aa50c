#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays the installed game from another
# folder: it must find the installed assets, not the source tree's.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$prefix"
help="$("$prefix/bin/size-runner" --help)"
if ! grep -q -- "$prefix/share/size-runner/assets" <<<"$help"; then
  echo "the installed runner does not use its installed assets:"
  grep -- --assets <<<"$help"
  exit 1
fi
"$prefix/bin/size-runner" --headless --quiet --frames 120 --data-dir "$prefix/data"
# The installed level tool finds the installed scenes too: a scene that exists only in the
# prefix is checked by its name.
if [[ -x "$prefix/bin/leveltool" ]]; then
  scenes="$prefix/share/size-runner/assets/scenes"
  cp "$scenes/Level 1.json" "$scenes/Installed Level.json"
  "$prefix/bin/leveltool" "Installed Level" check
fi
test -f "$prefix/share/applications/size-runner.desktop"
test -f "$prefix/share/icons/hicolor/256x256/apps/size-runner.png"
echo "installed game ran from $prefix"
