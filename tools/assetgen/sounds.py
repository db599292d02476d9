#!/usr/bin/python3
"""Makes the game's sounds into assets/Sound/ as Ogg Vorbis files.

Effects are synthesized here; music is written as MIDI by this script and
rendered with FluidSynth through the FluidR3 General MIDI sound font (MIT
licence). Each loop is cut so that its end flows into the point the game
loops back to. Run: /usr/bin/python3 tools/assetgen/sounds.py
Needs python3-numpy, fluidsynth, fluid-soundfont-gm and vorbis-tools.
"""
import os
import random
import struct
import subprocess
import tempfile
import wave

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOUND = os.path.join(ROOT, "assets", "Sound")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100


def write_wav(file, samples, channels=1):
    data = np.clip(samples, -1.0, 1.0)
    pcm = (data * 32000).astype("<i2")
    with wave.open(file, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(samples, path, channels=1, quality="2"):
    """Writes assets/Sound/<path>.ogg from float samples (interleaved when stereo)."""
    out = os.path.join(SOUND, path + ".ogg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        write_wav(wav, samples, channels)
        # Fixed serial, no comments: the same input makes the same file.
        subprocess.run(["oggenc", "-Q", "-q", quality, "-s", "1", "--discard-comments", "-o", out, wav], check=True)


# --- effects ------------------------------------------------------------------------

def t_of(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def env(n, attack=0.005, release=None, curve=4.0):
    """Quick attack, exponential decay over the length."""
    t = np.arange(n) / RATE
    length = n / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = np.exp(-curve * t / length)
    e = a * d
    if release:
        tail = int(release * RATE)
        e[-tail:] *= np.linspace(1, 0, tail)
    return e


def tone(freq, seconds, shape="sine", vibrato=0.0):
    t = t_of(seconds)
    f = np.broadcast_to(freq, t.shape) if np.ndim(freq) else np.full(t.shape, float(freq))
    f = f * (1 + vibrato * np.sin(2 * np.pi * 6 * t))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    if shape == "sine":
        return np.sin(phase)
    if shape == "square":
        return np.sign(np.sin(phase)) * 0.6
    if shape == "saw":
        return 2 * ((phase / (2 * np.pi)) % 1.0) - 1
    if shape == "tri":
        return 2 * np.abs(2 * ((phase / (2 * np.pi)) % 1.0) - 1) - 1
    raise ValueError(shape)


def sweep(f0, f1, seconds, shape="sine"):
    return tone(np.geomspace(f0, f1, int(RATE * seconds)), seconds, shape)


def noise(seconds, rng):
    return rng.uniform(-1, 1, int(RATE * seconds))


def lowpass(x, cutoff):
    """One-pole low pass; cutoff may change over time."""
    c = np.broadcast_to(cutoff, x.shape) if np.ndim(cutoff) else np.full(x.shape, float(cutoff))
    a = 1 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def notes(freqs, step, length, shape="sine", decay=5.0):
    """A run of notes, each `step` seconds after the last and `length` long."""
    total = step * (len(freqs) - 1) + length
    out = np.zeros(int(RATE * total) + 1)
    for i, f in enumerate(freqs):
        n = tone(f, length, shape) * env(int(RATE * length), curve=decay)
        at = int(RATE * step * i)
        out[at:at + len(n)] += n
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def normalise(x, peak=0.8):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def midi_freq(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def effects():
    rng = np.random.default_rng(11)
    se = {}

    def hit(seconds, cutoff, body_freq, crack=0.5):
        n = noise(seconds, rng)
        n = lowpass(n, np.geomspace(cutoff, 200, len(n))) * env(len(n), curve=9)
        b = sweep(body_freq, body_freq * 0.5, seconds) * env(int(RATE * seconds), curve=7)
        return mix(n * crack, b)

    se["Se/swing32"] = lowpass(noise(0.25, rng), np.geomspace(800, 5000, int(RATE * 0.25))) * np.sin(np.linspace(0, np.pi, int(RATE * 0.25))) ** 2
    se["Se/push15_b"] = hit(0.22, 3000, 180)
    se["Se/hit_s06"] = mix(hit(0.35, 7000, 220, 0.9), notes([midi_freq(96)], 0.1, 0.35, "tri", 8) * 0.3)
    se["Se/hit_s04"] = mix(hit(0.3, 4000, 140, 0.8), sweep(900, 300, 0.3, "square") * env(int(RATE * 0.3), curve=8) * 0.2)
    se["Se/freeze05"] = mix(*[notes([midi_freq(m)], 0.1, 0.6, "sine", 4) * 0.3 for m in (88, 93, 100)],
                            highpass(noise(0.6, rng), 4000) * env(int(RATE * 0.6), curve=6) * 0.3)
    pad = tone(np.linspace(220, 440, int(RATE * 0.9)), 0.9, "saw")
    se["Se/aura2"] = lowpass(pad, 1500) * np.sin(np.linspace(0, np.pi, len(pad))) * 0.7
    se["Se/power33"] = mix(sweep(200, 1600, 0.7, "tri") * np.sin(np.linspace(0, np.pi, int(RATE * 0.7))) * 0.5,
                           lowpass(noise(0.7, rng), np.geomspace(300, 6000, int(RATE * 0.7))) * np.sin(np.linspace(0, np.pi, int(RATE * 0.7))) * 0.4)
    se["Se/cursor12"] = notes([midi_freq(m) for m in (76, 83, 88)], 0.06, 0.25, "tri")
    se["Se/power36"] = notes([midi_freq(m) for m in (60, 67, 72, 79, 84)], 0.07, 0.4, "square", 6) * 0.6
    fire = lowpass(noise(0.6, rng), np.geomspace(5000, 400, int(RATE * 0.6))) * env(int(RATE * 0.6), 0.02, curve=4)
    se["Se/fire01"] = mix(fire, sweep(300, 80, 0.6) * env(int(RATE * 0.6), curve=5) * 0.6)
    se["Se/fire00"] = mix(lowpass(noise(0.45, rng), 2500) * env(int(RATE * 0.45), curve=6), hit(0.3, 2000, 110))
    se["Se/power03"] = notes([midi_freq(m) for m in (67, 71, 74, 79)], 0.08, 0.35, "tri")
    se["Se/pyoro08"] = sweep(900, 200, 0.5, "square") * env(int(RATE * 0.5), curve=3) * 0.5
    se["Se/eco03"] = mix(sweep(500, 1200, 0.25, "sine") * env(int(RATE * 0.25), curve=4),
                         lowpass(noise(0.25, rng), 3000) * env(int(RATE * 0.25), curve=6) * 0.3)
    metal = sum(tone(f, 0.5, "square") for f in (523, 741, 1047)) / 3
    se["Se/mecha22_s"] = mix(metal * env(int(RATE * 0.5), curve=6) * 0.6, hit(0.15, 6000, 400))
    se["Se/pyoro56_b"] = notes([midi_freq(m) for m in (72, 76, 79, 84, 88)], 0.06, 0.4, "sine", 4)
    se["Se/push64_b"] = notes([midi_freq(84)], 0.05, 0.08, "tri", 12)
    se["Se/push64_a"] = notes([midi_freq(84), midi_freq(91)], 0.05, 0.12, "tri", 10)
    se["Se/push64_c"] = notes([midi_freq(79), midi_freq(72)], 0.05, 0.12, "tri", 10)
    se["Se/jingle_strong"] = notes([midi_freq(m) for m in (72, 76, 79, 84, 79, 84, 88)], 0.09, 0.6, "square", 4) * 0.5
    se["Se/pi02"] = notes([midi_freq(88)], 0.05, 0.07, "sine", 10)
    click = hit(0.05, 9000, 2000, 1.0)
    se["Se/kachi05"] = mix(click, np.concatenate([np.zeros(int(RATE * 0.06)), click * 0.7]))
    se["Se/kachi04"] = mix(click * 0.7, np.concatenate([np.zeros(int(RATE * 0.06)), click]))
    fanfare = [(72, 0.0), (72, 0.12), (72, 0.24), (76, 0.36), (79, 0.6), (84, 0.9)]
    clear = np.zeros(int(RATE * 2.2))
    for m, at in fanfare:
        n = mix(tone(midi_freq(m), 1.2, "square") * 0.5, tone(midi_freq(m - 12), 1.2, "tri") * 0.5) * env(int(RATE * 1.2), curve=3)
        s = int(at * RATE)
        clear[s:s + len(n)] += n
    se["Se/jingle_clear"] = clear
    se["Se/n12"] = notes([midi_freq(m) for m in (67, 63, 60, 55)], 0.3, 0.9, "tri", 3)
    se["Se/power37"] = mix(notes([midi_freq(m) for m in (60, 64, 67, 72, 76, 79, 84)], 0.07, 0.6, "sine", 3),
                           sweep(300, 2000, 1.0, "tri") * np.sin(np.linspace(0, np.pi, int(RATE * 1.0))) * 0.3)
    coin = notes([midi_freq(95), midi_freq(100)], 0.07, 0.35, "square", 6) * 0.5
    se["Se/coin05"] = coin
    se["Se/coin06"] = mix(coin, np.concatenate([np.zeros(int(RATE * 0.12)), coin * 0.7]))
    se["se/cursor09"] = notes([midi_freq(m) for m in (79, 84, 91)], 0.05, 0.3, "tri", 5)
    se["Se/pi77"] = notes([midi_freq(81), midi_freq(86)], 0.06, 0.15, "sine", 8)
    se["Se/arrow01"] = mix(highpass(noise(0.3, rng), 2000) * np.sin(np.linspace(0, np.pi, int(RATE * 0.3))) * 0.6,
                           sweep(1500, 600, 0.3, "sine") * env(int(RATE * 0.3), curve=5) * 0.3)
    se["Se/fm000"] = notes([midi_freq(m) for m in (60, 67, 72, 76, 79, 84)], 0.08, 0.7, "square", 3) * 0.5
    se["Se/cutin1"] = mix(lowpass(noise(0.6, rng), np.geomspace(500, 8000, int(RATE * 0.6))) * np.sin(np.linspace(0, np.pi, int(RATE * 0.6))),
                          sweep(200, 900, 0.6, "saw") * np.sin(np.linspace(0, np.pi, int(RATE * 0.6))) * 0.2)
    se["Se/cursor02"] = notes([midi_freq(m) for m in (72, 79, 84, 91)], 0.08, 0.5, "tri", 4)
    se["Se/cursor01"] = notes([midi_freq(m) for m in (76, 72)], 0.06, 0.2, "tri", 6)
    for path, samples in se.items():
        # A few milliseconds of fade at both ends: no click on start or stop.
        fade = int(RATE * 0.004)
        samples = normalise(samples.astype(np.float64), 0.7)
        samples[:fade] *= np.linspace(0, 1, fade)
        samples[-fade:] *= np.linspace(1, 0, fade)
        encode(samples, path, 1, "2")


# --- music ----------------------------------------------------------------------------

def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Song:
    """Notes in beats on channels; written as a one-track MIDI file."""
    PPQ = 480

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []  # (tick, order, bytes)
        self.programs = {}

    def program(self, channel, number):
        self.events.append((0, 0, bytes([0xC0 | channel, number])))
        self.events.append((0, 0, bytes([0xB0 | channel, 91, 50])))  # reverb

    def note(self, channel, pitch, beat, length, velocity=90):
        on = int(beat * self.PPQ)
        off = int((beat + length) * self.PPQ) - 1
        self.events.append((on, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((off, 1, bytes([0x80 | channel, pitch, 0])))

    def write(self, file):
        track = bytearray()
        tempo = int(60_000_000 / self.bpm)
        track += vlq(0) + bytes([0xFF, 0x51, 0x03]) + tempo.to_bytes(3, "big")
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            track += vlq(tick - last) + data
            last = tick
        track += vlq(0) + bytes([0xFF, 0x2F, 0x00])
        with open(file, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, self.PPQ))
            f.write(b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]


def chord_tones(root, scale, degree):
    return [root + scale[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]


def compose(song, root, scale, progression, bars, start_bar, rng, style):
    """Fills `bars` bars from `start_bar` on: pad chords, bass, a melody and, for battles, drums."""
    melody_bank = {}
    for bar in range(bars):
        degree = progression[bar % len(progression)]
        beat0 = (start_bar + bar) * 4
        tones = chord_tones(root, scale, degree)
        for p in tones:
            song.note(1, p, beat0, 4, 55 if style != "battle" else 50)
        bass = tones[0] - 24
        if style == "battle":
            for e in range(8):
                song.note(2, bass + (12 if e % 4 == 3 else 0), beat0 + e * 0.5, 0.45, 95)
        elif style == "march":
            for e in range(4):
                song.note(2, bass if e % 2 == 0 else bass + 7, beat0 + e, 0.9, 85)
        else:
            song.note(2, bass, beat0, 2, 80)
            song.note(2, bass + 7, beat0 + 2, 2, 70)
        # The melody repeats every four bars with small changes, so it reads as a tune.
        phrase = bar % len(progression)
        if phrase not in melody_bank:
            rhythm = rng.choice([[1, 1, 1, 1], [1.5, 0.5, 1, 1], [0.5, 0.5, 1, 2], [2, 1, 1], [1, 0.5, 0.5, 2]])
            pitches = []
            at = 0.0
            for length in rhythm:
                choice = rng.choice(tones + [tones[0] + 12, root + scale[(degree + 1) % 7]])
                pitches.append((at, length, choice + 12))
                at += length
            melody_bank[phrase] = pitches
        if style != "calm" or bar % 2 == 0 or rng.random() < 0.5:
            for at, length, pitch in melody_bank[phrase]:
                song.note(0, pitch, beat0 + at, length * 0.95, 92)
        if style in ("battle", "march"):
            for e in range(4):
                song.note(9, 36 if e % 2 == 0 else 38, beat0 + e, 0.5, 100)
            for e in range(8):
                song.note(9, 42, beat0 + e * 0.5, 0.25, 60)


MUSIC = {
    # name: (bpm, root, scale, progression, intro bars, body bars, programs, style, seed, loops)
    "Title": (90, 60, MAJOR, [0, 5, 3, 4], 0, 16, (46, 48, 32), "calm", 1, True),
    "Home1": (93.2242, 62, MAJOR, [0, 3, 4, 0], 16, 8, (73, 48, 32), "calm", 2, True),
    "Home2": (93.2242, 65, MAJOR, [0, 5, 1, 4], 16, 8, (71, 48, 33), "calm", 3, True),
    "Home3": (93.2242, 67, MAJOR, [0, 3, 5, 4], 16, 8, (68, 49, 33), "calm", 4, True),
    "Battle1": (160.6695, 57, MINOR, [0, 5, 6, 4], 8, 24, (81, 50, 38), "battle", 5, True),
    "Battle2": (115.6627, 55, MINOR, [0, 3, 4, 0], 12, 16, (30, 48, 34), "battle", 6, True),
    "Battle3": (134.5150, 52, MINOR, [0, 6, 5, 4], 16, 16, (29, 49, 38), "battle", 7, True),
    "Result": (84.9708, 60, MAJOR, [0, 4, 5, 3], 4, 8, (11, 48, 32), "calm", 8, True),
    "Adventure1": (96, 62, MAJOR, [0, 4, 5, 3], 1, 16, (75, 48, 32), "march", 9, True),
    "Adventure2": (120, 57, MINOR, [0, 5, 3, 4], 0.5, 20, (72, 49, 33), "march", 10, True),
    "Epilouge": (80, 60, MAJOR, [0, 5, 3, 4, 0, 3, 4, 0], 0, 14, (0, 48, 32), "calm", 11, False),
}


def render(name, spec):
    bpm, root, scale, progression, intro, body, programs, style, seed, loops = spec
    rng = random.Random(seed)
    song = Song(bpm)
    for channel, number in enumerate(programs):
        song.program(channel, number)
    bar_seconds = 4 * 60 / bpm
    # An intro of whole bars (a half-bar pickup when it is shorter), then the body;
    # the body is written once more so the cut end flows into the loop point.
    intro_bars = int(np.ceil(intro))
    if intro_bars:
        compose(song, root, scale, progression, intro_bars, 0, rng, "calm" if style != "battle" else style)
    shift = intro - intro_bars
    body_song_start = intro_bars
    for repeat in range(2 if loops else 1):
        compose(song, root, scale, progression, body, body_song_start + repeat * body, random.Random(seed * 7), style)
    if not loops:
        end = (body_song_start + body) * 4
        for p in chord_tones(root, scale, 0):
            song.note(1, p, end, 8, 60)
            song.note(0, p + 12, end, 6, 70)
    with tempfile.TemporaryDirectory() as tmp:
        mid = os.path.join(tmp, "song.mid")
        wav = os.path.join(tmp, "song.wav")
        song.write(mid)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-F", wav, SOUNDFONT, mid],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with wave.open(wav) as w:
            channels = w.getnchannels()
            data = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768
    frames = data.reshape(-1, channels)
    # A pickup shorter than a bar: drop the bar's first part.
    skip = int(round(-shift * bar_seconds * RATE)) if shift < 0 else 0
    frames = frames[skip:]
    if loops:
        length = int(round((intro + body) * bar_seconds * RATE))
    else:
        length = min(len(frames), int(round((intro + body + 2) * bar_seconds * RATE)))
        tail = int(RATE * 1.5)
        frames = frames[:length].copy()
        frames[-tail:] *= np.linspace(1, 0, tail)[:, None]
    frames = frames[:length]
    frames = frames / max(1e-6, np.max(np.abs(frames))) * 0.7
    encode(frames.reshape(-1), "Bgm/" + name, channels, "0")
    return len(frames) / RATE, intro * bar_seconds


def main():
    effects()
    for name, spec in MUSIC.items():
        seconds, loop_at = render(name, spec)
        print("%-10s %5.1f s, loops back to %.3f s" % (name, seconds, loop_at))


if __name__ == "__main__":
    main()
