#!/usr/bin/env python3
"""Renders the game's music and sound effects from their sources in sound/ into assets/sound/.

Music: each sound/scores/NAME.score (a text score, see sound/README.md) becomes MIDI files, played
by fluidsynth through the FluidR3 General MIDI soundfont (its chorus off: it puts the channels out of
phase, which cancels on a phone's single speaker). The melody and the accompaniment are rendered
apart and mixed with the melody a few LU over the rest. A looping piece is rendered twice over and
its second pass kept, so that its start already holds the reverb and release of its end: played in
a loop it runs on without a seam. Music is encoded as Ogg Vorbis, which joins a loop's end to its
start sample for sample (MP3 leaves a tick there); the game still asks for NAME.mp3 and its audio
finds the file of the same stem. Effects: each row of sound/effects.tsv is a sox recipe, encoded as
MP3 with lame.

Every file is brought to its loudness (music quieter than effects), kept below clipping and faded
at its ends where it does not loop.

Usage: tools/render_sounds.py [--only NAME ...] [--keep DIR]
"""

import argparse
import array
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "sound")
OUT = os.path.join(ROOT, "assets", "sound")
RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

# Loudness targets in LUFS: music over the whole piece, effects over their loudest tenth of a second
# (a short effect is heard by its loudest moment, not its average).
MUSIC_LOUDNESS = -18.0
EFFECT_LOUDNESS = -12.0
MELODY_OVER_ACCOMPANIMENT = 4.5  # LU: the tune carries, the rest stays under it
# Each channel takes a quarter of the other: the soundfont's stereo strings and its reverb leave the
# two channels nearly unrelated, so a piece kept some width on headphones but lost its strings' body
# folded to one speaker. Uncorrelated channels come out correlated by 0.6.
NARROWER = ["remix", "1v0.75,2v0.25", "1v0.25,2v0.75"]
PEAK_CEILING = -1.5  # dBFS: headroom under clipping left after MP3 encoding's overshoot
MUSIC_QUALITY = "3"  # oggenc's scale, about 112 kbit/s stereo
EFFECT_BITRATE = "96"

TICKS = 480  # MIDI ticks per beat
CROSSFADE = RATE // 20  # frames over which a loop's end fades into what leads to its start


class ScoreError(Exception):
    pass


# ---------------------------------------------------------------- scores

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Chord qualities as semitones above the root, lowest first.
CHORDS = {
    "": [0, 4, 7],
    "m": [0, 3, 7],
    "7": [0, 4, 7, 10],
    "maj7": [0, 4, 7, 11],
    "m7": [0, 3, 7, 10],
    "m9": [0, 3, 7, 10, 14],
    "maj9": [0, 4, 7, 11, 14],
    "add9": [0, 4, 7, 14],
    "madd9": [0, 3, 7, 14],
    "sus2": [0, 2, 7],
    "sus4": [0, 5, 7],
    "7sus4": [0, 5, 7, 10],
    "dim": [0, 3, 6],
    "m7b5": [0, 3, 6, 10],
    "aug": [0, 4, 8],
    "6": [0, 4, 7, 9],
    "m6": [0, 3, 7, 9],
    "5": [0, 7],
}


def pitch(name, where):
    """'C#4' -> MIDI note number (C4 = 60)."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise ScoreError(f"{where}: '{name}' is not a note (like C4, F#3, Bb2)")
    n = NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + n


def chord(symbol, where):
    """'Am7/G' -> (root pitch class, intervals, bass pitch class)."""
    m = re.fullmatch(r"([A-G][#b]?)([a-z0-9#]*)(?:/([A-G][#b]?))?", symbol)
    if not m or m.group(2) not in CHORDS:
        raise ScoreError(f"{where}: '{symbol}' is not a chord this score language knows")
    root = pitch(m.group(1) + "0", where) % 12
    bass = pitch(m.group(3) + "0", where) % 12 if m.group(3) else root
    return root, CHORDS[m.group(2)], bass


class Part:
    def __init__(self, name, channel):
        self.name = name
        self.channel = channel
        self.program = 0
        self.volume = 90
        self.pan = 64
        self.reverb = 40
        self.octave = 4
        self.velocity = 80
        self.style = None  # pad, arp, bass, pulse, melody
        self.args = []
        self.melody = []  # (pitch or None, beats, velocity)
        self.bars = None  # for a part that plays only some bars: set of bar indexes


class Score:
    def __init__(self, path):
        self.path = path
        self.tempo = 90.0
        self.beats = 4
        self.loop = False
        self.tail = 3.0
        self.chords = []  # per bar: list of (root, intervals, bass, beats)
        self.dynamics = []  # per bar: velocity offset at its start, moving on to the next bar's
        self.parts = []


def parse_score(path):
    score = Score(path)
    name = os.path.basename(path)
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    for number, raw in enumerate(lines, 1):
        where = f"{name}:{number}"
        line = re.sub(r"(^|\s)#.*", "", raw).strip()  # '#' after a note letter is a sharp
        if not line:
            continue
        word, _, rest = line.partition(" ")
        rest = rest.strip()
        if word == "tempo":
            score.tempo = float(rest)
        elif word == "beats":
            score.beats = int(rest)
        elif word == "loop":
            score.loop = rest == "yes"
        elif word == "tail":
            score.tail = float(rest)
        elif word == "chords":
            for bar in rest.split("|"):
                symbols = bar.split()
                if not symbols:
                    continue
                share = score.beats / len(symbols)
                score.chords.append([(*chord(s, where), share) for s in symbols])
        elif word == "dynamics":
            try:
                score.dynamics.extend(int(v) for v in rest.replace("|", " ").split())
            except ValueError:
                raise ScoreError(f"{where}: dynamics are whole numbers, one a bar")
        elif word == "part":
            fields = rest.split()
            if not fields:
                raise ScoreError(f"{where}: a part needs a name")
            channel = len(score.parts)
            if channel >= 9:
                channel += 1  # channel 10 is the drum kit's, which no part uses
            current = Part(fields[0], channel)
            read_part_settings(current, fields[1:], where)
            score.parts.append(current)
        elif word == "notes":
            if current is None or current.style != "melody":
                raise ScoreError(f"{where}: notes belong to a melody part")
            current.melody.extend(parse_notes(rest, score.beats, current, where))
        else:
            raise ScoreError(f"{where}: unknown directive '{word}'")
    if not score.chords:
        raise ScoreError(f"{name}: no chords")
    if len(score.dynamics) > len(score.chords):
        raise ScoreError(f"{name}: {len(score.dynamics)} bars of dynamics, the chords have {len(score.chords)}")
    for part in score.parts:
        if part.style == "melody":
            total = sum(b for _, b, _ in part.melody)
            if abs(total - len(score.chords) * score.beats) > 1e-6:
                raise ScoreError(f"{name}: part {part.name} has {total} beats of notes, "
                                 f"the chords have {len(score.chords) * score.beats}")
    return score


def read_part_settings(part, fields, where):
    i = 0
    while i < len(fields):
        key = fields[i]
        if key in ("pad", "arp", "bass", "pulse", "melody"):
            part.style = key
            part.args = []
            i += 1
            while i < len(fields) and "=" not in fields[i] and fields[i] != "bars":
                part.args.append(fields[i])
                i += 1
            continue
        if key == "bars":
            part.bars = set()
            for span in fields[i + 1].split(","):
                a, _, b = span.partition("-")
                part.bars.update(range(int(a) - 1, int(b or a)))
            i += 2
            continue
        k, eq, v = key.partition("=")
        if not eq or k not in ("program", "volume", "pan", "reverb", "octave", "velocity"):
            raise ScoreError(f"{where}: unknown part setting '{key}'")
        setattr(part, k, int(v))
        i += 1
    if part.style is None:
        raise ScoreError(f"{where}: part {part.name} has no style (pad, arp, bass, pulse, melody)")


def parse_notes(text, beats, part, where):
    """'E5/2 D5! C5/0.5 r/1 | ...': note/beats (1 beat when omitted), ! an accent, r a rest, | a bar
    line that is checked; a line holds whole bars."""
    notes = []
    in_bar = 0.0
    for token in text.split():
        if token == "|":
            if abs(in_bar - beats) > 1e-6:
                raise ScoreError(f"{where}: a bar of {in_bar} beats, not {beats}")
            in_bar = 0.0
            continue
        name, _, length = token.partition("/")
        accent = name.endswith("!")
        name = name.rstrip("!")
        length = float(length) if length else 1.0
        note = None if name == "r" else pitch(name, where)
        velocity = min(127, part.velocity + (18 if accent else 0))
        notes.append((note, length, velocity))
        in_bar += length
    if in_bar and abs(in_bar - beats) > 1e-6:
        raise ScoreError(f"{where}: a bar of {in_bar} beats, not {beats}")
    return notes


def voiced(root, intervals, octave):
    base = 12 * (octave + 1) + root
    return [base + i for i in intervals]


def dynamic_at(score, beat):
    """The score's velocity offset at a beat: each bar's value moving evenly on to the next one's
    (a looping piece's last bar on to its first), the last value held after the last given."""
    dyn = score.dynamics
    if not dyn:
        return 0.0
    bar, into = divmod(beat, score.beats)
    bar = int(bar)
    here = dyn[min(bar, len(dyn) - 1)]
    following = bar + 1
    if following >= len(score.chords) and score.loop:
        following = 0
    there = dyn[min(following, len(dyn) - 1)]
    return here + (there - here) * into / score.beats


def metric_accent(score, beat):
    """A chord part's notes lean on the downbeat and the middle of the bar, lighter off the beat."""
    into = beat % score.beats
    if abs(into) < 1e-6:
        return 6
    if abs(into - score.beats / 2) < 1e-6:
        return 3
    return 0 if abs(into - round(into)) < 1e-6 else -4


def phrased(score, events):
    """A melody shaped as it is played: a long note leans in, a short one off the beat stays light,
    and the notes move a little against each other (a fixed pattern, so renders repeat)."""
    out = []
    for i, (start, beats, note, velocity) in enumerate(events):
        shape = (4 if beats >= 1.4 else 0) + (-5 if abs(start - round(start)) > 1e-6 else 0)
        shape += (i * 7) % 5 - 2
        out.append((start, beats, note, velocity + shape))
    return out


def part_events(score, part):
    """(start beat, beats, pitch, velocity) for one pass of the score, with its dynamics."""
    if part.style == "melody":
        events = phrased(score, plain_part_events(score, part))
    else:
        events = [(t, b, n, v + metric_accent(score, t)) for t, b, n, v in plain_part_events(score, part)]
    return [(t, b, n, round(v + dynamic_at(score, t))) for t, b, n, v in events]


def plain_part_events(score, part):
    events = []
    if part.style == "melody":
        t = 0.0
        for note, length, velocity in part.melody:
            if note is not None:
                events.append((t, length * 0.95, note, velocity))
            t += length
        return events
    t = 0.0
    for bar_index, bar in enumerate(score.chords):
        playing = part.bars is None or bar_index in part.bars
        for root, intervals, bass, share in bar:
            if playing:
                events.extend(chord_events(part, t, share, root, intervals, bass))
            t += share
    return events


def chord_events(part, start, length, root, intervals, bass):
    v = part.velocity
    tones = voiced(root, intervals, part.octave)
    if part.style == "pad":
        return [(start, length, p, v) for p in tones[:4]]
    if part.style == "bass":
        step = float(part.args[0]) if part.args else length
        low = 12 * (part.octave + 1) + bass
        out = []
        t = 0.0
        fifth = False
        while t < length - 1e-6:
            p = low + (7 if fifth and "fifth" in part.args else 0)
            out.append((start + t, min(step, length - t) * 0.9, p, v))
            fifth = not fifth
            t += step
        return out
    if part.style == "pulse":
        step = float(part.args[0]) if part.args else 1.0
        out = []
        t = 0.0
        while t < length - 1e-6:
            out.extend((start + t, step * 0.5, p, v) for p in tones[:4])
            t += step
        return out
    if part.style == "arp":
        step = float(part.args[0]) if part.args else 0.5
        shape = part.args[1] if len(part.args) > 1 else "up"
        ladder = tones + [tones[0] + 12]
        if shape == "updown":
            ladder = ladder + ladder[-2:0:-1]
        out = []
        t = 0.0
        i = 0
        while t < length - 1e-6:
            accent = 10 if i == 0 else 0
            out.append((start + t, step * 1.6, ladder[i % len(ladder)], min(127, v + accent)))
            i += 1
            t += step
        return out
    raise ScoreError(f"part {part.name}: unknown style {part.style}")


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))


def expression(score, beat):
    """Controller 11 at a beat, so that held notes swell and fade with the dynamics too."""
    return max(40, min(127, round(104 + 1.5 * dynamic_at(score, beat))))


def midi_bytes(score, passes, parts=None):
    """The score as a MIDI file, played `passes` times over; `parts` (all when None) picks the
    parts heard, the others keep their channels silent."""
    length = len(score.chords) * score.beats
    timed = []  # (tick, order, bytes): order puts note-offs before note-ons at the same tick
    for part in score.parts:
        if parts is not None and part not in parts:
            continue
        ch = part.channel
        timed.append((0, 0, bytes([0xC0 | ch, part.program & 0x7F])))
        timed.append((0, 0, bytes([0xB0 | ch, 7, part.volume & 0x7F])))
        timed.append((0, 0, bytes([0xB0 | ch, 10, part.pan & 0x7F])))
        timed.append((0, 0, bytes([0xB0 | ch, 91, part.reverb & 0x7F])))
        timed.append((0, 0, bytes([0xB0 | ch, 93, 0])))
        for k in range(passes):
            if score.dynamics:
                for half in range(int(length * 2)):
                    tick = round((half / 2 + k * length) * TICKS)
                    timed.append((tick, 0, bytes([0xB0 | ch, 11, expression(score, half / 2)])))
            for start, beats, note, velocity in part_events(score, part):
                on = round((start + k * length) * TICKS)
                off = round((start + beats + k * length) * TICKS)
                timed.append((on, 2, bytes([0x90 | ch, note & 0x7F, max(1, min(127, velocity))])))
                timed.append((off, 1, bytes([0x80 | ch, note & 0x7F, 0])))
    timed.sort(key=lambda e: (e[0], e[1]))
    micro = round(60_000_000 / score.tempo)
    track = bytearray(b"\x00\xFF\x51\x03" + micro.to_bytes(3, "big"))
    now = 0
    for tick, _, data in timed:
        track += vlq(tick - now) + data
        now = tick
    end = round(length * passes * TICKS + score.tail * score.tempo / 60 * TICKS)
    track += vlq(max(0, end - now)) + b"\xFF\x2F\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


# ---------------------------------------------------------------- rendering

def run(*args):
    result = subprocess.run(list(map(str, args)), capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{args[0]} failed: {result.stderr.strip() or result.stdout.strip()}")
    return result.stdout + result.stderr


def sox(*args):
    """sox in its repeatable mode: the same noise and dither on every run, so a render that changes
    nothing leaves the files as they are."""
    return run("sox", "-R", *args)


def soundfont():
    if os.path.exists(SOUNDFONT):
        return SOUNDFONT
    raise RuntimeError(f"no {SOUNDFONT}: install fluid-soundfont-gm (tools/setup.sh --assets)")


def k_weighting(rate):
    """The two biquads of ITU-R BS.1770's K-weighting at `rate`, as sox `biquad` arguments."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    highpass = [1, -2, 1, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return ["biquad", *map(repr, shelf), "biquad", *map(repr, highpass)]


def measure(path):
    """(integrated loudness LUFS, loudest 0.1 s LUFS, sample peak dBFS) of a stereo file.

    Integrated loudness as BS.1770 defines it (0.4 s blocks overlapping by three quarters, gated at
    -70 LUFS and 10 LU under the ungated mean); the loudest tenth of a second is how loud a short
    effect is heard."""
    raw = subprocess.run(["sox", path, "-t", "f32", "-c", "2", "-", *k_weighting(RATE)],
                         capture_output=True, check=True).stdout
    samples = array.array("f", raw)
    plain = array.array("f", subprocess.run(["sox", path, "-t", "f32", "-c", "2", "-"],
                                            capture_output=True, check=True).stdout)
    peak = max(abs(min(plain)), abs(max(plain)))
    frames = len(samples) // 2
    hop = RATE // 100  # 10 ms: blocks are sums of hops
    energies = []
    for h in range(frames // hop):
        chunk = samples[2 * h * hop:2 * (h + 1) * hop]
        energies.append(sum(x * x for x in chunk))

    def lufs(energy, count):
        return -0.691 + 10 * math.log10(max(energy / count, 1e-20))

    def windows(length):
        if len(energies) < length:
            return [lufs(sum(energies), max(frames, 1))]
        out = []
        running = sum(energies[:length])
        out.append(running)
        for i in range(length, len(energies)):
            running += energies[i] - energies[i - length]
            out.append(running)
        return [lufs(e, length * hop) for e in out]

    blocks = windows(40)[::10]
    gated = [b for b in blocks if b > -70]
    mean = lambda ls: -0.691 + 10 * math.log10(sum(10 ** ((b + 0.691) / 10) for b in ls) / len(ls))
    relative = mean(gated) - 10 if gated else -70
    integrated = mean([b for b in gated if b > relative]) if gated else -70.0
    return integrated, max(windows(10)), 20 * math.log10(max(peak, 1e-9))


def level(src, dst, target, use_window):
    """Brings a file to its loudness. An effect whose peaks would pass the ceiling is limited (a
    knock's first milliseconds stand far over its tenth of a second); music is only turned down."""
    integrated, loudest, peak = measure(src)
    gain = target - (loudest if use_window else integrated)
    if gain <= PEAK_CEILING - peak or not use_window:
        sox(src, dst, "gain", f"{min(gain, PEAK_CEILING - peak):.2f}")
        return
    # Limiting takes some loudness with the peaks: turned up again and limited anew, twice.
    current = src
    for attempt in range(3):
        limit(current, dst, gain)
        current = dst + f".{attempt}.wav"
        shutil.copy(dst, current)
        gain = target - measure(current)[1]


def limit(src, dst, gain_db):
    """`src` turned up by gain_db with its peaks held under PEAK_CEILING: the gain dips over the 2 ms
    around a peak, reached over 1 ms and let go over 30 ms, so the limiting itself does not click."""
    x = array.array("f", subprocess.run(["sox", src, "-t", "f32", "-c", "2", "-"], capture_output=True, check=True).stdout)
    factor = 10 ** (gain_db / 20)
    ceiling = 10 ** (PEAK_CEILING / 20)
    frames = len(x) // 2
    need = [min(1.0, ceiling / max(abs(x[2 * i] * factor), abs(x[2 * i + 1] * factor), 1e-12)) for i in range(frames)]
    reach = RATE // 1000  # 1 ms
    held = sliding_min(need, 2 * reach)
    smooth = sliding_mean(held, reach)
    release = 1 / (0.03 * RATE)
    g = 1.0
    for i in range(frames):
        g = min(smooth[i], g + (1 - g) * release)
        x[2 * i] *= factor * g
        x[2 * i + 1] *= factor * g
    floats = dst + ".f32"
    with open(floats, "wb") as f:
        x.tofile(f)
    sox("-t", "f32", "-r", RATE, "-c", "2", floats, "-b", "16", dst)


def sliding_min(values, radius):
    """The least of values[i - radius .. i + radius] at each i."""
    from collections import deque
    out, window = [], deque()
    n = len(values)
    for j in range(n + radius):
        if j < n:
            while window and values[window[-1]] >= values[j]:
                window.pop()
            window.append(j)
        i = j - radius
        if i < 0:
            continue
        while window[0] < i - radius:
            window.popleft()
        out.append(values[window[0]])
    return out


def sliding_mean(values, radius):
    """The mean of values[i - radius // 2 .. i + radius // 2] at each i (the ends held)."""
    half = radius // 2
    padded = [values[0]] * half + values + [values[-1]] * half
    out, total = [], sum(padded[:2 * half + 1])
    for i in range(len(values)):
        out.append(total / (2 * half + 1))
        if i + 2 * half + 1 < len(padded):
            total += padded[i + 2 * half + 1] - padded[i]
    return out


def encode(src, dst, bitrate):
    run("lame", "--quiet", "--noreplaygain", "-q", "2", "--cbr", "-b", bitrate, "--resample", "44.1", src, dst)


def encode_vorbis(src, dst):
    """Ogg Vorbis with a fixed stream serial number (oggenc picks a random one), so that a render
    that changes nothing leaves the file as it is."""
    run("oggenc", "--quiet", "-q", MUSIC_QUALITY, "--serial", "1", "-o", dst, src)


def loop_cut(raw, cut, samples, lead):
    """One pass of a piece rendered twice, cut from the second so that its start holds the first
    pass's tail. The cut falls `lead` frames before the downbeat, where no note starts. Its last
    CROSSFADE frames fade over into the frames just before its start, so the last frame runs on into
    the first sample for sample (the two passes differ by the synthesiser's timing grid)."""
    data = array.array("f", subprocess.run(["sox", raw, "-t", "f32", "-c", "2", "-", "highpass", "20"],
                                           capture_output=True, check=True).stdout)
    start, end = samples - lead, 2 * samples - lead
    if len(data) < 2 * end:
        raise RuntimeError(f"{raw}: the render is shorter than two passes")
    out = data[2 * start:2 * end]
    fade = CROSSFADE
    for i in range(fade):
        w = (i + 1) / fade
        for c in range(2):
            here = 2 * (end - fade + i) + c
            before_start = 2 * (start - fade + i) + c
            out[2 * (samples - fade + i) + c] = (1 - w) * data[here] + w * data[before_start]
    floats = cut + ".f32"
    with open(floats, "wb") as f:
        out.tofile(f)
    sox("-t", "f32", "-r", RATE, "-c", "2", floats, "-b", "24", cut)


def synthesise(score, parts, passes, stem, keep):
    mid = stem + ".mid"
    with open(mid, "wb") as f:
        f.write(midi_bytes(score, passes, parts))
    wav = stem + ".wav"
    run("fluidsynth", "-ni", "-q", "-r", RATE, "-g", "0.6", "-o", "synth.chorus.active=0",
        "-T", "wav", "-F", wav, soundfont(), mid)
    if keep:
        shutil.copy(mid, keep)
    return wav


def render_mix(score, name, passes, work, keep):
    """The melody parts and the accompaniment synthesised apart, mixed with the melody
    MELODY_OVER_ACCOMPANIMENT over the rest (the louder side turned down, never up into clipping)."""
    melody = [p for p in score.parts if p.style == "melody"]
    rest = [p for p in score.parts if p.style != "melody"]
    raw = os.path.join(work, name + ".raw.wav")
    if not melody or not rest:
        sox(synthesise(score, None, passes, os.path.join(work, name), keep), "-b", "24", raw, *NARROWER)
        return raw
    tune = synthesise(score, melody, passes, os.path.join(work, name + ".melody"), keep)
    under = synthesise(score, rest, passes, os.path.join(work, name + ".accompaniment"), keep)
    over = measure(tune)[0] - measure(under)[0]
    shift = MELODY_OVER_ACCOMPANIMENT - over
    tune_gain, under_gain = (1.0, 10 ** (-shift / 20)) if shift > 0 else (10 ** (shift / 20), 1.0)
    sox("-m", "-v", f"{tune_gain:.4f}", tune, "-v", f"{under_gain:.4f}", under, "-b", "24", raw, *NARROWER)
    print(f"       melody {over:+.1f} LU over the accompaniment as synthesised, mixed at {MELODY_OVER_ACCOMPANIMENT:+.1f}")
    return raw


def render_score(path, work, keep):
    score = parse_score(path)
    name = os.path.splitext(os.path.basename(path))[0]
    passes = 2 if score.loop else 1
    raw = render_mix(score, name, passes, work, keep)
    seconds = len(score.chords) * score.beats * 60.0 / score.tempo
    samples = round(seconds * RATE)
    cut = os.path.join(work, name + ".cut.wav")
    if score.loop:
        loop_cut(raw, cut, samples, round(60.0 / score.tempo / 16 * RATE))
    else:
        total = samples + round(score.tail * RATE)
        sox(raw, cut, "highpass", "20", "trim", "0", f"{total}s", "fade", "q", "0.005", "0", f"{score.tail:.2f}")
    leveled = os.path.join(work, name + ".wav")
    level(cut, leveled, MUSIC_LOUDNESS, use_window=False)
    encode_vorbis(leveled, os.path.join(OUT, name + ".ogg"))
    if keep:
        shutil.copy(leveled, keep)


def effect_rows():
    path = os.path.join(SOURCES, "effects.tsv")
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.rstrip("\n").split("\t")
            if len(cells) != 3:
                raise ScoreError(f"effects.tsv:{number}: a row is name, moment, recipe (tab-separated)")
            rows.append((cells[0], cells[2], number))
    return rows


def render_effect(name, recipe, number, work, keep):
    """A recipe is sox effect chains joined by ' & ' and mixed; '@S' starts a chain S seconds in."""
    layers = []
    for i, chain in enumerate(recipe.split(" & ")):
        words = chain.split()
        offset = 0.0
        if words and words[0].startswith("@"):
            offset = float(words[0][1:])
            words = words[1:]
        layer = os.path.join(work, f"{name}.{i}.wav")
        try:
            sox("-n", "-r", RATE, "-c", "1", "-b", "24", layer, *words, "pad", f"{offset}", "0")
        except RuntimeError as e:
            raise ScoreError(f"effects.tsv:{number}: {name}: {e}")
        layers.append(layer)
    mixed = os.path.join(work, name + ".mix.wav")
    if len(layers) == 1:
        shutil.copy(layers[0], mixed)
    else:
        sox("-m", *layers, mixed)
    shaped = os.path.join(work, name + ".shaped.wav")
    # No DC, no inaudible tail, a few milliseconds of fade at each end so neither end clicks, stereo.
    trimmed = os.path.join(work, name + ".trimmed.wav")
    sox(mixed, trimmed, "highpass", "25", "reverse", "silence", "1", "0.005", "-60d", "reverse")
    sox(trimmed, "-b", "16", shaped, "fade", "h", "0.004", "0", "0.012", "channels", "2")
    leveled = os.path.join(work, name + ".wav")
    level(shaped, leveled, EFFECT_LOUDNESS, use_window=True)
    encode(leveled, os.path.join(OUT, name + ".mp3"), EFFECT_BITRATE)
    if keep:
        shutil.copy(leveled, keep)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", nargs="*", help="render only these names (without .mp3)")
    parser.add_argument("--keep", help="also keep the MIDI files and the WAV files before encoding here")
    args = parser.parse_args()
    for tool in ("fluidsynth", "sox", "lame", "oggenc"):
        if not shutil.which(tool):
            sys.exit(f"render_sounds: {tool} is missing: run tools/setup.sh --assets")
    os.makedirs(OUT, exist_ok=True)
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    wanted = set(args.only or [])
    try:
        with tempfile.TemporaryDirectory(prefix="escape1-sound-") as work:
            scores = sorted(os.listdir(os.path.join(SOURCES, "scores")))
            for file in scores:
                name = os.path.splitext(file)[0]
                if file.endswith(".score") and (not wanted or name in wanted):
                    print(f"music  {name}.ogg")
                    render_score(os.path.join(SOURCES, "scores", file), work, args.keep)
            for name, recipe, number in effect_rows():
                if not wanted or name in wanted:
                    print(f"effect {name}.mp3")
                    render_effect(name, recipe, number, work, args.keep)
    except (ScoreError, RuntimeError) as e:
        sys.exit(f"render_sounds: {e}")


if __name__ == "__main__":
    main()
