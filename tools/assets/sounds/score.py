"""Writing music as text: notes, melodies, chord symbols, drum patterns, and a Song that places
them in beats on a synth.Mix.

    song = Song(bpm=150, bars=16, wrap=True)
    lead, keys, drums = song.bus(), song.bus(), song.bus()
    song.melody(lead, LEAD, "E5:0.5 G5 C6:1 r:2", start_bar=0)
    song.chords(keys, PIANO, "C | Am | F G", [(0, 1, 0.8), (2, 1, 0.6)], start_bar=0)
    song.drums(drums, "k:x.......x.x..... s:....x.......x...", bars=range(16))

Melody tokens are NOTE:BEATS ("F#4:0.5", "Bb3:1", "r:2" for a rest); a token without ":BEATS"
keeps the previous length. Chord progressions list bars separated by "|", several chords in one
bar share it equally. Drum patterns have one character per step, the steps filling one bar:
'.' silence, 'x' a hit, 'X' an accent, '-' a ghost note; each line of a pattern names its drum
by the letters of instruments.DRUMS ("k:x...x...", "y" is the crash cymbal).
"""
import numpy as np

from instruments import DRUMS
from synth import RATE, Mix, note_frequency, tone

PITCH_CLASSES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_INTERVALS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
                   "sus4": (0, 5, 7), "add9": (0, 4, 7, 14), "6": (0, 4, 7, 9), "dim": (0, 3, 6), "aug": (0, 4, 8),
                   "m7b5": (0, 3, 6, 10), "9": (0, 4, 7, 10, 14)}
ACCENTS = {"x": 0.8, "X": 1.0, "-": 0.45}


def pitch_class(name):
    value = PITCH_CLASSES[name[0]]
    for sign in name[1:]:
        value += {"#": 1, "b": -1}[sign]
    return value % 12


def midi_of(note):
    """'C4' is 60, 'F#3' is 54, 'Bb2' is 46."""
    split = 1 + sum(1 for c in note[1:] if c in "#b")
    shift = sum({"#": 1, "b": -1}[c] for c in note[1:split])
    return 12 * (int(note[split:]) + 1) + PITCH_CLASSES[note[0]] + shift


def parse_chord(symbol):
    """A chord symbol such as 'Am7', 'G/B', 'F#m' or 'Bbmaj7': (root class, intervals, bass class)."""
    name, _, bass = symbol.partition("/")
    split = 1 + sum(1 for c in name[1:3] if c in "#b")
    root = pitch_class(name[:split])
    return root, CHORD_INTERVALS[name[split:]], pitch_class(bass) if bass else root


def voicing(symbol, lowest):
    """The chord's tones in close position, each in the octave from `lowest` up."""
    root, intervals, _ = parse_chord(symbol)
    notes = sorted(lowest + (root + interval - lowest) % 12 for interval in intervals)
    return notes


def bass_of(symbol, lowest):
    return lowest + (parse_chord(symbol)[2] - lowest) % 12


def parse_progression(text):
    """Bars of chords: a list with, per bar, a list of (beat in bar, beats, symbol)."""
    bars = []
    for bar in text.split("|"):
        symbols = bar.split()
        share = 4.0 / len(symbols)
        bars.append([(i * share, share, symbol) for i, symbol in enumerate(symbols)])
    return bars


class Song:
    """Beats and bars over a stereo bus; the tempo is chosen so that a beat is a whole number of frames,
    which makes a loop of whole bars exactly as long as its notes say."""

    def __init__(self, bpm, bars, wrap=False, tail_seconds=0.0, beats_per_bar=4):
        frames_per_beat = RATE * 60.0 / bpm
        if abs(frames_per_beat - round(frames_per_beat)) > 1e-9:
            raise ValueError(f"{bpm} BPM does not give a whole number of frames per beat")
        self.frames_per_beat = int(round(frames_per_beat))
        self.beats_per_bar = beats_per_bar
        self.seconds_per_beat = 60.0 / bpm
        length = bars * beats_per_bar * self.frames_per_beat + int(tail_seconds * RATE)
        self.wrap = wrap
        self.frames = length
        self.touch = np.random.default_rng(bars)  # the drummer's hand, the same on every render

    def bus(self):
        return Mix(self.frames, self.wrap)

    def frame_of(self, bar, beat=0.0):
        return int(round((bar * self.beats_per_bar + beat) * self.frames_per_beat))

    def note(self, bus, voice, midi, bar, beat, beats, velocity=0.8, pan=0.0):
        sound = tone(note_frequency(midi), beats * self.seconds_per_beat, voice)
        bus.add(sound, self.frame_of(bar, beat), pan, velocity)

    def melody(self, bus, voice, text, start_bar, velocity=0.8, pan=0.0, transpose=0, legato=0.92):
        """Plays a melody line from the start of start_bar; returns the number of beats it took."""
        beat, length = 0.0, 1.0
        for token in text.split():
            name, _, beats = token.partition(":")
            if beats:
                length = float(beats)
            if name != "r":
                accent = 1.1 if beat % 1.0 == 0 else 1.0
                self.note(bus, voice, midi_of(name) + transpose, start_bar, beat, length * legato,
                          velocity * accent, pan)
            beat += length
        return beat

    def chords(self, bus, voice, progression, rhythm, start_bar, lowest=55, velocity=0.7, spread=0.5,
               strum=0.0):
        """Plays each bar's chords on the rhythm [(beat in chord, beats, velocity)...], the notes
        spread across the stereo field and, with strum, struck one after another (in beats)."""
        for index, bar_chords in enumerate(parse_progression(progression)):
            for chord_beat, chord_beats, symbol in bar_chords:
                notes = voicing(symbol, lowest)
                for hit_beat, hit_beats, hit_velocity in rhythm:
                    if hit_beat >= chord_beats:
                        continue
                    held = min(hit_beats, chord_beats - hit_beat)
                    for i, midi in enumerate(notes):
                        pan = spread * (2.0 * i / max(1, len(notes) - 1) - 1.0)
                        self.note(bus, voice, midi, start_bar + index, chord_beat + hit_beat + i * strum,
                                  held, velocity * hit_velocity / len(notes) ** 0.5, pan)
        return len(parse_progression(progression))

    def arpeggio(self, bus, voice, progression, start_bar, order, step_beats=0.5, lowest=60, velocity=0.6,
                 pan=0.0):
        """Runs through each chord's tones in steps: order lists indexes into the close voicing from
        `lowest`, an index past its top climbing an octave ("0 1 2 3 4 2" over a triad)."""
        indexes = [int(i) for i in order.split()]
        for index, bar_chords in enumerate(parse_progression(progression)):
            for chord_beat, chord_beats, symbol in bar_chords:
                notes = voicing(symbol, lowest)
                steps = int(round(chord_beats / step_beats))
                for step in range(steps):
                    pick = indexes[step % len(indexes)]
                    midi = notes[pick % len(notes)] + 12 * (pick // len(notes))
                    self.note(bus, voice, midi, start_bar + index, chord_beat + step * step_beats, step_beats * 0.9,
                              velocity, pan)
        return len(parse_progression(progression))

    def bassline(self, bus, voice, progression, rhythm, start_bar, lowest=33, velocity=0.9):
        """Bass on each chord: rhythm [(beat in chord, beats, step)] with step 'r' root, '5' fifth,
        '8' octave, '3' third, 'a' the note a semitone under the next chord's bass."""
        bars = parse_progression(progression)
        flat = [(bar, beat, beats, symbol) for bar, chords in enumerate(bars) for beat, beats, symbol in chords]
        for position, (bar, chord_beat, chord_beats, symbol) in enumerate(flat):
            root = bass_of(symbol, lowest)
            next_symbol = flat[(position + 1) % len(flat)][3]
            _, intervals, _ = parse_chord(symbol)
            steps = {"r": root, "8": root + 12, "5": root + 7, "3": root + intervals[1],
                     "a": bass_of(next_symbol, lowest) - 1}
            for hit_beat, hit_beats, step in rhythm:
                if hit_beat < chord_beats:
                    held = min(hit_beats, chord_beats - hit_beat)
                    self.note(bus, voice, steps[step], start_bar + bar, chord_beat + hit_beat, held, velocity)
        return len(bars)

    def drums(self, bus, pattern, bars, pans=None, level=1.0):
        """Plays the drum pattern (lines "k:x...x...") in each of the given bars, each hit a little
        louder or softer than the last, as a drummer plays."""
        pans = pans or {}
        cache = {}  # a few takes of each drum and accent, used in turn so repeats are not identical
        count = 0
        for line in pattern.split():
            drum, _, steps = line.partition(":")
            step_beats = self.beats_per_bar / len(steps)
            for bar in bars:
                for i, mark in enumerate(steps):
                    if mark in ACCENTS:
                        count += 1
                        key = (drum, mark, count % 3)
                        if key not in cache:
                            cache[key] = DRUMS[drum](ACCENTS[mark] * level)
                        bus.add(cache[key], self.frame_of(bar, i * step_beats), pans.get(drum, 0.0),
                                self.touch.uniform(0.88, 1.0))
