"""The game's sound effects, each rendered to an exact length.

    effects.render_all(folder)   # writes one WAV per effect, named as in EFFECTS

Some effects block the game while they play (the title button, leaving a drill), so their lengths
are part of the design of the game's pace; the correct-answer chime is heard many times a minute
and stays short and soft-edged.
"""
import os

import numpy as np

from instruments import BELL, PLUCK
from synth import RATE, Mix, Voice, band, decay, fade_edges, noise, note_frequency, seconds_to_frames, tone, \
    write_wav
from score import midi_of

EFFECT_PEAK_DB = -3.0
# A short, clear chime for interface sounds: sine-like with a touch of the bar's overtone.
CHIME = Voice([(1, 1.0, 0), (2, 0.18, 10), (3.01, 0.06, 25)], attack=0.002, decay=0.12, sustain=0.0,
              release=0.05, level=0.8)


def _notes(seconds, notes, voice, pans=None):
    """A mix of the given length with notes [(start seconds, note name, held seconds)]."""
    mix = Mix(seconds_to_frames(seconds))
    for index, (start, name, held) in enumerate(notes):
        pan = pans[index] if pans else 0.0
        mix.add(tone(note_frequency(midi_of(name)), held, voice), seconds_to_frames(start), pan)
    return mix


def cursor_blip():
    mix = _notes(0.1, [(0.0, "A6", 0.025), (0.03, "E7", 0.02)], CHIME, [-0.1, 0.1])
    return mix.buffer


def decide_chime():
    mix = _notes(0.3, [(0.0, "C6", 0.05), (0.065, "G6", 0.08)], CHIME, [-0.2, 0.2])
    mix.add_bus(mix.reverb(0.4, 7000), 0.15)
    return mix.buffer


def title_button():
    names = ["C6", "E6", "G6", "C7", "E7"]
    mix = _notes(0.45, [(i * 0.035, name, 0.06) for i, name in enumerate(names)], BELL,
                 [-0.5, -0.25, 0.0, 0.25, 0.5])
    sparkle = band(noise(0.45), 6000, 14000, 2000) * decay(seconds_to_frames(0.45), 0.08, 0.05) * 0.05
    mix.add(sparkle, 0)
    mix.add_bus(mix.reverb(0.5, 8000), 0.2)
    return mix.buffer


def correct_chime():
    mix = _notes(0.26, [(0.0, "E6", 0.06), (0.085, "C6", 0.09)], CHIME, [0.15, -0.15])
    mix.add_bus(mix.reverb(0.3, 6000), 0.12)
    return mix.buffer


def leave_drill():
    notes = [(0.0, "G5", 0.08), (0.11, "E5", 0.08), (0.22, "C5", 0.2)]
    mix = _notes(0.65, notes, PLUCK, [0.3, 0.0, -0.3])
    bells = _notes(0.65, [(0.22, "C6", 0.1)], BELL)
    mix.add_bus(bells, 0.35)
    mix.add_bus(mix.reverb(0.6, 5000), 0.2)
    return mix.buffer


def whistle():
    """A referee's whistle: a short toot and a long blast, the pea rattling the pitch."""
    seconds = 1.0
    frames = seconds_to_frames(seconds)
    t = np.arange(frames) / RATE
    rattle = 0.025 * np.sin(2 * np.pi * 31.0 * t) + 0.008 * np.sin(2 * np.pi * 47.0 * t)
    cycles = np.cumsum(2950.0 * (1.0 + rattle)) / RATE
    body = np.sin(2 * np.pi * cycles) + 0.12 * np.sin(4 * np.pi * cycles)
    breath = band(noise(seconds), 2200, 7000, 800) * 0.12
    gate = np.zeros(frames)
    for start, end in ((0.0, 0.13), (0.2, 0.97)):
        inside = (t >= start) & (t < end)
        rise = np.clip((t - start) / 0.012, 0, 1)
        fall = np.clip((end - t) / 0.03, 0, 1)
        gate = np.where(inside, rise * fall, gate)
    tremble = 1.0 - 0.25 * (0.5 + 0.5 * np.sin(2 * np.pi * 31.0 * t))
    sound = (body + breath) * gate * tremble
    mix = Mix(frames)
    mix.add(sound, 0)
    return mix.buffer


EFFECTS = {
    "選択": cursor_blip,
    "決定": decide_chime,
    "button04": title_button,
    "正解": correct_chime,
    "stop": leave_drill,
    "ホイッスル": whistle,
}


def render_all(folder):
    for name, make in EFFECTS.items():
        sound = fade_edges(make(), 0.001, 0.008)
        peak = np.max(np.abs(sound))
        write_wav(os.path.join(folder, name + ".wav"), sound * 10 ** (EFFECT_PEAK_DB / 20.0) / peak)
