"""The synthesiser's core: tones, envelopes, noise, a stereo mix bus, echo, reverb and WAV output.

Everything is a numpy array of float samples at RATE; stereo buffers have shape (frames, 2).
A Mix is a stereo bus of fixed length; with wrap=True it is a loop, and whatever sounds past
its end (a held note, an echo, a reverb tail) continues at its start, so the loop joins itself
without a seam.

    mix = Mix(seconds_to_frames(2.0))
    mix.add(tone(440.0, 0.5, PIANO), at=0, pan=-0.3)
    write_wav("a.wav", mix.master(peak_db=-3.0))
"""
import functools
import wave

import numpy as np

RATE = 44100
NYQUIST_MARGIN = 0.42 * RATE  # partials above this are left out, so nothing aliases
_random = np.random.default_rng(20261217)


def seconds_to_frames(seconds):
    return int(round(seconds * RATE))


def note_frequency(midi_note):
    return 440.0 * 2.0 ** ((midi_note - 69) / 12.0)


def envelope(frames, attack, decay, sustain, release, gate):
    """Attack-decay-sustain-release in seconds; gate is when the release starts. Length: frames."""
    t = np.arange(frames) / RATE
    level = np.where(t < attack, t / max(attack, 1e-6), 1.0)
    after_attack = np.clip(t - attack, 0.0, None)
    level = np.where(t >= attack, sustain + (1.0 - sustain) * np.exp(-after_attack / max(decay, 1e-6)), level)
    gate_level = np.interp(gate, t, level) if frames else 0.0
    released = gate_level * np.exp(-np.clip(t - gate, 0.0, None) / max(release, 1e-6))
    return np.where(t < gate, level, released)


def phase_of(frequency, frames, vibrato_rate=0.0, vibrato_depth=0.0, vibrato_delay=0.0):
    """Running phase in cycles of a tone with an optional delayed vibrato (depth in semitones)."""
    t = np.arange(frames) / RATE
    semitones = np.zeros(frames)
    if vibrato_depth:
        fade_in = np.clip((t - vibrato_delay) / 0.15, 0.0, 1.0)
        semitones += vibrato_depth * fade_in * np.sin(2 * np.pi * vibrato_rate * t)
    instantaneous = frequency * 2.0 ** (semitones / 12.0)
    return np.cumsum(instantaneous) / RATE


class Voice:
    """A recipe for an additive tone: partials as (ratio, level, extra decay per second), an envelope
    and vibrato. Higher partials given faster decay make the tone soften like a plucked string."""

    def __init__(self, partials, attack=0.005, decay=0.3, sustain=0.6, release=0.1, vibrato_rate=5.5,
                 vibrato_depth=0.0, vibrato_delay=0.2, detune_cents=0.0, level=1.0):
        self.partials = partials
        self.attack, self.decay, self.sustain, self.release = attack, decay, sustain, release
        self.vibrato_rate, self.vibrato_depth, self.vibrato_delay = vibrato_rate, vibrato_depth, vibrato_delay
        self.detune_cents = detune_cents
        self.level = level


@functools.lru_cache(maxsize=128)
def tone(frequency, seconds, voice):
    """One note of the voice, held for seconds and then released; the tail is included. Repeated
    notes (a chord struck every bar) are served from a cache, so treat the result as read-only."""
    frames = seconds_to_frames(seconds + voice.release * 5.0)
    gate = seconds
    t = np.arange(frames) / RATE
    out = np.zeros(frames)
    detunes = [0.0] if not voice.detune_cents else [-voice.detune_cents, voice.detune_cents]
    for cents in detunes:
        cycles = phase_of(frequency * 2 ** (cents / 1200.0), frames, voice.vibrato_rate, voice.vibrato_depth,
                          voice.vibrato_delay)
        for ratio, level, extra_decay in voice.partials:
            if ratio * frequency > NYQUIST_MARGIN:
                continue
            partial = level * np.sin(2 * np.pi * ratio * cycles + _random.uniform(0, 2 * np.pi) * (ratio > 1))
            if extra_decay:
                partial *= np.exp(-extra_decay * t)
            out += partial
    out *= envelope(frames, voice.attack, voice.decay, voice.sustain, voice.release, gate)
    return out * (voice.level / len(detunes))


def noise(seconds):
    return _random.standard_normal(seconds_to_frames(seconds))


def band(signal, low_hz, high_hz, slope_hz=200.0):
    """Keeps the band low_hz..high_hz of a signal (soft edges), through the spectrum."""
    spectrum = np.fft.rfft(signal)
    hz = np.fft.rfftfreq(len(signal), 1.0 / RATE)
    gain = np.clip((hz - low_hz) / slope_hz + 1.0, 0.0, 1.0) * np.clip((high_hz - hz) / slope_hz + 1.0, 0.0, 1.0)
    return np.fft.irfft(spectrum * gain, len(signal))


def decay(frames, seconds, attack=0.001):
    """An exponential fall with a short rise: the amplitude shape of a struck sound."""
    t = np.arange(frames) / RATE
    return np.clip(t / attack, 0.0, 1.0) * np.exp(-t / seconds)


def fade_edges(signal, fade_in=0.002, fade_out=0.01):
    """Short linear fades at both ends so a one-shot sound starts and stops without a click."""
    out = signal.copy()
    n_in, n_out = seconds_to_frames(fade_in), seconds_to_frames(fade_out)
    if n_in:
        out[:n_in] *= np.linspace(0.0, 1.0, n_in)[:, None] if out.ndim == 2 else np.linspace(0.0, 1.0, n_in)
    if n_out:
        ramp = np.linspace(1.0, 0.0, n_out)
        out[-n_out:] *= ramp[:, None] if out.ndim == 2 else ramp
    return out


class Mix:
    """A stereo bus of a fixed number of frames. With wrap, sound past the end continues at the start."""

    def __init__(self, frames, wrap=False):
        self.frames = frames
        self.wrap = wrap
        self.buffer = np.zeros((frames, 2))

    def add(self, mono, at, pan=0.0, gain=1.0):
        """Adds a mono sound at frame `at`, panned -1 (left) .. 1 (right) with constant power."""
        angle = (pan + 1.0) * np.pi / 4.0
        self.add_stereo(np.stack([mono * np.cos(angle), mono * np.sin(angle)], axis=1) * gain, at)

    def add_stereo(self, stereo, at):
        if self.wrap:
            position, done = at % self.frames, 0
            while done < len(stereo):
                count = min(len(stereo) - done, self.frames - position)
                self.buffer[position:position + count] += stereo[done:done + count]
                position, done = 0, done + count
            return
        end = min(self.frames, at + len(stereo))
        if end > at:
            self.buffer[at:end] += stereo[:end - at]

    def add_bus(self, other, gain=1.0):
        self.buffer += other.buffer * gain

    def echo(self, delay_frames, feedback, repeats, cross=True):
        """Echo returns of this bus (to be added elsewhere); with cross they bounce between the sides."""
        wet = Mix(self.frames, self.wrap)
        current = self.buffer
        sides = (np.array([1.0, 0.3]), np.array([0.3, 1.0]))
        for repeat in range(repeats):
            current = self._delayed(current, delay_frames) * feedback
            wet.buffer += current * sides[repeat % 2] if cross else current
        return wet

    def reverb(self, seconds, brightness_hz=5000.0, predelay=0.02):
        """Reverb return of this bus: convolution with decaying, decorrelated stereo noise."""
        length = seconds_to_frames(seconds)
        t = np.arange(length) / RATE
        shape = np.exp(-6.9 * t / seconds) * np.clip(t / 0.01, 0.0, 1.0)
        response = np.stack([band(_random.standard_normal(length), 80, brightness_hz, 1500) * shape
                             for _ in range(2)], axis=1)
        response = np.concatenate([np.zeros((seconds_to_frames(predelay), 2)), response])
        response /= np.sqrt(np.sum(response ** 2) / 2.0)
        wet = Mix(self.frames, self.wrap)
        size = self.frames if self.wrap else self.frames + len(response)
        for side in range(2):
            spectrum = np.fft.rfft(self.buffer[:, side], size) * np.fft.rfft(response[:, side], size)
            wet.buffer[:, side] = np.fft.irfft(spectrum, size)[:self.frames]
        return wet

    def _delayed(self, stereo, frames):
        if self.wrap:
            return np.roll(stereo, frames, axis=0)
        out = np.zeros_like(stereo)
        out[frames:] = stereo[:len(stereo) - frames]
        return out

    def master(self, peak_db):
        """The bus scaled so that its highest sample sits at peak_db dBFS."""
        peak = np.max(np.abs(self.buffer))
        return self.buffer * (10 ** (peak_db / 20.0) / peak if peak > 0 else 1.0)


def write_wav(path, stereo):
    """16-bit stereo WAV at RATE; samples are clipped to the 16-bit range."""
    pcm = np.clip(np.round(stereo * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as file:
        file.setnchannels(2)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(pcm.tobytes())
