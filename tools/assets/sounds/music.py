"""The game's three pieces of music.

    music.render_all(folder)   # writes 土曜日.wav, config2.wav and mixup.wav

土曜日 (the title, heard once): a bright pop tune of 33 bars at 112 BPM, ending on a held chord.
config2 (the menu, looped): a relaxed city-pop loop of 16 bars at 105 BPM.
mixup (drills and results, looped): a lively loop of 32 bars at 150 BPM.
The loops are whole bars on a wrapping bus, so tails and echoes of the last bar sound over the
first one and the file joins itself without a seam.
"""
import os

from instruments import BASS, BELL, FLUTE, LEAD, PAD, PIANO, PLUCK
from score import Song
from synth import write_wav

MUSIC_PEAK_DB = -4.0
CRASH = "y:x..............."   # a crash cymbal on the first beat, to open a section


class Band:
    """The buses of one piece, mixed down with echo on the lead and a shared reverb."""

    def __init__(self, song):
        self.song = song
        self.drums, self.bass, self.keys, self.lead, self.bells, self.pad = (song.bus() for _ in range(6))

    def mixdown(self, echo_beats, reverb_seconds, lead_level=0.8):
        song = self.song
        master = song.bus()
        for bus, gain in ((self.drums, 0.7), (self.bass, 0.45), (self.keys, 0.8), (self.lead, lead_level),
                          (self.bells, 0.5), (self.pad, 0.8)):
            master.add_bus(bus, gain)
        master.add_bus(self.lead.echo(int(echo_beats * song.frames_per_beat), 0.35, 3), lead_level * 0.5)
        send = song.bus()
        for bus, gain in ((self.drums, 0.12), (self.keys, 0.3), (self.lead, 0.3), (self.bells, 0.45),
                          (self.pad, 0.4)):
            send.add_bus(bus, gain)
        master.add_bus(send.reverb(reverb_seconds, 5500), 0.35)
        return master.master(MUSIC_PEAK_DB)


# ---- 土曜日: the title ----

SATURDAY_A = "C | G/B | Am | Em/G | F | C/E | Dm7 | G7"
SATURDAY_A_END = "C | G/B | Am | Em/G | F | C/E | Dm7 G7 | C"
SATURDAY_B = "F | G | Em7 | Am | Dm7 | Em7 | F | G7"
SATURDAY_TURN = "Fmaj7 | G | Em7 Am7 | Dm7 G7"
SATURDAY_TUNE_A = ("G4:0.5 C5 E5:1 D5:0.5 C5 E5 G5 "
                   "G5:1.5 F5:0.5 D5:1 B4 "
                   "A4:0.5 C5 E5:1 D5:0.5 C5 E5 A5 "
                   "G5:2 E5:1 r "
                   "F5:0.5 E5 F5 A5 C6:1 A5 "
                   "G5:1.5 E5:0.5 C5:1 E5 "
                   "D5:0.5 E5 F5 A5 G5:1 F5:0.5 E5 ")
SATURDAY_TUNE_A_OPEN = SATURDAY_TUNE_A + "D5:2 r:1 G4:0.5 B4"
SATURDAY_TUNE_A_CLOSE = SATURDAY_TUNE_A + "C5:3 r:1"
SATURDAY_TUNE_B = ("A5:1 A5:0.5 G5 A5:1 C6 "
                   "B5:1.5 A5:0.5 G5:1 D5 "
                   "E5:0.5 G5 B5:1 A5:0.5 G5 E5:1 "
                   "C6:2 r:0.5 E5 A5 C6 "
                   "D6:1.5 C6:0.5 A5:1 F5 "
                   "G5:1.5 E5:0.5 B5:1 G5 "
                   "A5:0.5 G5 F5 E5 F5:1 A5 "
                   "G5:2 F5:0.5 D5 B4 G4")
SATURDAY_BASS = [(0, 1, "r"), (1, 0.5, "r"), (1.5, 0.5, "8"), (2, 1, "5"), (3, 0.5, "r"), (3.5, 0.5, "a")]
SATURDAY_KEYS = [(0, 1.5, 0.9), (1.5, 1, 0.7), (2.5, 0.5, 0.6), (3, 1, 0.75)]
SATURDAY_GROOVE = """k:x.......x.x.....
                     s:....x.......x...
                     h:x-x-x-x-x-x-x-x-"""
SATURDAY_FILL = """k:x.......x.......
                   s:....x...x.x.xXXX
                   h:x-x-x-x-x-x-....
                   o:..............x."""
SATURDAY_SOFT = """k:x.......x.......
                   h:-.-.-.-.-.-.-.-."""


def saturday():
    song = Song(bpm=112, bars=33, tail_seconds=3.0)
    band = Band(song)
    pans = {"h": 0.3, "o": 0.3, "y": -0.3}
    # Intro: keys and a bell arpeggio, the beat coming in softly.
    song.chords(band.keys, PIANO, SATURDAY_TURN, SATURDAY_KEYS, 0)
    song.arpeggio(band.bells, BELL, SATURDAY_TURN, 0, "0 1 2 3 4 3 2 1", lowest=72, velocity=0.5, pan=0.35)
    song.bassline(band.bass, BASS, SATURDAY_TURN, [(0, 2, "r"), (2, 2, "5")], 0)
    song.drums(band.drums, SATURDAY_SOFT, range(2, 4), pans)
    # A: the tune.
    for start, chords, tune in ((4, SATURDAY_A, SATURDAY_TUNE_A_OPEN), (20, SATURDAY_A_END, SATURDAY_TUNE_A_CLOSE)):
        song.chords(band.keys, PIANO, chords, SATURDAY_KEYS, start)
        song.bassline(band.bass, BASS, chords, SATURDAY_BASS, start)
        song.melody(band.lead, LEAD, tune, start)
        song.drums(band.drums, SATURDAY_GROOVE, range(start, start + 7), pans)
        song.drums(band.drums, SATURDAY_FILL, [start + 7], pans)
    song.drums(band.drums, CRASH, [4, 12, 20, 28], pans)
    song.melody(band.bells, BELL, SATURDAY_TUNE_A_CLOSE, 20, velocity=0.5, transpose=12, pan=0.35)
    # B: the tune climbs, a pad underneath.
    song.chords(band.keys, PIANO, SATURDAY_B, SATURDAY_KEYS, 12, velocity=0.6)
    song.chords(band.pad, PAD, SATURDAY_B, [(0, 4, 0.8)], 12)
    song.bassline(band.bass, BASS, SATURDAY_B, SATURDAY_BASS, 12)
    song.melody(band.lead, LEAD, SATURDAY_TUNE_B, 12)
    song.arpeggio(band.bells, PLUCK, SATURDAY_B, 12, "0 2 1 3", lowest=67, velocity=0.35, pan=-0.4)
    song.drums(band.drums, SATURDAY_GROOVE + " c:....x.......x...", range(12, 19), pans)
    song.drums(band.drums, SATURDAY_FILL, [19], pans)
    # Outro: the turnaround once more, then the last chord rings.
    song.chords(band.keys, PIANO, SATURDAY_TURN, SATURDAY_KEYS, 28)
    song.chords(band.keys, PIANO, "C", [(0, 4, 0.9)], 32)
    song.chords(band.pad, PAD, SATURDAY_TURN + " | Cmaj7", [(0, 4, 0.7)], 28)
    song.arpeggio(band.bells, BELL, SATURDAY_TURN + " | C", 28, "0 1 2 3 4 3 2 1", lowest=72, velocity=0.45,
                  pan=0.35)
    song.bassline(band.bass, BASS, SATURDAY_TURN, [(0, 2, "r"), (2, 2, "5")], 28)
    song.note(band.bass, BASS, 36, 32, 0, 4, 0.9)
    song.drums(band.drums, SATURDAY_GROOVE, range(28, 31), pans)
    song.drums(band.drums, "k:x............... " + CRASH, [32], pans)
    song.melody(band.lead, LEAD, "E5:1 D5:0.5 C5 G5:2 B4:1 C5:0.5 D5 E5:2 "
                                 "G5:0.5 E5 D5 C5 A5:1 G5 F5:0.5 E5 D5 C5 B4:1 G4 C5:4", 28, velocity=0.7)
    return song, band.mixdown(echo_beats=0.75, reverb_seconds=1.8)


# ---- config2: the menu ----

MENU_CHORDS = "Fmaj7 | Em7 A7 | Dm7 | Cm7 F7 | Bbmaj7 | A7 | Dm7 G7 | Gm7 C7"
MENU_TUNE = ("A4:1 C5:0.5 E5:1 F5:0.5 E5 C5 "
             "D5:1 E5 C#5:1.5 A4:0.5 "
             "F5:0.5 E5 D5 C5 A4:1 F4 "
             "G4:1 Bb4 A4:0.5 C5 Eb5:1 "
             "D5:1.5 F5:0.5 A5:1 F5 "
             "E5:1.5 C#5:0.5 G5:1 E5 "
             "F5:1 A5 B4 D5 "
             "Bb4:1 D5:0.5 F5 E5:2")
MENU_ANSWER = ("r:2 C6:0.5 A5 F5 E5 "
               "r:2 E5:0.5 G5 A5 C#6 "
               "D6:2 r:1 A5 "
               "r:2 Eb5:0.5 F5 A5 C6 "
               "D6:2 r:1 F5 "
               "E5:2 r:2 "
               "r:1 A5:0.5 G5 F5 D5 B4 D5 "
               "r:2 G5:0.5 Bb5 C6 E6")
MENU_KEYS = [(0, 1.5, 0.8), (1.5, 0.5, 0.55), (2.5, 1.5, 0.7)]
MENU_BASS = [(0, 1.5, "r"), (1.5, 0.5, "5"), (2, 1, "8"), (3, 1, "a")]
MENU_GROOVE = """k:x.......x.......
                 c:....-.......-...
                 x:-x-x-x-x"""


def menu():
    song = Song(bpm=105, bars=16, wrap=True)
    band = Band(song)
    pans = {"x": -0.35, "c": 0.15}
    for start in (0, 8):
        song.chords(band.keys, PIANO, MENU_CHORDS, MENU_KEYS, start, lowest=57, strum=0.02)
        song.chords(band.pad, PAD, MENU_CHORDS, [(0, 4, 0.5)], start, lowest=53)
        song.bassline(band.bass, BASS, MENU_CHORDS, MENU_BASS, start, lowest=29)
        song.drums(band.drums, MENU_GROOVE, range(start, start + 8), pans, level=0.8)
    song.melody(band.lead, FLUTE, MENU_TUNE, 0)
    song.melody(band.lead, FLUTE, MENU_TUNE, 8, velocity=0.7)
    song.melody(band.bells, BELL, MENU_ANSWER, 8, velocity=0.55, pan=0.35)
    return song, band.mixdown(echo_beats=0.75, reverb_seconds=2.0, lead_level=0.75)


# ---- mixup: drills and results ----

MIXUP_A = "C | E7 | Am | C7 | F | G | Em7 A7 | Dm7 G7"
MIXUP_B = "F | G | E7 | Am | Dm7 | G | C | G7"
MIXUP_TUNE_A = ("C5:0.5 E5 G5 E5 C6:1 G5 "
                "G#5:1 E5:0.5 G#5 B5:1 G#5 "
                "A5:0.5 G5 A5 C6 E6:1 C6 "
                "Bb5:1.5 G5:0.5 E5:1 C5 "
                "A5:0.5 A5 G5 A5 C6:1 A5 "
                "B5:0.5 B5 A5 B5 D6:1 B5 "
                "G5:1 E5 C#6 A5 "
                "D6:0.5 C6 A5 F5 G5:1 r")
MIXUP_TUNE_B = ("r:0.5 A5 C6 A5 F5:1 A5 "
                "r:0.5 B5 D6 B5 G5:1 B5 "
                "G#5:0.5 B5 D6 B5 E6:1.5 D6:0.5 "
                "C6:1.5 B5:0.5 A5:1 E5 "
                "F5:0.5 A5 C6 A5 D6:1 C6 "
                "B5:0.5 D6 G6:1 F6:0.5 D6 B5:1 "
                "C6:0.5 G5 E5 G5 C6:1 E6 "
                "D6:1.5 B5:0.5 G5:1 F5")
MIXUP_BASS = [(0, 0.5, "r"), (0.5, 0.5, "8"), (1, 0.5, "r"), (1.5, 0.5, "8"), (2, 0.5, "r"), (2.5, 0.5, "8"),
              (3, 0.5, "5"), (3.5, 0.5, "a")]
MIXUP_KEYS = [(0.5, 0.4, 0.85), (1.5, 0.4, 0.7), (2.5, 0.4, 0.85), (3.5, 0.4, 0.7)]
MIXUP_GROOVE = """k:x...x...x...x...
                  s:....x.......x...
                  o:..x...x...x...x.
                  h:x-.-x-.-x-.-x-.-"""
MIXUP_FILL = """k:x...x...x...x...
                s:....x...x.x.XxXX
                h:x-.-x-.-x-.-...."""


def mixup():
    song = Song(bpm=150, bars=32, wrap=True)
    band = Band(song)
    pans = {"h": 0.3, "o": 0.3, "c": -0.1, "y": -0.3}
    sections = ((0, MIXUP_A, MIXUP_TUNE_A, ""), (8, MIXUP_B, MIXUP_TUNE_B, " c:....x.......x..."),
                (16, MIXUP_A, MIXUP_TUNE_A, ""), (24, MIXUP_B, MIXUP_TUNE_B, " c:....x.......x..."))
    for start, chords, tune, extra in sections:
        song.chords(band.keys, PIANO, chords, MIXUP_KEYS, start, lowest=58)
        song.bassline(band.bass, BASS, chords, MIXUP_BASS, start, lowest=31)
        song.melody(band.lead, LEAD, tune, start, legato=0.85)
        song.drums(band.drums, MIXUP_GROOVE + extra, range(start, start + 7), pans)
        song.drums(band.drums, MIXUP_FILL, [start + 7], pans)
    song.drums(band.drums, CRASH, [0, 8, 16, 24], pans)
    for start, chords in ((8, MIXUP_B), (24, MIXUP_B)):
        song.arpeggio(band.bells, PLUCK, chords, start, "0 1 2 3 4 3 2 1", step_beats=0.25, lowest=64,
                      velocity=0.3, pan=-0.4)
        song.chords(band.pad, PAD, chords, [(0, 4, 0.6)], start)
    song.melody(band.bells, BELL, MIXUP_TUNE_A, 16, velocity=0.45, transpose=12, pan=0.35)
    return song, band.mixdown(echo_beats=0.75, reverb_seconds=1.3)


MUSIC = {"土曜日": saturday, "config2": menu, "mixup": mixup}


def render_all(folder):
    for name, make in MUSIC.items():
        _, mixed = make()
        write_wav(os.path.join(folder, name + ".wav"), mixed)
