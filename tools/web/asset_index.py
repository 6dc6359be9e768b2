#!/usr/bin/env python3
"""Makes the asset bundle the browser build reads before its first frame, and the folder it serves.

usage: asset_index.py ASSETS BUNDLE SERVED

The story's scripts (under story/) and the text tables (under text/) go to a second bundle beside
BUNDLE, its name with "-later" before the extension (escape1-later.data), in the same form: the page
asks for it after its first frame, which shows no text, and the game reads a story's script when a
story first starts and a table when a text of it is first shown.

BUNDLE (a file, the page's escape1.data) gets what the game reads as files: the data files whole (the
texts, the placeholder table, the font map), each picture cut to its header (enough
for its size, the pixels stay on the server) and each sound as nothing (the game only asks whether it
is there), one after the other, each a line "PATH<TAB>SIZE" and then its bytes (eng::BundleReader
reads it). SERVED/assets gets the pictures and sounds themselves, which the page loads by address
when the game asks for them; it mirrors ASSETS' folders, so a name resolves to the same path in
either, and holds nothing else: a file that no longer ships (a sound now in another format) is removed.
"""
import os
import shutil
import sys

PICTURES = ('.png', '.jpg', '.jpeg', '.gif', '.bmp')
SOUNDS = ('.mp3', '.ogg', '.wav')
# The PNG signature and its IHDR chunk, which hold the size; other formats keep their first bytes,
# which hold theirs well within this much.
HEADER_BYTES = 4096
PNG_HEADER_BYTES = 33
LATER_FOLDERS = ('story/', 'text/')


def later_path(bundle):
    stem, extension = os.path.splitext(bundle)
    return stem + '-later' + extension


def header(path):
    with open(path, 'rb') as f:
        head = f.read(HEADER_BYTES)
    return head[:PNG_HEADER_BYTES] if head.startswith(b'\x89PNG\r\n\x1a\n') else head


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path, 'wb') as f:
        f.write(data)


def copy(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source) \
            and os.path.getsize(target) == os.path.getsize(source):
        return
    shutil.copy2(source, target)


def prune(folder, kept):
    """Removes every file under `folder` but those in `kept`, and the folders left empty: a file still
    served would be found by the page before the file that ships in its place."""
    for root, _dirs, files in os.walk(folder, topdown=False):
        for name in files:
            path = os.path.join(root, name)
            if path not in kept:
                os.remove(path)
        if root != folder and not os.listdir(root):
            os.rmdir(root)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    assets, bundle, served = argv[1:]
    served_assets = os.path.join(served, 'assets')
    kept = set()
    entries, later = [], []
    for root, _dirs, files in sorted(os.walk(assets)):
        for name in sorted(files):
            source = os.path.join(root, name)
            relative = os.path.relpath(source, assets).replace(os.sep, '/')
            lower = name.lower()
            if lower.endswith('.md'):
                continue
            if '\t' in relative or '\n' in relative:
                sys.stderr.write(f'asset_index.py: {source}: a tab or a line break in a name cannot be in the bundle\n')
                return 1
            if lower.endswith(PICTURES + SOUNDS):
                data = header(source) if lower.endswith(PICTURES) else b''
                copy(source, os.path.join(served_assets, relative))
                kept.add(os.path.join(served_assets, relative))
            else:
                with open(source, 'rb') as f:
                    data = f.read()
            (later if relative.startswith(LATER_FOLDERS) else entries).append(relative.encode() + b'\t' + str(len(data)).encode() + b'\n' + data)
    write(bundle, b''.join(entries))
    write(later_path(bundle), b''.join(later))
    prune(served_assets, kept)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
