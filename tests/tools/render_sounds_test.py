"""The sound renderer's score language: faults named by file and line, and the MIDI it writes.
Needs python3 only (no synthesiser, no sox)."""

import os
import struct
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in tools/

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import render_sounds  # noqa: E402

SCORE = """# a test piece
tempo 120
beats 4
loop yes
chords C | G7
part pad program=89 pad
part lead program=73 melody
notes C5/2 E5/2 | D5 B4 G4/2
"""


class ScoreTest(unittest.TestCase):
    def parse(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".score", delete=False) as f:
            f.write(text)
        try:
            return render_sounds.parse_score(f.name)
        finally:
            os.unlink(f.name)

    def fault(self, text):
        with self.assertRaises(render_sounds.ScoreError) as caught:
            self.parse(text)
        return str(caught.exception)

    def test_a_score_reads_with_sharps_kept_apart_from_comments(self):
        score = self.parse(SCORE.replace("G4/2", "G#4/2  # a sharp, then a comment"))
        self.assertEqual(score.tempo, 120)
        self.assertTrue(score.loop)
        self.assertEqual([p.name for p in score.parts], ["pad", "lead"])
        self.assertEqual([n for n, _, _ in score.parts[1].melody], [72, 76, 74, 71, 68])
        self.assertEqual(score.chords[1][0][:2], (7, [0, 4, 7, 10]))

    def test_faults_name_the_file_and_line(self):
        cases = [
            (SCORE.replace("G4/2", "G4/3"), ":8: a bar of 5.0 beats, not 4"),
            (SCORE.replace("G7", "Gwhat"), ":5: 'Gwhat' is not a chord"),
            (SCORE.replace("E5/2", "H5/2"), ":8: 'H5' is not a note"),
            (SCORE.replace("tempo 120", "speed 120"), ":2: unknown directive 'speed'"),
            (SCORE.replace(" program=89 pad", " program=89"), ":6: part pad has no style"),
            (SCORE.replace("chords C | G7", "chords C | G7 | C"), "part lead has 8.0 beats of notes, the chords have 12"),
            (SCORE.replace("beats 4", "beats 4\ndynamics 0 4 8"), "3 bars of dynamics, the chords have 2"),
            (SCORE.replace("beats 4", "beats 4\ndynamics 0 loud"), ":4: dynamics are whole numbers"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                self.assertIn(message, self.fault(text))

    def test_midi_has_the_tempo_and_every_note_once_a_pass(self):
        score = self.parse(SCORE)
        data = render_sounds.midi_bytes(score, passes=2)
        self.assertEqual(data[:4], b"MThd")
        self.assertEqual(struct.unpack(">IHHH", data[4:14]), (6, 0, 1, render_sounds.TICKS))
        self.assertIn(b"\xFF\x51\x03" + (500000).to_bytes(3, "big"), data)  # 120 beats a minute
        self.assertTrue(data.endswith(b"\xFF\x2F\x00"))
        lead_on = data.count(bytes([0x91, 72])) + data.count(bytes([0x91, 76]))
        self.assertEqual(lead_on, 4, "C5 and E5 of the lead, twice")

    def test_dynamics_move_from_bar_to_bar_and_a_loop_back_to_its_start(self):
        looped = self.parse(SCORE.replace("beats 4", "beats 4\ndynamics -4 | 8"))
        # Bar 1 goes from -4 to 8 over its four beats, bar 2 from 8 back to the start's -4.
        for beat, offset in [(0, -4), (2, 2), (4, 8), (6, 2)]:
            self.assertAlmostEqual(render_sounds.dynamic_at(looped, beat), offset)
        once = self.parse(SCORE.replace("loop yes", "loop no").replace("beats 4", "beats 4\ndynamics -4 | 8"))
        self.assertAlmostEqual(render_sounds.dynamic_at(once, 6), 8, msg="a piece played once holds its last value")
        pad = looped.parts[0]
        velocities = {round(t): v for t, _, _, v in render_sounds.part_events(looped, pad)}
        self.assertLess(velocities[0], velocities[4], "the second bar is played louder")

    def test_a_part_picked_out_leaves_the_others_silent(self):
        score = self.parse(SCORE)
        lead_only = render_sounds.midi_bytes(score, 1, [score.parts[1]])
        pad_c4 = bytes([0x90, 60])  # a note-on of the pad's C major chord
        self.assertIn(pad_c4, render_sounds.midi_bytes(score, 1))
        self.assertNotIn(pad_c4, lead_only)
        self.assertIn(bytes([0x91, 72]), lead_only, "the lead's C5")


if __name__ == "__main__":
    unittest.main()
