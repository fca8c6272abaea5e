#!/usr/bin/env python3
"""Reference responses of the response graph's filters, written from the filter definitions with
scipy, apart from the program, so that the tests can hold the program's curves against them.

  filter_response_reference.py check FILE   FILE holds {"cases": [...]}; each case names a graph
                                            kind, its band values, the frequencies of its points
                                            and the program's magnitude (dB) and phase (rad)
                                            curves. Prints "OK" or one line per case that
                                            disagrees (at most 40), and exits 1 then.

Kinds 0, 1, 2, 7: analog peaking and shelf prototypes, Q = 2^(BW/2) / (2^BW - 1), bilinear
transformed with pre-warping at the band frequency at 48 kHz; 0.01 dB, 0.002 rad.
Kind 3: the first-order all-pass at f / tan(angle / 2); flat within 1e-9 dB, phase within 1e-4 rad.
Kind 4: flat within 1e-9 dB; the phase of the second-order all-pass of radius R.
Kinds 5, 6: Butterworth, two cascaded Butterworths (Linkwitz-Riley), Bessel with phase
normalisation, at 96 kHz; 0.01 dB, 0.001 rad where the reference is above -60 dB.
Kind 8: a Kaiser-windowed firwin (beta 12.265, unscaled) at the integer frequencies; 0.01 dB, 1e-4
rad where the reference is above -40 dB. Kind 9: the loaded big-endian coefficients; 0.01 dB.
Phases are compared modulo 2 pi; the program gives the negated argument for kinds 0 to 7 and the
argument itself for the FIR kinds.
Needs Debian's python3-scipy.
"""

import json
import math
import struct
import sys

import numpy as np
from scipy import signal

FS48 = 48000.0
FS96 = 96000.0
W48 = 0.0001309      # radians per sample per hertz at which the program evaluates 48 kHz sections
W96 = 6.545e-05      # the same for the 96 kHz crossovers
FLOAT_TWO_PI = 6.2831854820251465
ISO = [20, 25, 31.5, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000, 1250,
       1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000]
TAPS = [0, 127, 255, 383, 511, 639, 767, 1023, 2047, 3071, 4095, 4095, 4095]
MINIMA = {127: (1200, 607), 255: (400, 209), 383: (335, 180), 511: (250, 139), 639: (180, 102),
          767: (155, 91), 1023: (110, 68), 2047: (68, 50), 3071: (38, 33), 4095: (26, 26)}


def limit(value, low, high):
    return min(max(value, low), high)


def q_of(bandwidth):
    return 2.0 ** (bandwidth / 2.0) / (2.0 ** bandwidth - 1.0)


def digital(b_s, a_s, f):
    """An analog prototype in s normalised to the band frequency, pre-warped at f, at 48 kHz."""
    omega = 2.0 * FS48 * math.tan(math.pi * f / FS48)
    order = len(a_s) - 1
    b = [c / omega ** (order - i) for i, c in enumerate(b_s)]
    a = [c / omega ** (order - i) for i, c in enumerate(a_s)]
    return signal.bilinear(b, a, fs=FS48)


def peaking(gain, f, q):
    v = 10.0 ** (gain / 20.0)
    if v >= 1.0:
        return digital([1.0, v / q, 1.0], [1.0, 1.0 / q, 1.0], f)
    return digital([1.0, 1.0 / q, 1.0], [1.0, 1.0 / (v * q), 1.0], f)


def shelf(high, gain, f, q):
    a = 10.0 ** (gain / 40.0)
    s = math.sqrt(a) / q
    if high:
        return digital([a * a, a * s, a], [1.0, s, a], f)
    return digital([a, a * s, a * a], [a, s, 1.0], f)


def response_of(sections, w):
    h = np.ones(len(w), dtype=complex)
    for b, a in sections:
        h *= signal.freqz(b, a, worN=w)[1]
    return h


def equaliser_sections(kind, bands, count):
    sections = []
    if kind == 7:
        layout = {10: (lambda b: 3 * b + 2, 1.0), 15: (lambda b: 2 * b + 1, 0.66), 31: (lambda b: b, 0.33)}
        centre, bandwidth = layout.get(count, (lambda b: 0, 0.33))
    for index in range(count):
        band = bands[index]
        if band["bypass"] == 1:
            continue
        if kind == 7:
            f, bw = ISO[centre(index)], bandwidth
        else:
            f = limit(band["frequency"], 20.0, 20000.0)
            bw = limit(band["bandwidth"], 0.009999999776482582, 4.0)
        q = q_of(bw)
        if kind in (0, 7):
            sections.append(peaking(band["gain"], f, q))
        else:
            sections.append(shelf(kind == 1, band["gain"], f, q))
    return sections


def crossover_sos(kind, band):
    n, family, f = band["slope"], band["family"], limit(band["frequency"], 20.0, 20000.0)
    btype = "highpass" if kind == 5 else "lowpass"
    if family == 1:
        return signal.butter(n + 1, f, btype, fs=FS96, output="sos")
    if family == 2:
        one = signal.butter((n >> 1) + 1, f, btype, fs=FS96, output="sos")
        return np.vstack([one, one])
    return signal.bessel(n + 1, f, btype, norm="phase", fs=FS96, output="sos")


def fir_taps(case):
    band = case["bands"][0]
    index = limit(case["bandCount"], 1, 10)
    if case["kind"] == 9:
        data = bytes.fromhex(case["coefficients"])
        count = TAPS[index] + 1
        values = [struct.unpack(">f", data[4 * i:4 * i + 4])[0] for i in range(min(len(data) // 4, count))]
        values = [v if math.isfinite(v) else 0.0 for v in values]
        return np.array(values + [0.0] * (count - len(values)))
    length = TAPS[index]
    low1, low2 = MINIMA[length]
    f1 = max(float(np.float32(band["cutoff1"])), low1)
    f2 = max(float(np.float32(band["cutoff2"])), low2)
    window = ("kaiser", 12.265)
    high, low = band["highPassOn"] != 0, band["lowPassOn"] != 0
    if high and low and f2 <= f1:
        return np.zeros(length)
    if high and low:
        return signal.firwin(length, [f1, f2], window=window, pass_zero=False, scale=False, fs=FS48)
    if high:
        return signal.firwin(length, f1, window=window, pass_zero=False, scale=False, fs=FS48)
    if low:
        return signal.firwin(length, f2, window=window, pass_zero=True, scale=False, fs=FS48)
    return np.array([1.0])


def phase_error(ours, reference):
    return np.abs((np.asarray(ours) - reference + math.pi) % (2.0 * math.pi) - math.pi)


def check(case):
    kind = case["kind"]
    freqs = np.array(case["frequencies"])
    mag = np.array(case["magnitude"])
    phase = np.array(case["phase"])
    bands = case["bands"]
    floor, db_tol, rad_tol = None, 0.01, 0.002
    if kind in (0, 1, 2, 7):
        limits = {0: (1, 8), 1: (1, 1), 2: (1, 1), 7: (10, 31)}[kind]
        count = limit(case["bandCount"], *limits)
        h = response_of(equaliser_sections(kind, bands, count), freqs * W48)
        reference_phase = -np.angle(h)
    elif kind == 3:
        band = bands[0]
        theta = limit(band["angle"], 0.1, 179.9)
        fc = limit(band["frequency"], 20.0, 20000.0) / math.tan(math.radians(theta) / 2.0)
        fc = limit(fc, 20.0, 20000.0)
        t = math.tan(math.pi * fc / FS48)
        c = (t - 1.0) / (t + 1.0)
        h = response_of([([c, 1.0], [1.0, c])], freqs * W48)
        reference_phase, db_tol, rad_tol = -np.angle(h), 1e-9, 1e-4
    elif kind == 4:
        band = bands[0]
        f = limit(band["frequency"], 20.0, 20000.0)
        q = q_of(limit(band["bandwidth"], 0.009999999776482582, 4.0))
        r = f / 19200.0 + 0.001
        radius = min(0.999999, max(1.0 - r, (1.0 - r) + r * math.log10(q + 0.5) / 1.86))
        c = -2.0 * radius * math.cos(f * W48)
        h = response_of([([radius * radius, c, 1.0], [1.0, c, radius * radius])], freqs * W48)
        reference_phase, db_tol = -np.angle(h), 1e-9
    elif kind in (5, 6):
        band = bands[0]
        if band["bypass"] == 1 or band["family"] <= 0:
            h = np.ones(len(freqs), dtype=complex)
        else:
            h = signal.sosfreqz(crossover_sos(kind, band), worN=freqs * W96)[1]
        reference_phase, rad_tol, floor = -np.angle(h), 0.001, -60.0
    else:
        taps = fir_taps(case)
        w = np.floor(freqs) * FLOAT_TWO_PI / FS48
        h = signal.freqz(taps, [1.0], worN=w)[1]
        reference_phase, rad_tol, floor = np.angle(h), 1e-4, -40.0
        if kind == 9:
            rad_tol = None

    with np.errstate(divide="ignore"):
        reference_db = 20.0 * np.log10(np.abs(h))
    if kind == 3 or kind == 4:
        reference_db = np.zeros(len(freqs))
    keep = np.ones(len(freqs), dtype=bool) if floor is None else reference_db > floor
    problems = []
    if not np.all(np.isfinite(mag)) or not np.all(np.isfinite(phase)):
        problems.append("a value that is no finite number")
    db_error = np.abs(mag - reference_db)[keep]
    if db_error.size and db_error.max() > db_tol:
        at = int(np.argmax(np.where(keep, np.abs(mag - reference_db), -1)))
        problems.append("magnitude off by %.6g dB at %.1f Hz (ours %.6g, reference %.6g)"
                        % (db_error.max(), freqs[at], mag[at], reference_db[at]))
    if rad_tol is not None:
        rad_error = phase_error(phase, reference_phase)[keep]
        if rad_error.size and rad_error.max() > rad_tol:
            at = int(np.argmax(np.where(keep, phase_error(phase, reference_phase), -1)))
            problems.append("phase off by %.6g rad at %.1f Hz (ours %.6g, reference %.6g)"
                            % (rad_error.max(), freqs[at], phase[at], reference_phase[at]))
    return problems


def main():
    if len(sys.argv) != 3 or sys.argv[1] != "check":
        print(__doc__)
        return 2
    with open(sys.argv[2]) as f:
        cases = json.load(f)["cases"]
    failures = []
    for case in cases:
        for problem in check(case):
            failures.append("%s: %s" % (case["name"], problem))
    if failures:
        print("\n".join(failures[:40]))
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
