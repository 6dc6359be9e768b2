#!/usr/bin/env python3
"""Reads a PNG (8-bit grey, RGB or RGBA, not interlaced) and prints one JSON object about it:
{"width": W, "height": H, "colours": distinct colours (up to 1000), "at": [r, g, b] at the point asked}.

usage: png_probe.py FILE [X Y]     X, Y in pixels from the top left
"""
import json
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace} not read here")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def main():
    width, height, channels, rows = read_png(sys.argv[1])
    def rgb(x, y):
        p = rows[y][x * channels:(x + 1) * channels]
        return list(p[:3]) if channels >= 3 else [p[0]] * 3
    colours = set()
    for y in range(0, height, 4):
        for x in range(0, width, 4):
            colours.add(tuple(rgb(x, y)))
            if len(colours) >= 1000:
                break
    out = {"width": width, "height": height, "colours": len(colours)}
    if len(sys.argv) >= 4:
        out["at"] = rgb(min(int(sys.argv[2]), width - 1), min(int(sys.argv[3]), height - 1))
    print(json.dumps(out))


if __name__ == "__main__":
    main()
