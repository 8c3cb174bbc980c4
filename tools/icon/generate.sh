#!/usr/bin/env bash
# Renders the application icon, assets/icon/voxtrail.svg, into the PNG sizes
# desktops use (assets/icon/voxtrail-<N>.png) and into the Windows icon
# assets/icon/voxtrail.ico holding every size. The outputs are committed; the
# renderer (librsvg2-bin) and icotool (icoutils) are needed only to regenerate
# them: `bash scripts/install-deps.sh librsvg2-bin icoutils`. Running it again
# gives byte-identical files.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
icon="$root/assets/icon"
sizes=(16 24 32 48 64 128 256)

command -v rsvg-convert >/dev/null && command -v icotool >/dev/null || {
  echo "missing rsvg-convert or icotool: bash scripts/install-deps.sh librsvg2-bin icoutils" >&2
  exit 1
}

pngs=()
for size in "${sizes[@]}"; do
  rsvg-convert --width "$size" --height "$size" --output "$icon/voxtrail-$size.png" \
    "$icon/voxtrail.svg"
  pngs+=("$icon/voxtrail-$size.png")
done

# Windows takes the 256 px image as PNG inside the icon; the others as bitmaps.
icotool --create --output "$icon/voxtrail.ico" "${pngs[@]:0:6}" --raw="$icon/voxtrail-256.png"
echo "wrote $icon/voxtrail.ico and ${#sizes[@]} PNG sizes"
