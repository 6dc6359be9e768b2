#!/usr/bin/env bash
# Renders the page's icons from the game's own logo (assets/pictures/logo.png): its butterfly, without
# the words beneath, on the gold of the page's loading bar, at the sizes that the manifest, phones' home screens and browsers' tabs ask for.
#
# usage: tools/web/make_icons.sh   (writes web/icons/; needs librsvg2-bin, pngquant and python3)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=web/icons
mkdir -p "$out"
logo="$(base64 -w0 assets/pictures/logo.png)"
# The butterfly stands in the logo's 840 x 480 at about (420, 160), 220 pixels across.
svg="$(mktemp --suffix=.svg)"
trap 'rm -f "$svg"' EXIT
cat > "$svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512" viewBox="0 0 512 512">
  <defs><clipPath id="butterfly"><rect width="840" height="285"/></clipPath></defs>
  <rect width="512" height="512" fill="#c9a55a"/>
  <g transform="translate(256 256) scale(1.45) translate(-420 -160)">
    <image width="840" height="480" clip-path="url(#butterfly)" xlink:href="data:image/png;base64,$logo"/>
  </g>
</svg>
SVG
for size in 512 192 180 32; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$out/icon-$size.png"
  pngquant --force --skip-if-larger --quality 70-95 --output "$out/icon-$size.png" "$out/icon-$size.png" || true
done
mv "$out/icon-180.png" "$out/apple-touch-icon.png"
# favicon.ico holding the 32-pixel PNG, for browsers that ask for it by that name.
python3 - "$out/icon-32.png" "$out/favicon.ico" <<'PY'
import struct, sys
png = open(sys.argv[1], 'rb').read()
header = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, 1, 32, len(png), 22)
open(sys.argv[2], 'wb').write(header + png)
PY
rm "$out/icon-32.png"
