#!/usr/bin/env python3
"""The page's asset bundle and served folder (tools/web/asset_index.py) hold what ships and nothing
else, also when they are made again over an older build's."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "tools" / "web" / "asset_index.py"


def files(folder):
    return sorted(str(p.relative_to(folder)) for p in pathlib.Path(folder).rglob("*") if p.is_file())


class AssetIndex(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.dir.name)
        self.assets, self.bundle, self.site = root / "assets", root / "site" / "escape1.data", root / "site"
        (self.assets / "sound").mkdir(parents=True)
        (self.assets / "pictures" / "en").mkdir(parents=True)
        (self.assets / "sound" / "bgm_riddle5.mp3").write_bytes(b"ID3 old music")
        (self.assets / "pictures" / "en" / "logo.png").write_bytes(b"\x89PNG\r\n\x1a\n" + bytes(40))
        (self.assets / "story.json").write_text("{}")
        (self.assets / "README.md").write_text("not shipped")

    def tearDown(self):
        self.dir.cleanup()

    def make(self, check=True):
        return subprocess.run([sys.executable, str(SCRIPT), str(self.assets), str(self.bundle), str(self.site)],
                              check=check, capture_output=True, text=True)

    def held(self, bundle=None):
        """The bundle's files: each a line "PATH<TAB>SIZE", then that many bytes."""
        data, out = (bundle or self.bundle).read_bytes(), {}
        while data:
            line, data = data.split(b"\n", 1)
            path, size = line.decode().split("\t")
            out[path], data = data[:int(size)], data[int(size):]
        return out

    def test_what_ships_and_only_that(self):
        self.make()
        self.assertEqual(files(self.site / "assets"), ["pictures/en/logo.png", "sound/bgm_riddle5.mp3"])
        # The data file whole, the picture's signature and IHDR chunk (its size), the sound as nothing.
        self.assertEqual(self.held(), {"pictures/en/logo.png": b"\x89PNG\r\n\x1a\n" + bytes(25),
                                       "sound/bgm_riddle5.mp3": b"", "story.json": b"{}"})

    def test_the_story_scripts_and_text_tables_come_in_the_later_bundle_alone(self):
        (self.assets / "story" / "en").mkdir(parents=True)
        (self.assets / "text").mkdir()
        (self.assets / "story" / "script.jsonl").write_bytes("{\"text\":\"门\"}\n".encode())
        (self.assets / "story" / "en" / "script.jsonl").write_text('{"text":"door"}\n')
        (self.assets / "text" / "en.json").write_text('{"title.start":"Start"}')
        self.make()
        self.assertEqual(self.held(self.site / "escape1-later.data"),
                         {"story/script.jsonl": "{\"text\":\"门\"}\n".encode(), "story/en/script.jsonl": b'{"text":"door"}\n',
                          "text/en.json": b'{"title.start":"Start"}'})
        self.assertEqual(set(self.held()), {"pictures/en/logo.png", "sound/bgm_riddle5.mp3", "story.json"})

    def test_a_file_no_longer_shipped_leaves_the_bundle_and_the_site(self):
        self.make()
        # The music now ships as Ogg under the same stem; the English picture set is gone.
        os.remove(self.assets / "sound" / "bgm_riddle5.mp3")
        (self.assets / "sound" / "bgm_riddle5.ogg").write_bytes(b"OggS new music")
        os.remove(self.assets / "pictures" / "en" / "logo.png")
        self.make()
        self.assertEqual(self.held(), {"sound/bgm_riddle5.ogg": b"", "story.json": b"{}"})
        self.assertEqual(files(self.site / "assets"), ["sound/bgm_riddle5.ogg"])
        self.assertFalse((self.site / "assets" / "pictures" / "en").exists())

    def test_the_site_beside_the_assets_is_left_alone(self):
        (self.site / "fonts").mkdir(parents=True)
        (self.site / "index.html").write_text("<html>")
        (self.site / "fonts" / "face.otf").write_bytes(b"face")
        self.make()
        self.assertTrue((self.site / "index.html").exists())
        self.assertTrue((self.site / "fonts" / "face.otf").exists())

    def test_a_name_the_bundle_cannot_hold_is_refused_by_name(self):
        (self.assets / "text\tzh.json").write_text("{}")
        made = self.make(check=False)
        self.assertEqual(made.returncode, 1)
        self.assertIn("text\tzh.json: a tab or a line break in a name", made.stderr)


if __name__ == "__main__":
    unittest.main()
