#!/usr/bin/env bash
# install_test.sh BUILD_DIR VERSION: installs the build into a fresh prefix and checks it as a desktop and
# a player would meet it: the desktop entry and the AppStream metainfo pass their validators, the icon
# is there at every size, and the installed binary, away from the source tree's data, plays from the
# data installed beside it.
set -euo pipefail
build="$1"
version="$2"
id=org.hillrace.Hillrace
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
for size in 16 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
        echo "no PNG icon at $icon" >&2
        exit 1
    fi
done

said="$("$prefix/bin/hillrace" --version)"
if [ "$said" != "hillrace $version" ]; then
    echo "--version said '$said', not 'hillrace $version'" >&2
    exit 1
fi

# The data folder of the installed game, and a race started from its own scene table.
out="$(printf 'log\nload GreenRoad\nuntil *StartPoint:StartPoint.isRace == true within 5\nscene\n' |
    env -u HILLRACE_ASSETS "$prefix/bin/hillrace" --headless --data-dir "$prefix/data" --script - 2>/dev/null)"
if ! grep -qF "\"log\":\"game data from $prefix/share/hillrace\"" <<<"$out"; then
    echo "the installed game did not read its installed data:" >&2
    echo "$out" >&2
    exit 1
fi
grep -qF '{"scene":"GreenRoad"}' <<<"$out"
