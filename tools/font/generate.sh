#!/usr/bin/env bash
# Writes the shipped monospace font, assets/font/Iosevka-Regular.ttf, and its
# licence, assets/font/OFL.txt, from npm's @fontsource/iosevka. The font draws
# callsigns and exchanges only, so it keeps printable ASCII and nothing else.
# Running it again with the same version gives byte-identical files.
# Usage: generate.sh [VERSION] (default: the version pinned below).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${FONT_OUT:-$root/assets/font}"
version="${1:-5.3.0}"

# Debian's Python modules are seen only by Debian's interpreter.
python=/usr/bin/python3
command -v npm >/dev/null && "$python" -c 'import fontTools, brotli' 2>/dev/null || {
  echo "missing npm or fonttools: run tools/font/install-font-packages.sh" >&2
  exit 1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

npm install --prefix "$work" --no-save --no-audit --no-fund --ignore-scripts \
  "@fontsource/iosevka@$version" >/dev/null
package="$work/node_modules/@fontsource/iosevka"
source_font="$package/files/iosevka-latin-400-normal.woff2"
[ -f "$source_font" ] || { echo "not in the package: ${source_font#"$package/"}" >&2; exit 1; }

mkdir -p "$out"
# --no-hinting and a fixed timestamp keep the output the same on every run.
SOURCE_DATE_EPOCH=0 "$python" -m fontTools.subset "$source_font" \
  --unicodes=U+0020-007E \
  --layout-features='' \
  --no-hinting \
  --name-IDs='*' \
  --flavor= \
  --output-file="$out/Iosevka-Regular.ttf"
cp "$package/LICENSE" "$out/OFL.txt"
echo "wrote $out/Iosevka-Regular.ttf ($(stat -c %s "$out/Iosevka-Regular.ttf") bytes)"
