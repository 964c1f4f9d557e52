"""Synthesises the 25 sound effects and composes the two music loops.

Effects are mono 16-bit WAV at 44.1 kHz, levelled to one gated loudness so none jumps out;
music is rendered in stereo as an exact loop (note tails wrap to the start) and encoded with lame.
"""

import math
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
TARGET_DB = -18.0  # gated loudness of every effect, dBFS
PEAK = 0.89  # about -1 dBFS


def t_axis(dur):
    return np.arange(int(dur * RATE), dtype=np.float64) / RATE


def env(dur, attack=0.005, decay=None, release=0.02):
    """Attack, then exponential decay (time constant `decay`) or a flat hold, then release."""
    t = t_axis(dur)
    e = np.minimum(1.0, t / max(attack, 1e-4))
    if decay:
        e *= np.exp(-np.maximum(0.0, t - attack) / decay)
    e *= np.clip((dur - t) / max(release, 1e-4), 0.0, 1.0)
    return e


def sine(freq, dur, phase=0.0):
    t = t_axis(dur)
    if callable(freq):
        return np.sin(2 * np.pi * np.cumsum(freq(t)) / RATE + phase)
    return np.sin(2 * np.pi * freq * t + phase)


def sweep(f0, f1, dur, curve="exp"):
    def f(t):
        x = t / dur
        return f0 * (f1 / f0) ** x if curve == "exp" else f0 + (f1 - f0) * x
    return sine(f, dur)


def bell(freq, dur, decay=0.25, bright=1.0):
    out = np.zeros(int(dur * RATE))
    for ratio, amp, dk in ((1.0, 1.0, 1.0), (2.0, 0.35 * bright, 0.6), (2.76, 0.25 * bright, 0.45),
                           (5.4, 0.12 * bright, 0.25)):
        out += amp * sine(freq * ratio, dur) * env(dur, 0.002, decay * dk, 0.01)
    return out


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, int(dur * RATE))


def lowpass(x, cutoff):
    """One-pole low-pass; `cutoff` may be an array (a moving filter)."""
    c = np.broadcast_to(np.asarray(cutoff, np.float64), x.shape)
    a = 1.0 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def place(buf, x, at):
    i = int(at * RATE)
    n = min(len(x), len(buf) - i)
    if n > 0:
        buf[i:i + n] += x[:n]


def seq(parts, dur):
    buf = np.zeros(int(dur * RATE))
    for at, x in parts:
        place(buf, x, at)
    return buf


def layer(*parts):
    """Sums sounds of different lengths, aligned at their starts."""
    out = np.zeros(max(len(p) for p in parts))
    for p in parts:
        out[:len(p)] += p
    return out


def note_hz(n):
    """MIDI note number to Hz."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


# ---------------------------------------------------------------- effects

def fx_menu_tap():
    d = 0.09
    return sine(lambda t: 1800 - 900 * t / d, d) * env(d, 0.001, 0.018, 0.01) * 0.8 + \
        sine(220, d) * env(d, 0.001, 0.02, 0.01) * 0.4


def fx_check(up):
    d = 0.11
    f0, f1 = (900, 1700) if up else (1500, 800)
    return sweep(f0, f1, d) * env(d, 0.001, 0.035, 0.02) + \
        lowpass(noise(d, 3 if up else 4), 4000) * env(d, 0.0005, 0.006, 0.01) * 0.6


def fx_chime(notes, step, tail=0.5, decay=0.3):
    d = step * len(notes) + tail
    return seq([(i * step, bell(note_hz(n), tail + 0.1, decay)) for i, n in enumerate(notes)], d)


def fx_buzz():
    d = 0.42
    t = t_axis(d)
    sq = np.sign(np.sin(2 * np.pi * (110 + 3 * np.sin(2 * np.pi * 18 * t)) * t))
    gate = (np.mod(t, 0.21) < 0.16).astype(float)
    return lowpass(sq * gate, 2200) * env(d, 0.004, None, 0.03) * 0.7


def fx_swoosh(d=0.24, f0=600, f1=4500, seed=5):
    n = noise(d, seed)
    cut = f0 * (f1 / f0) ** (t_axis(d) / d)
    s = lowpass(n, cut) - lowpass(n, cut * 0.35)
    shape = np.sin(np.pi * t_axis(d) / d) ** 2
    return s * shape * 2.5


def fx_pop(f0=700, f1=180, d=0.1, seed=7):
    return sweep(f0, f1, d) * env(d, 0.001, 0.03, 0.01) + \
        highpass(noise(d, seed), 1500) * env(d, 0.0005, 0.008, 0.01) * 0.5


def fx_group_destroy():
    return seq([(i * 0.055, fx_pop(800 - 90 * i, 200, 0.12, 10 + i)) for i in range(5)], 0.45)


def fx_line_sweep(up):
    d = 0.5
    f0, f1 = (250, 2600) if up else (2600, 250)
    tone = sweep(f0, f1, d)
    saw = sum(np.sin(2 * np.pi * k * np.cumsum(f0 * (f1 / f0) ** (t_axis(d) / d)) / RATE) / k for k in range(1, 6))
    body = (0.6 * tone + 0.25 * lowpass(saw, 3500)) * env(d, 0.01, 0.22, 0.05)
    return layer(body, fx_swoosh(d, 400 if up else 5000, 5000 if up else 400, 11 if up else 12) * 0.5)


def fx_rainbow():
    notes = [72, 76, 79, 83, 84, 88, 91, 96]
    d = 0.9
    shimmer = seq([(i * 0.06, bell(note_hz(n), 0.5, 0.18, 1.3)) for i, n in enumerate(notes)], d)
    return layer(shimmer, fx_swoosh(d, 2000, 8000, 13) * 0.25)


def fx_boom():
    d = 1.3
    f = lambda t: 38 + 70 * np.exp(-t / 0.12)
    thump = sine(f, d) * env(d, 0.003, 0.45, 0.1)
    # Four one-pole passes give a steep enough slope that the rumble stays a rumble, not a hiss.
    rumble = noise(d, 21)
    for _ in range(4):
        rumble = lowpass(rumble, 260)
    rumble = rumble / np.abs(rumble).max() * env(d, 0.01, 0.6, 0.1) * 0.8
    crack = lowpass(lowpass(noise(d, 22), 1500), 1500) * env(d, 0.001, 0.05, 0.05) * 0.8
    return thump + rumble + crack


def fx_coins(n=6, seed=31, spacing=0.07):
    rng = np.random.default_rng(seed)
    parts = []
    for i in range(n):
        f = rng.uniform(2200, 3400)
        d = 0.25
        ping = (sine(f, d) + 0.5 * sine(f * 1.51, d) + 0.3 * sine(f * 2.23, d)) * env(d, 0.001, 0.06, 0.02)
        parts.append((i * spacing + rng.uniform(0, 0.02), ping * 0.5))
    return seq(parts, n * spacing + 0.3)


def fx_gift():
    return layer(fx_swoosh(0.35, 300, 3000, 41) * 0.6, seq([(0.12, fx_chime([79, 84, 88, 91], 0.07, 0.45, 0.22))], 0.9))


EFFECTS = {
    "menu_select_sound.wav": fx_menu_tap,
    "currency_buy_sound.wav": lambda: layer(fx_coins(4, 32), seq([(0.1, fx_chime([83, 88], 0.09, 0.4))], 0.7)),
    "regular_buy_sound.wav": lambda: fx_chime([72, 79], 0.1, 0.5),
    "recurring_buy_sound.wav": lambda: fx_chime([76, 79, 84], 0.07, 0.4),
    "insufficient_currency_sound.wav": fx_buzz,
    "checkbox_check_sound.wav": lambda: fx_check(True),
    "checkbox_uncheck_sound.wav": lambda: fx_check(False),
    "gift_open_sound.wav": fx_gift,
    "swap_sound.wav": fx_swoosh,
    "row_found_sound.wav": lambda: fx_chime([81, 88], 0.04, 0.3, 0.12),
    "col_found_sound.wav": lambda: fx_chime([76, 83], 0.04, 0.3, 0.12),
    "block_destroy_sound.wav": fx_pop,
    "group_destroy_sound.wav": fx_group_destroy,
    "row_destroy_sound.wav": lambda: fx_line_sweep(True),
    "col_destroy_sound.wav": lambda: fx_line_sweep(False),
    "clr_destroy_sound.wav": fx_rainbow,
    "clr_destroy_select_sound.wav": lambda: fx_chime([79, 86], 0.08, 0.35, 0.15),
    "clr_destroy_cancel_sound.wav": lambda: fx_chime([86, 79], 0.08, 0.35, 0.15),
    "all_destroy_sound.wav": fx_boom,
    "bonus_sound.wav": lambda: layer(fx_coins(3, 35, 0.05), fx_chime([88, 91, 96], 0.05, 0.35, 0.15)),
    "add_coins_sound.wav": fx_coins,
    "game_over_sound.wav": lambda: fx_chime([72, 67, 63, 60], 0.18, 0.9, 0.45),
    "game_win_sound.wav": lambda: fx_chime([60, 64, 67, 72, 76, 79, 84], 0.09, 0.9, 0.4),
    "reward_sound.wav": lambda: fx_chime([67, 71, 74, 79, 83], 0.06, 0.6, 0.3),
    "achievement_unlocked_sound.wav": lambda: fx_chime([72, 76, 79, 84, 88], 0.09, 0.8, 0.35),
}


def gated_loudness_db(x):
    """Mean power of the 50 ms windows within 20 dB of the loudest one, in dBFS."""
    win = int(0.05 * RATE)
    n = max(1, len(x) // win)
    frames = x[:n * win].reshape(n, win) if len(x) >= win else x.reshape(1, -1)
    p = (frames ** 2).mean(axis=1) + 1e-12
    keep = p[p >= p.max() * 0.01]
    return 10 * math.log10(keep.mean())


def level(x):
    x = x - x.mean()
    for _ in range(4):
        x = x * 10 ** ((TARGET_DB - gated_loudness_db(x)) / 20.0)
        if np.abs(x).max() <= PEAK:
            break
        # Soft-limit the transients instead of turning the whole effect down.
        x = PEAK * np.tanh(x / PEAK)
    x = np.clip(x, -0.98, 0.98)
    fade = min(len(x), int(0.004 * RATE))
    x[-fade:] *= np.linspace(1.0, 0.0, fade)
    return x


def write_wav(path, x, channels=1):
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def write_effects(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    report = {}
    for name, fn in EFFECTS.items():
        x = level(np.asarray(fn(), np.float64))
        write_wav(os.path.join(out_dir, name), x)
        report[name] = (len(x) / RATE, gated_loudness_db(x))
    return report


# ---------------------------------------------------------------- music

def kick(d=0.35):
    return sine(lambda t: 45 + 110 * np.exp(-t / 0.03), d) * env(d, 0.001, 0.12, 0.02)


def hat(seed, d=0.06):
    return highpass(noise(d, seed), 7000) * env(d, 0.0005, 0.015, 0.01) * 0.5


def snare(seed, d=0.2):
    return (lowpass(noise(d, seed), 6000) * env(d, 0.001, 0.06, 0.02) * 0.7 +
            sine(190, d) * env(d, 0.001, 0.05, 0.02) * 0.4)


def pad(notes, d):
    out = np.zeros(int(d * RATE))
    for n in notes:
        f = note_hz(n)
        for det in (-0.12, 0.12):
            ff = f * 2 ** (det / 12.0)
            out += sum(np.sin(2 * np.pi * k * ff * t_axis(d)) / k ** 1.6 for k in range(1, 5))
    return out * env(d, 0.35, None, 0.4) / (2 * len(notes))


def pluck(n, d=0.4, bright=0.6):
    f = note_hz(n)
    tri = sum(((-1) ** k) * np.sin(2 * np.pi * (2 * k + 1) * f * t_axis(d)) / (2 * k + 1) ** 2 for k in range(4))
    return (0.6 * tri + bright * 0.4 * np.sin(2 * np.pi * 2 * f * t_axis(d))) * env(d, 0.002, 0.12, 0.05)


def bass_note(n, d):
    f = note_hz(n)
    x = np.sin(2 * np.pi * f * t_axis(d)) + 0.35 * np.sin(2 * np.pi * 2 * f * t_axis(d))
    return x * env(d, 0.005, 0.5, 0.05)


def compose(bpm, chords, arp_pattern, bass_pattern, drums, bars_per_chord, repeats, seed):
    """Renders `repeats` passes of the chord cycle; returns a stereo loop of exact length."""
    beat = 60.0 / bpm
    bar = 4 * beat
    total_bars = len(chords) * bars_per_chord * repeats
    length = int(round(total_bars * bar * RATE))
    tail = int(2.0 * RATE)
    L = np.zeros(length + tail)
    R = np.zeros(length + tail)

    def add(x, at, pan=0.0, gain=1.0):
        i = int(round(at * RATE))
        n = min(len(x), len(L) - i)
        L[i:i + n] += x[:n] * gain * (1 - pan) / 2 * 2 ** 0.5
        R[i:i + n] += x[:n] * gain * (1 + pan) / 2 * 2 ** 0.5

    rng = np.random.default_rng(seed)
    for b in range(total_bars):
        chord = chords[(b // bars_per_chord) % len(chords)]
        t0 = b * bar
        if b % bars_per_chord == 0:
            add(pad([n + 12 for n in chord], bar * bars_per_chord + 0.3), t0, 0.0, 0.22)
        for i, step in enumerate(arp_pattern):
            if step is None:
                continue
            n = chord[step % len(chord)] + 24 + 12 * (step // len(chord))
            add(pluck(n), t0 + i * beat / 2, -0.35 if i % 2 else 0.35, 0.16)
        for i, step in enumerate(bass_pattern):
            if step is None:
                continue
            add(bass_note(chord[0] - 12 + step, beat * 0.9), t0 + i * beat / 2, 0.0, 0.3)
        if drums:
            section = (b // (len(chords) * bars_per_chord)) % repeats
            for k in range(4):
                if k in (0, 2) or (section > 0 and k == 3 and b % 2):
                    add(kick(), t0 + k * beat, 0.0, 0.45)
                if k in (1, 3):
                    add(snare(int(rng.integers(1 << 30))), t0 + k * beat, 0.1, 0.22)
            for k in range(8):
                add(hat(int(rng.integers(1 << 30))), t0 + k * beat / 2, 0.4, 0.18 if k % 2 else 0.1)
    # Tails past the end wrap to the start, so the last bar flows into the first without a seam.
    L[:tail] += L[length:length + tail]
    R[:tail] += R[length:length + tail]
    st = np.stack([L[:length], R[:length]], axis=1)
    st *= 0.85 / np.abs(st).max()
    return st


def main_theme():
    # C - G - Am - F, a light and friendly menu loop.
    chords = [[48, 52, 55], [43, 47, 50], [45, 48, 52], [41, 45, 48]]
    arp = [0, 1, 2, 3, 2, 1, 0, 4]
    bass = [0, None, None, 0, None, 7, None, None]
    return compose(112, chords, arp, bass, drums=True, bars_per_chord=2, repeats=2, seed=101)


def level_theme():
    # Am - F - C - G, quicker, with a driving bass for play.
    chords = [[45, 48, 52], [41, 45, 48], [48, 52, 55], [43, 47, 50]]
    arp = [0, 2, 1, 3, 0, 2, 4, 2]
    bass = [0, None, 0, 12, 0, None, 7, 12]
    return compose(128, chords, arp, bass, drums=True, bars_per_chord=2, repeats=3, seed=202)


def write_music(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    report = {}
    for name, fn in (("main_music.mp3", main_theme), ("level_music.mp3", level_theme)):
        st = fn()
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "loop.wav")
            write_wav(wav, st.reshape(-1), channels=2)
            subprocess.run(["lame", "--quiet", "--cbr", "-b", "128", "-q", "2", "--noreplaygain",
                            "--tt", name[:-4].replace("_", " "), "--ta", "Tumbrix", wav,
                            os.path.join(out_dir, name)], check=True)
        report[name] = len(st) / RATE
    return report
