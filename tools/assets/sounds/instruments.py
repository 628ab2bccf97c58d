"""The instruments of the game's music and effects: tone recipes and drum sounds.

Tone recipes are synth.Voice values to pass to synth.tone(); drums are functions returning a mono
array. Levels are set so that a chord, a bass note and a melody note of equal velocity sit well
together before the mix's own gains.
"""
import numpy as np

from synth import RATE, Voice, band, decay, noise, seconds_to_frames


def _saw(count, rolloff=1.0, damping=0.0):
    return [(k, 1.0 / k ** rolloff, damping * (k - 1)) for k in range(1, count + 1)]


def _odd(count, damping=0.0):
    return [(k, 1.0 / k, damping * (k - 1)) for k in range(1, 2 * count, 2)]


# A mellow electric piano: bright strike that softens quickly.
PIANO = Voice([(1, 1.0, 0), (2, 0.45, 3), (3, 0.22, 6), (4, 0.12, 9), (5, 0.06, 12), (6, 0.04, 15)],
              attack=0.003, decay=0.7, sustain=0.2, release=0.25, level=0.5)
# A glockenspiel: inharmonic partials of a struck bar.
BELL = Voice([(1, 1.0, 0), (2.76, 0.4, 5), (5.40, 0.2, 10), (8.93, 0.08, 16)],
             attack=0.001, decay=0.5, sustain=0.0, release=0.35, level=0.55)
# A soft square lead with delayed vibrato, for the melodies.
LEAD = Voice(_odd(7, damping=1.5), attack=0.012, decay=0.35, sustain=0.7, release=0.07,
             vibrato_depth=0.12, vibrato_delay=0.22, level=0.42)
# A flute-like lead, rounder than LEAD, for the calm menu tune.
FLUTE = Voice([(1, 1.0, 0), (2, 0.28, 0), (3, 0.12, 0), (4, 0.04, 0)], attack=0.035, decay=0.4, sustain=0.8,
              release=0.1, vibrato_depth=0.14, vibrato_delay=0.18, level=0.5)
# A plucked string for fast arpeggios and counter lines.
PLUCK = Voice(_saw(12, damping=2.5), attack=0.002, decay=0.22, sustain=0.15, release=0.12, level=0.32)
# A round electric bass.
BASS = Voice([(1, 1.0, 0), (2, 0.55, 2), (3, 0.28, 5), (4, 0.14, 8), (5, 0.07, 12)],
             attack=0.004, decay=0.3, sustain=0.55, release=0.06, level=0.75)
# A warm pad of two detuned saws.
PAD = Voice(_saw(10, rolloff=1.4), attack=0.3, decay=1.2, sustain=0.8, release=0.6, detune_cents=7.0,
            level=0.22)


def kick(level=1.0):
    frames = seconds_to_frames(0.45)
    t = np.arange(frames) / RATE
    frequency = 48.0 + 110.0 * np.exp(-t / 0.035)
    body = np.sin(2 * np.pi * np.cumsum(frequency) / RATE) * decay(frames, 0.16, 0.001)
    click = band(noise(0.45), 1500, 6000) * decay(frames, 0.004)
    return (body + 0.25 * click) * level


def snare(level=1.0):
    frames = seconds_to_frames(0.3)
    t = np.arange(frames) / RATE
    body = np.sin(2 * np.pi * 185.0 * t) * decay(frames, 0.05)
    rattle = band(noise(0.3), 1200, 9000, 800) * decay(frames, 0.09)
    return (0.55 * body + 0.35 * rattle) * level


def hat(open_hat=False, level=1.0):
    length = 0.35 if open_hat else 0.08
    frames = seconds_to_frames(length)
    return band(noise(length), 7000, 16000, 1500) * decay(frames, 0.12 if open_hat else 0.022) * 0.28 * level


def clap(level=1.0):
    frames = seconds_to_frames(0.25)
    bursts = sum(np.roll(decay(frames, 0.006), seconds_to_frames(offset)) for offset in (0.0, 0.011, 0.022))
    tail = np.roll(decay(frames, 0.06), seconds_to_frames(0.03))
    return band(noise(0.25), 900, 4000, 500) * (bursts + 0.6 * tail) * 0.35 * level


def shaker(level=1.0):
    frames = seconds_to_frames(0.12)
    t = np.arange(frames) / RATE
    shape = np.clip(t / 0.03, 0, 1) * np.exp(-np.clip(t - 0.03, 0, None) / 0.03)
    return band(noise(0.12), 5000, 13000, 1500) * shape * 0.2 * level


def crash(level=1.0):
    frames = seconds_to_frames(1.6)
    shimmer = band(noise(1.6), 3500, 16000, 2000) + 0.4 * band(noise(1.6), 9000, 16000, 2000)
    return shimmer * decay(frames, 0.45, 0.002) * 0.22 * level


DRUMS = {"k": kick, "s": snare, "h": hat, "o": lambda level=1.0: hat(True, level), "c": clap, "x": shaker,
         "y": crash}
