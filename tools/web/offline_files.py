#!/usr/bin/env python3
"""Writes the page's service worker with the list of every file the game needs offline.

usage: offline_files.py TEMPLATE SITE

SITE/sw.js is TEMPLATE with "@VERSION@" replaced by a digest of every file's name and bytes, and
"@FILES@" by the files (a JSON list of addresses relative to the page): the page, its scripts and
style, the wasm, the asset bundle, the manifest and icons, and every picture and sound under
SITE/assets whatever its extension. A build that changes any byte gets a new version, so its worker
replaces the last one's cache.
"""
import hashlib
import json
import os
import sys

# Written here, and so not among the files it lists.
WORKER = 'sw.js'


def site_files(site):
    found = []
    for root, dirs, files in os.walk(site):
        dirs.sort()
        for name in sorted(files):
            relative = os.path.relpath(os.path.join(root, name), site).replace(os.sep, '/')
            if relative != WORKER and not name.startswith('.'):
                found.append(relative)
    return found


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    template, site = argv[1:]
    files = site_files(site)
    digest = hashlib.sha256()
    for relative in files:
        digest.update(relative.encode() + b'\0')
        with open(os.path.join(site, relative), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding='utf-8') as f:
        text = f.read()
    text = text.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(files, indent=0))
    target = os.path.join(site, WORKER)
    if os.path.exists(target):
        with open(target, encoding='utf-8') as f:
            if f.read() == text:
                return 0
    with open(target, 'w', encoding='utf-8') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
