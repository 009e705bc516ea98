#!/usr/bin/env python3
"""Writes the catalogue part of the sample parts database: data/sample.sql from its marker line on, and the
whole of data/selectiontables.sql. The build reads only the committed SQL; run this script by hand after
changing a part here:  python3 data/samplegen.py

Every part is invented (DEMO- numbers). The figures follow the kind of device: amplifiers lose gain and
gain noise towards the top of their band, passives have a loss equal to their noise figure and a high
intercept, mixers store both sides where they work both ways, gain-controlled parts one row per setting and
frequency, converters their impedances and a noise figure worked out from their noise density or SNR.
The selection tables take their frequency ranges and figures from the rows of sample.sql (the hand-written
rows above the marker included), so a table never disagrees with the parts it lists.
"""

import math
import os
import sqlite3

HERE = os.path.dirname(os.path.abspath(__file__))
MARKER = "-- ---- Catalogue rows: written by data/samplegen.py from here on (change the script, not these rows) ----"

# --------------------------------------------------------------------------------------------------------
# Parts


class Part:
    def __init__(self, number, dtype, volts, ma, tx, rx, info=None):
        self.number = number
        self.dtype = dtype  # a DeviceTypes name; "Mixer" gives one row per side listed in self.sides
        self.volts = volts
        self.ma = ma
        self.tx = tx
        self.rx = rx
        self.info = info or {}
        self.rows = []  # (f, gain, oip3, op1db, nf, isrx, zin, zout)

    def row(self, f, gain, oip3, op1db, nf, isrx=0, zin=50, zout=50):
        self.rows.append((f, round(gain, 2), round(oip3, 1), round(op1db, 1), round(nf, 2), isrx, zin, zout))
        return self


PARTS = []


def part(*args, **kw):
    p = Part(*args, **kw)
    PARTS.append(p)
    return p


def along(freqs, start, end):
    """Values from start at the first frequency to end at the last, linear in log frequency."""
    lo, hi = math.log(max(freqs[0], 1e-3)), math.log(max(freqs[-1], 1e-3))
    out = []
    for f in freqs:
        t = 0.0 if hi == lo else (math.log(max(f, 1e-3)) - lo) / (hi - lo)
        out.append(start + (end - start) * t)
    return out


def sweep(p, freqs, gain, nf, oip3, op1db, isrx=0, zin=50, zout=50):
    """Rows of an active part: each figure a (start, end) pair over the band or a list per frequency."""
    def values(x):
        return list(x) if isinstance(x, list) else along(freqs, *x)
    for f, g, n, i, c in zip(freqs, values(gain), values(nf), values(oip3), values(op1db)):
        p.row(f, round(g, 1), i, c, round(n, 1), isrx, zin, zout)
    return p


def passive(p, losses, iip3=70.0, ip1db=60.0, zin=50, zout=50, isrx=0):
    """Rows of a passive part: loss per frequency ({f: dB}); NF equals the loss; the intercept and the
    compression point fall with the loss (output-referred)."""
    for f, loss in losses.items():
        p.row(f, -loss, iip3 - loss, ip1db - loss, loss, isrx, zin, zout)
    return p


# ---- amplifiers ----
LNA, GB, IFA, DRV, PA = "LNA", "Gain block", "IF amplifier", "Driver", "Power amplifier"

sweep(part("DEMO-LNA-11", "Amp", 5.0, 56, 1, 1, {"kind": LNA, "notes": "Cellular base station\nreceivers, bypass mode"}),
      [700, 900, 1800, 2100, 2700], gain=(21.0, 16.5), nf=(0.45, 0.7), oip3=(36.0, 34.0), op1db=(21.5, 20.5))
sweep(part("DEMO-LNA-12", "Amp", 3.3, 15, 0, 1, {"kind": LNA, "notes": "Low current,\nshutdown pin"}),
      [1500, 2400, 3500, 5000, 6000], gain=(17.5, 12.5), nf=(0.8, 1.3), oip3=(28.0, 25.0), op1db=(16.0, 14.0))
sweep(part("DEMO-LNA-13", "Amp", 5.0, 85, 1, 1, {"kind": LNA, "notes": "High linearity,\nVHF / UHF"}),
      [50, 150, 450, 1000], gain=(23.0, 20.0), nf=(0.55, 0.7), oip3=(40.0, 38.0), op1db=(22.5, 22.0))
sweep(part("DEMO-LNA-14", "Amp", 5.0, 65, 0, 1, {"kind": LNA, "notes": "3.3 - 4.2 GHz\nTDD receivers"}),
      [3300, 3600, 3800, 4200], gain=(19.5, 18.0), nf=(0.6, 0.75), oip3=(33.0, 32.0), op1db=(19.0, 18.5))
sweep(part("DEMO-LNA-15", "Amp", 3.0, 40, 0, 1, {"kind": LNA, "notes": "Lowest noise,\nexternal input match"}),
      [400, 600, 900, 1200], gain=(26.0, 22.0), nf=(0.3, 0.4), oip3=(31.0, 30.5), op1db=(17.5, 17.0))
sweep(part("DEMO-LNA-16", "Amp", 5.0, 70, 1, 1, {"kind": LNA, "notes": "Wideband,\n6 - 18 GHz"}),
      [6000, 10000, 14000, 18000], gain=(24.0, 20.5), nf=(1.6, 2.2), oip3=(26.0, 24.0), op1db=(15.5, 14.0))
sweep(part("DEMO-GB-11", "Amp", 5.0, 65, 1, 1, {"kind": GB, "notes": "InGaP HBT,\ninternally matched"}),
      [100, 500, 1000, 2000, 4000, 6000], gain=[20.5, 20.1, 19.3, 17.8, 15.6, 14.2], nf=(3.2, 4.4),
      oip3=[37.0, 36.5, 35.4, 33.0, 30.8, 29.0], op1db=[18.8, 18.7, 18.3, 17.4, 16.0, 15.0])
sweep(part("DEMO-GB-12", "Amp", 5.0, 90, 1, 1, {"kind": GB, "notes": "High IP3,\nflat gain"}),
      [50, 500, 1000, 2000, 4000], gain=(15.2, 13.1), nf=(2.6, 3.4), oip3=(41.5, 36.0), op1db=(21.5, 19.5))
sweep(part("DEMO-GB-13", "Amp", 3.3, 40, 1, 1, {"kind": GB, "notes": "3.3 V supply,\nSOT-89"}),
      [20, 200, 1000, 3000], gain=(12.5, 11.0), nf=(3.0, 3.6), oip3=(30.0, 27.0), op1db=(15.0, 13.5))
sweep(part("DEMO-GB-14", "Amp", 5.0, 110, 1, 1, {"kind": GB, "notes": "High linearity,\nactive bias"}),
      [400, 900, 1900, 2600, 3800], gain=(18.1, 14.6), nf=(2.9, 3.6), oip3=(43.0, 39.5), op1db=(23.0, 22.0))
sweep(part("DEMO-GB-15", "Amp", 5.0, 75, 1, 1, {"kind": GB, "notes": "Distributed,\nDC - 10 GHz"}),
      [500, 2000, 5000, 8000, 10000], gain=(13.5, 12.0), nf=(3.5, 4.5), oip3=(30.0, 27.0), op1db=(18.0, 16.0))
sweep(part("DEMO-GB-16", "Amp", 3.0, 25, 1, 1, {"kind": GB, "notes": "Low current,\n1.8 - 2.2 GHz"}),
      [1800, 2000, 2200], gain=(15.5, 14.5), nf=(1.8, 2.0), oip3=(25.0, 24.5), op1db=(11.0, 10.5))
sweep(part("DEMO-IFA-11", "Amp", 5.0, 100, 1, 1, {"kind": IFA, "notes": "Differential,\n200 ohm in / out"}),
      [10, 70, 140, 250, 500], gain=(20.0, 19.2), nf=(3.6, 3.9), oip3=(47.0, 40.0), op1db=(20.0, 19.0),
      zin=200, zout=200)
sweep(part("DEMO-IFA-12", "Amp", 5.0, 105, 1, 1, {"kind": IFA, "notes": "Fully differential\nADC driver"}),
      [70, 140, 250, 500, 1000], gain=(15.6, 14.7), nf=(8.5, 9.5), oip3=(47.0, 38.0), op1db=(17.0, 15.0),
      zin=100, zout=100)
sweep(part("DEMO-IFA-13", "Amp", 5.0, 120, 1, 1, {"kind": IFA, "notes": "Single-ended in,\ndifferential out"}),
      [100, 200, 400, 800], gain=(16.0, 15.0), nf=(5.3, 5.8), oip3=(45.0, 39.0), op1db=(19.0, 18.0),
      zin=50, zout=200)
sweep(part("DEMO-DRV-11", "Amp", 5.0, 180, 1, 0, {"kind": DRV, "notes": "PA pre-driver"}),
      [700, 900, 1800, 2100, 2700], gain=(17.5, 14.2), nf=(4.0, 4.6), oip3=(45.0, 42.0), op1db=(28.0, 27.0))
sweep(part("DEMO-DRV-12", "Amp", 5.0, 220, 1, 0, {"kind": DRV, "notes": "Two stages,\n3.3 - 4.2 GHz"}),
      [3300, 3600, 3800, 4200], gain=(26.0, 24.0), nf=(4.2, 4.7), oip3=(41.0, 39.5), op1db=(27.5, 27.0))
sweep(part("DEMO-DRV-13", "Amp", 5.0, 140, 1, 1, {"kind": DRV, "notes": "Also usable as\nhigh-level LNA"}),
      [400, 600, 800, 1000], gain=(20.2, 18.5), nf=(2.5, 2.8), oip3=(44.0, 42.0), op1db=(25.0, 24.5))
sweep(part("DEMO-PA-11", "Amp", 28.0, 180, 1, 0, {"kind": PA, "notes": "GaN on SiC,\n28 V drain, current\nis the quiescent one"}),
      [1805, 1840, 1880], gain=(16.5, 16.0), nf=(6.5, 6.8), oip3=(56.0, 55.5), op1db=(45.0, 44.8))
sweep(part("DEMO-PA-12", "Amp", 5.0, 600, 1, 0, {"kind": PA, "notes": "2.3 - 2.7 GHz,\nthree stages"}),
      [2300, 2500, 2700], gain=(32.0, 30.5), nf=(5.5, 6.0), oip3=(47.0, 46.0), op1db=(35.0, 34.2))
sweep(part("DEMO-PA-13", "Amp", 5.0, 450, 1, 0, {"kind": PA, "notes": "Small cell,\n3.4 - 3.8 GHz"}),
      [3400, 3600, 3800], gain=(30.5, 29.5), nf=(5.8, 6.0), oip3=(45.5, 44.8), op1db=(33.5, 33.0))
sweep(part("DEMO-PA-14", "Amp", 5.0, 350, 1, 0, {"kind": PA, "notes": "5 GHz WLAN,\npower detector"}),
      [5150, 5500, 5850], gain=(33.0, 31.5), nf=(6.0, 6.3), oip3=(41.0, 40.5), op1db=(30.0, 29.0))

# ---- attenuators, filters, matching, switches, loads ----
for number, pad in (("DEMO-ATT-11", 1), ("DEMO-ATT-12", 2), ("DEMO-ATT-13", 10), ("DEMO-ATT-14", 20)):
    passive(part(number, "Atten", 0, 0, 1, 1),
            {100: pad + 0.05, 1000: pad + 0.1, 3000: pad + 0.2, 6000: pad + 0.35}, iip3=65.0, ip1db=45.0)

passive(part("DEMO-BPF-11", "BPF", 0, 0, 1, 1), {1900: 6.5, 1930: 2.2, 1960: 1.8, 1990: 2.2, 2020: 7.0})
passive(part("DEMO-BPF-12", "BPF", 0, 0, 1, 1), {55: 20.0, 60: 3.5, 70: 1.5, 80: 3.4, 90: 19.0})
passive(part("DEMO-BPF-13", "BPF", 0, 0, 1, 1), {2350: 8.0, 2400: 2.0, 2440: 1.5, 2483: 2.0, 2530: 9.0})
passive(part("DEMO-BPF-14", "BPF", 0, 0, 1, 1), {3000: 18.0, 3300: 2.0, 3550: 1.4, 3800: 2.1, 4100: 12.0})
passive(part("DEMO-HPF-11", "HPF", 0, 0, 1, 1), {800: 12.0, 1000: 3.0, 1200: 1.0, 3000: 0.7, 6000: 1.1})
passive(part("DEMO-HPF-12", "HPF", 0, 0, 1, 1), {70: 18.0, 90: 3.0, 120: 0.8, 500: 0.6, 1500: 0.9})
passive(part("DEMO-LPF-11", "LPF", 0, 0, 1, 1), {100: 0.3, 500: 0.5, 900: 1.0, 1000: 3.0, 1500: 25.0})
passive(part("DEMO-LPF-12", "LPF", 0, 0, 1, 1), {700: 0.4, 1800: 0.6, 2700: 1.2, 3200: 3.0, 5400: 35.0})
passive(part("DEMO-LPF-13", "LPF", 0, 0, 1, 1), {1000: 0.6, 3000: 0.9, 5000: 1.3, 6000: 2.5})

IF_SAW = [  # number, centre, 3 dB bandwidth, losses, impedances, rejection, package, use
    ("DEMO-SAW-11", 70, "5 MHz", {67.5: 24.6, 70: 23.0, 72.5: 24.5}, (50, 50), "45 dB", "13.3 x 6.5 mm", "Narrowband\nIF, 70 MHz"),
    ("DEMO-SAW-12", 140, "20 MHz", {130: 18.1, 140: 16.8, 150: 18.0}, (200, 200), "50 dB", "9.1 x 7.1 mm", "Base station\nIF, balanced"),
    ("DEMO-SAW-13", 184.32, "30 MHz", {170: 10.6, 184.32: 9.8, 199: 10.5}, (200, 200), "40 dB", "7.0 x 5.0 mm", "Wideband IF\nbefore the ADC"),
    ("DEMO-SAW-14", 240, "40 MHz", {220: 12.8, 240: 11.6, 260: 12.5}, (50, 200), "42 dB", "7.0 x 5.0 mm", "Single-ended in,\nbalanced out"),
    ("DEMO-SAW-15", 374, "60 MHz", {344: 9.7, 374: 8.7, 404: 9.5}, (50, 50), "38 dB", "5.0 x 5.0 mm", "Wideband IF,\nmulti-carrier"),
]
for number, centre, bw, losses, (zi, zo), rej, pkg, use in IF_SAW:
    passive(part(number, "IF SAW", 0, 0, 1, 1, {"centre": centre, "bw": bw, "rej": rej, "pkg": pkg, "use": use}),
            losses, iip3=50.0, ip1db=40.0, zin=zi, zout=zo)

RF_SAW_TX = [  # number, band, losses, rejection, power handling
    ("DEMO-SAW-21", "Band 1 Tx", {1920: 2.3, 1950: 1.8, 1980: 2.4}, "Rx band\n45 dB", "+31 dBm"),
    ("DEMO-SAW-22", "Band 3 Tx", {1710: 2.5, 1747.5: 2.0, 1785: 2.6}, "Rx band\n42 dB", "+31 dBm"),
    ("DEMO-SAW-23", "Band 8 Tx", {880: 2.2, 897.5: 1.7, 915: 2.3}, "Rx band\n48 dB", "+33 dBm"),
    ("DEMO-SAW-24", "Band 7 Tx", {2500: 2.8, 2535: 2.2, 2570: 2.9}, "Rx band\n40 dB", "+30 dBm"),
    ("DEMO-SAW-25", "Band 20 Tx", {832: 2.1, 847: 1.6, 862: 2.2}, "Rx band\n46 dB", "+33 dBm"),
]
for number, band, losses, rej, power in RF_SAW_TX:
    passive(part(number, "RF SAW Tx", 0, 0, 1, 0, {"band": band, "rej": rej, "power": power, "pkg": "1.4 x 1.1 mm"}),
            losses, iip3=62.0, ip1db=37.0)

RF_SAW_RX = [  # number, band, losses, rejection, input level
    ("DEMO-SAW-31", "Band 1 Rx", {2110: 2.2, 2140: 1.7, 2170: 2.3}, "Tx band\n50 dB", "+15 dBm"),
    ("DEMO-SAW-32", "Band 3 Rx", {1805: 2.4, 1842.5: 1.9, 1880: 2.5}, "Tx band\n47 dB", "+15 dBm"),
    ("DEMO-SAW-33", "Band 8 Rx", {925: 2.3, 942.5: 1.8, 960: 2.4}, "Tx band\n45 dB", "+15 dBm"),
    ("DEMO-SAW-34", "GNSS L1", {1559: 1.7, 1575.42: 1.3, 1606: 1.8}, "Cellular\n40 dB", "+10 dBm"),
    ("DEMO-SAW-35", "Band 20 Rx", {791: 2.2, 806: 1.8, 821: 2.3}, "Tx band\n48 dB", "+15 dBm"),
]
for number, band, losses, rej, level in RF_SAW_RX:
    passive(part(number, "RF SAW Rx", 0, 0, 0, 1, {"band": band, "rej": rej, "power": level, "pkg": "1.1 x 0.9 mm"}),
            losses, iip3=55.0, ip1db=35.0)

passive(part("DEMO-MTC-11", "Match", 0, 0, 1, 1), {10: 5.72, 500: 5.74, 1000: 5.78, 2000: 5.85},
        iip3=80.0, ip1db=70.0, zin=50, zout=75)
passive(part("DEMO-MTC-12", "Match", 0, 0, 1, 1), {2300: 0.4, 2400: 0.3, 2500: 0.4},
        iip3=80.0, ip1db=70.0, zin=50, zout=100)

BALUNS = {  # ratio: (type, zin, zout, [(number, {f: loss}, unbalance, return loss, construction, notes)])
    "1:1": ("Balun 1:1", 50, 50, [
        ("DEMO-BAL-11-02", {5: 1.2, 50: 0.6, 500: 0.7, 1000: 1.3}, "0.3 dB / 3 deg", "15 dB", "Wire-wound\ntransformer", "Centre tap for\nDC feed"),
        ("DEMO-BAL-11-03", {30: 1.0, 300: 0.5, 1500: 0.7, 3000: 1.4}, "0.5 dB / 4 deg", "14 dB", "Transmission\nline", "Mixer LO and\nRF ports"),
        ("DEMO-BAL-11-04", {400: 0.9, 900: 0.6, 1900: 0.6, 2700: 0.9}, "0.6 dB / 5 deg", "12 dB", "Multilayer\nceramic", "0805 size"),
        ("DEMO-BAL-11-05", {2000: 1.0, 3500: 0.8, 5000: 0.9, 6000: 1.2}, "0.8 dB / 6 deg", "12 dB", "Multilayer\nceramic", "0603 size"),
        ("DEMO-BAL-11-06", {4500: 1.3, 7000: 1.0, 10000: 1.1, 12000: 1.6}, "0.8 dB / 8 deg", "10 dB", "Thin film", "Wideband,\nmicrowave"),
    ]),
    "1:2": ("Balun 1:2", 50, 100, [
        ("DEMO-BAL-12-02", {10: 1.4, 100: 0.8, 800: 0.9, 1500: 1.6}, "0.4 dB / 3 deg", "14 dB", "Wire-wound\ntransformer", "DAC output\ncombining"),
        ("DEMO-BAL-12-03", {400: 1.0, 1000: 0.7, 2000: 0.8, 3000: 1.2}, "0.6 dB / 5 deg", "13 dB", "Transmission\nline", "Differential\namplifier input"),
        ("DEMO-BAL-12-04", {1700: 0.9, 2100: 0.7, 2700: 0.9}, "0.7 dB / 6 deg", "12 dB", "Multilayer\nceramic", "0805 size"),
        ("DEMO-BAL-12-05", {3000: 1.2, 4500: 0.9, 6000: 1.3}, "0.8 dB / 7 deg", "11 dB", "Multilayer\nceramic", "0603 size"),
        ("DEMO-BAL-12-06", {100: 1.1, 500: 0.7, 1500: 0.8, 2500: 1.3}, "0.5 dB / 4 deg", "14 dB", "Wire-wound\ntransformer", "Low profile"),
    ]),
    "1:4": ("Balun 1:4", 50, 200, [
        ("DEMO-BAL-14-02", {1: 1.5, 10: 0.9, 100: 0.8, 500: 1.4}, "0.3 dB / 2 deg", "16 dB", "Wire-wound\ntransformer", "ADC input,\nHF / VHF"),
        ("DEMO-BAL-14-03", {10: 1.3, 200: 0.9, 1000: 1.1, 2000: 1.9}, "0.6 dB / 5 deg", "13 dB", "Transmission\nline", "ADC input,\nwideband"),
        ("DEMO-BAL-14-04", {50: 1.2, 500: 0.8, 1500: 1.0, 3000: 2.0}, "0.8 dB / 7 deg", "12 dB", "Transmission\nline", "IF sampling\nfront ends"),
        ("DEMO-BAL-14-05", {700: 1.1, 1400: 0.8, 2200: 1.2}, "0.8 dB / 7 deg", "11 dB", "Multilayer\nceramic", "0805 size"),
        ("DEMO-BAL-14-06", {3000: 1.5, 4000: 1.2, 5000: 1.6}, "1.0 dB / 8 deg", "10 dB", "Multilayer\nceramic", "0603 size"),
    ]),
    "1:9": ("Balun 1:9", 50, 450, [
        ("DEMO-BAL-19-02", {1: 1.6, 50: 1.0, 300: 1.5}, "", "", "", ""),
    ]),
    "2:1": ("Balun 2:1", 100, 50, [
        ("DEMO-BAL-21-02", {10: 1.3, 500: 0.8, 1500: 1.5}, "", "", "", ""),
    ]),
    "4:1": ("Balun 4:1", 200, 50, [
        ("DEMO-BAL-41-02", {10: 1.2, 300: 0.8, 1000: 1.1, 2000: 1.8}, "", "", "", ""),
    ]),
    "9:1": ("Balun 9:1", 450, 50, [
        ("DEMO-BAL-91-02", {1: 1.7, 50: 1.1, 300: 1.6}, "", "", "", ""),
    ]),
}
for ratio, (dtype, zi, zo, members) in BALUNS.items():
    for number, losses, unbal, rl, build, notes in members:
        passive(part(number, dtype, 0, 0, 1, 1, {"unbal": unbal, "rl": rl, "build": build, "notes": notes}),
                losses, iip3=80.0, ip1db=70.0, zin=zi, zout=zo)

passive(part("DEMO-SW-11", "Switch", 3.3, 0.05, 1, 1), {100: 0.3, 1000: 0.4, 2500: 0.55, 4000: 0.7, 6000: 1.0},
        iip3=65.0, ip1db=37.0)
passive(part("DEMO-SW-12", "Switch", 5.0, 1.0, 1, 1), {400: 0.3, 1000: 0.35, 2000: 0.45, 3000: 0.55, 4000: 0.7},
        iip3=72.0, ip1db=43.0)
passive(part("DEMO-SW-13", "Switch", 2.7, 0.1, 1, 1), {100: 0.45, 900: 0.55, 1900: 0.7, 2700: 0.8, 3500: 0.9},
        iip3=62.0, ip1db=34.0)

for number, ohms in (("DEMO-RL-11", 100), ("DEMO-RL-12", 200)):
    p = part(number, "Rload", 0, 0, 1, 1)
    for f in (10, 1000, 3000):
        p.row(f, 0.0, 100.0, 90.0, 0.0, 0, ohms, ohms)

# ---- gain-controlled parts: one row per setting and frequency ----


def dsa(number, volts, ma, info, freqs, il, steps, extra_loss, iip3, ip1db):
    """Step attenuator: the settings are the gains (insertion loss plus the attenuation state), the same at
    every frequency; the loss at a frequency differs from the setting by extra_loss there."""
    p = part(number, "DGA/DSA", volts, ma, 1, 1, info)
    for f, dl in zip(freqs, extra_loss):
        for a in steps:
            g = -(il + a)
            p.row(f, g, iip3 + g - dl, ip1db + g - dl, -g + dl)
    return p


dsa("DEMO-DSA-11", 3.3, 0.2, {"kind": "DSA", "step": "6 bits, 0.5 dB\nserial / parallel", "notes": "Glitch-safe\nstate changes"},
    [100, 1000, 3000, 6000], 1.5, [0, 1, 2, 4, 8, 16, 31.5], [-0.3, 0.0, 0.4, 1.0], 58.0, 32.0)
dsa("DEMO-DSA-12", 3.3, 0.1, {"kind": "DSA", "step": "5 bits, 1 dB\nserial", "notes": "SPI, power-up\nstate pin"},
    [50, 2000, 4000], 1.2, [0, 1, 4, 8, 16, 31], [-0.2, 0.0, 0.6], 55.0, 30.0)
dsa("DEMO-DSA-13", 3.3, 0.1, {"kind": "DSA", "step": "4 bits, 2 dB\nparallel", "notes": "1 - 8 GHz,\nGaAs"},
    [1000, 4000, 8000], 3.0, [0, 2, 4, 8, 16, 30], [-0.5, 0.0, 1.0], 48.0, 27.0)


def dga(number, volts, ma, info, freqs, settings, nf_at, oip3, op1db, zin=50, zout=50):
    """Digital or voltage-controlled gain amplifier: nf_at maps each setting to its noise figure at the first
    frequency; noise rises by 0.5 dB and the intercept falls by up to 3 dB towards the last frequency."""
    p = part(number, info.get("type", "DGA/DSA"), volts, ma, 1, 1, info)
    for k, f in enumerate(freqs):
        t = k / max(1, len(freqs) - 1)
        for g in settings:
            drop = 0.1 * (max(settings) - g) + 0.7 * max(0.0, max(settings) - g - 15)  # input stage limits
            p.row(f, g, oip3 - 3.0 * t - drop, op1db - 1.0 * t - 0.8 * drop, nf_at[g] + 0.5 * t, 0, zin, zout)
    return p


dga("DEMO-DGA-11", 5.0, 120, {"kind": "DGA", "step": "-6 to +26 dB\n1 dB, SPI", "notes": "ADC driver,\ndifferential"},
    [70, 140, 250, 400], [-6, 0, 6, 12, 18, 26], {-6: 24.0, 0: 19.0, 6: 14.0, 12: 9.5, 18: 7.0, 26: 6.0}, 45.0, 19.0,
    zin=200, zout=200)
dga("DEMO-DGA-12", 5.0, 90, {"kind": "DGA", "step": "-4 to +27 dB\n0.5 dB, SPI", "notes": "RF sampling\nreceivers"},
    [700, 1800, 2600, 3500], [-4, 4, 12, 20, 27], {-4: 18.0, 4: 11.5, 12: 7.0, 20: 5.2, 27: 4.5}, 38.0, 20.0)

dga("DEMO-VGA-11", 5.0, 110, {"type": "VGA/VVA", "kind": "VGA", "step": "Analog,\n0 - 2.5 V", "notes": "Linear-in-dB\ncontrol"},
    [100, 500, 1000], [-5, 0, 5, 10, 15, 20, 25], {-5: 24.0, 0: 19.5, 5: 15.0, 10: 11.0, 15: 7.5, 20: 5.5, 25: 4.5},
    37.0, 19.0)
dga("DEMO-VGA-12", 5.0, 150, {"type": "VGA/VVA", "kind": "VGA", "step": "Analog,\n0.2 - 3 V", "notes": "Tx and Rx\nlevelling loops"},
    [700, 1800, 2700, 3800], [-15, -5, 5, 12, 20], {-15: 28.0, -5: 19.0, 5: 10.5, 12: 7.0, 20: 5.0}, 36.0, 20.0)
dga("DEMO-VGA-13", 5.0, 95, {"type": "VGA/VVA", "kind": "VGA", "step": "Analog,\n0 - 1 V", "notes": "IF AGC,\ndifferential"},
    [70, 140, 250, 400], [-10, -2, 6, 14, 22, 30], {-10: 28.0, -2: 21.0, 6: 14.0, 14: 9.5, 22: 7.5, 30: 7.0}, 40.0, 18.0,
    zin=200, zout=200)


def vva(number, volts, ma, info, freqs, settings, extra_loss, iip3):
    p = part(number, "VGA/VVA", volts, ma, 1, 1, info)
    for f, dl in zip(freqs, extra_loss):
        for g in settings:
            dip = 5.0 if -25 < g < -5 else 0.0  # the intercept dips at mid attenuation
            p.row(f, g, iip3 - dip + g - dl, iip3 - 12 + g - dl, -g + dl)
    return p


vva("DEMO-VVA-11", 5.0, 0.5, {"kind": "VVA", "step": "Analog,\n0 - 5 V", "notes": "Absorptive,\n0.5 - 6 GHz"},
    [500, 2000, 4000, 6000], [-2.5, -5, -10, -15, -20, -30, -40], [-0.2, 0.0, 0.3, 0.8], 42.0)
vva("DEMO-VVA-12", 5.0, 0.3, {"kind": "VVA", "step": "Analog,\n0 - 3.3 V", "notes": "High linearity,\n1.7 - 2.7 GHz"},
    [1700, 2100, 2700], [-1.8, -6, -12, -18, -24, -36], [-0.1, 0.0, 0.3], 48.0)

# ---- mixers ----


def mixer(number, volts, ma, info, freqs, sides):
    """sides: {isRx: (gain, nf, iip3, ip1db, zin, zout)}, each figure a (start, end) pair over the band."""
    p = part(number, "Mixer", volts, ma, int(0 in sides), int(1 in sides), info)
    p.sides = sorted(sides)
    for isrx, (gain, nf, iip3, ip1db, zi, zo) in sorted(sides.items()):
        for f, g, n, i, c in zip(freqs, along(freqs, *gain), along(freqs, *nf), along(freqs, *iip3), along(freqs, *ip1db)):
            p.row(f, round(g, 1), i + g, c + g - 1, round(n, 1), isrx, zi, zo)
    return p


mixer("DEMO-MIX-11", 0, 0, {"kind": "Passive,\ndouble balanced", "lo": "LO 1500 - 3200\nIF DC - 500", "drive": "+13 dBm"},
      [1700, 2100, 2500, 3000], {1: ((-6.8, -7.6), (7.1, 7.9), (20.0, 19.0), (10.0, 9.0), 50, 50),
                                 0: ((-7.0, -7.9), (7.3, 8.2), (19.0, 18.0), (9.0, 8.0), 50, 50)})
mixer("DEMO-MIX-12", 5.0, 130, {"kind": "Active,\nLO amplifier", "lo": "LO 500 - 3000\nIF 30 - 450", "drive": "0 dBm"},
      [700, 1500, 2000, 2700], {1: ((1.5, 0.5), (10.5, 12.0), (26.0, 25.0), (12.0, 11.0), 50, 200),
                                0: ((0.5, -0.5), (12.0, 13.0), (24.0, 23.0), (11.0, 10.0), 200, 50)})
mixer("DEMO-MIX-13", 3.3, 140, {"kind": "Passive FET,\nLO buffer", "lo": "LO 1200 - 4200\nIF 5 - 600", "drive": "0 dBm"},
      [1400, 2000, 3000, 4000], {1: ((-7.5, -8.5), (8.0, 9.0), (34.0, 31.0), (24.0, 22.0), 50, 50),
                                 0: ((-7.8, -8.8), (8.3, 9.3), (33.0, 30.0), (23.0, 21.0), 50, 50)})
mixer("DEMO-MIX-14", 0, 0, {"kind": "Passive,\ndouble balanced", "lo": "LO 300 - 1200\nIF DC - 300", "drive": "+7 dBm"},
      [400, 600, 800, 1000], {1: ((-6.0, -6.6), (6.3, 6.9), (15.0, 14.0), (3.0, 2.5), 50, 50),
                              0: ((-6.2, -6.8), (6.5, 7.1), (14.5, 13.5), (2.5, 2.0), 50, 50)})
mixer("DEMO-MIX-15", 0, 0, {"kind": "Passive,\ntriple balanced", "lo": "LO 3500 - 9000\nIF DC - 2000", "drive": "+15 dBm"},
      [4000, 5500, 7000, 8500], {1: ((-8.0, -9.5), (8.5, 10.0), (18.0, 17.0), (11.0, 10.0), 50, 50),
                                 0: ((-8.3, -9.8), (8.8, 10.3), (17.5, 16.5), (10.5, 9.5), 50, 50)})
mixer("DEMO-MIX-16", 5.0, 200, {"kind": "Active,\nIF amplifier", "lo": "LO 2000 - 2900\nIF 100 - 300", "drive": "-3 dBm"},
      [2300, 2500, 2700], {1: ((8.5, 7.5), (9.5, 10.2), (22.0, 21.0), (8.0, 7.5), 50, 200)})

sweep(part("DEMO-MXP-11", "MixerPll(Tx)", 3.3, 230, 1, 0, {"kind": "Upconverter,\nfrac-N PLL + VCO", "lo": "LO 600 - 3300\nIF 50 - 400", "drive": "Internal"}),
      [700, 1500, 2200, 3000], gain=(0.5, -1.0), nf=(14.0, 15.0), oip3=(24.0, 22.5), op1db=(10.0, 9.0), zin=200, zout=50)
sweep(part("DEMO-MXP-12", "MixerPll(Rx)", 3.3, 260, 0, 1, {"kind": "Downconverter,\nfrac-N PLL + VCO", "lo": "LO 600 - 4000\nIF 30 - 500", "drive": "Internal"}),
      [700, 1800, 2600, 3800], gain=(8.5, 7.0), nf=(10.5, 12.0), oip3=(36.0, 33.0), op1db=(20.0, 18.0), isrx=1, zout=200)
sweep(part("DEMO-MXP-13", "MixerPll(Rx)", 5.0, 300, 0, 1, {"kind": "Downconverter,\ninteger-N PLL", "lo": "LO 100 - 6500\nIF 20 - 250", "drive": "Internal"}),
      [100, 1000, 3000, 6000], gain=(-1.0, -2.5), nf=(13.0, 15.0), oip3=(28.0, 25.0), op1db=(12.0, 10.0), isrx=1, zout=200)

# ---- IQ modulators and demodulators ----


def iq(number, dtype, volts, ma, tx, rx, info, freqs, gain, nf, oip3, op1db, zin, zout, isrx=0):
    return sweep(part(number, dtype, volts, ma, tx, rx, info), freqs, gain=gain, nf=nf, oip3=oip3, op1db=op1db,
                 isrx=isrx, zin=zin, zout=zout)


iq("DEMO-IQM-11", "IQ-Mod", 5.0, 175, 1, 0, {"bb": "DC - 500", "supp": "-45 dBc / -48 dBc", "notes": "Baseband bias\n0.5 V"},
   [450, 900, 1800, 2400, 3000], (1.0, -1.5), (15.0, 16.5), (25.0, 21.0), (10.5, 8.5), 100, 50)
iq("DEMO-IQM-12", "IQ-Mod", 5.0, 200, 1, 0, {"bb": "DC - 800", "supp": "-42 dBc / -45 dBc", "notes": "Wideband,\nto 6 GHz"},
   [1500, 2400, 3500, 5000, 6000], (0.0, -3.0), (16.0, 18.0), (24.0, 20.0), (10.0, 7.5), 100, 50)
iq("DEMO-IQM-13", "IQ-Mod", 3.3, 120, 1, 0, {"bb": "DC - 200", "supp": "-50 dBc / -50 dBc", "notes": "Low power,\nVHF / UHF"},
   [100, 250, 500, 1000], (-2.0, -2.5), (13.5, 14.0), (20.0, 19.0), (6.0, 5.5), 50, 50)
iq("DEMO-IQM-14", "IQ-Mod", 5.0, 190, 1, 0, {"bb": "DC - 600", "supp": "-44 dBc / -46 dBc", "notes": "3.3 - 4.2 GHz,\nbaseband 200 ohm"},
   [3300, 3600, 3800, 4200], (2.0, 1.2), (15.5, 16.0), (26.0, 25.0), (11.0, 10.5), 200, 50)
iq("DEMO-IQM-15", "IQ-Mod", 5.0, 230, 1, 0, {"bb": "DC - 1000", "supp": "-38 dBc / -40 dBc", "notes": "Microwave,\nexternal LO x2"},
   [5000, 7000, 9000, 12000], (-3.0, -6.0), (17.0, 19.0), (23.0, 20.0), (10.0, 8.0), 100, 50)

iq("DEMO-IQM-21", "IQ-ModPLL", 3.3, 280, 1, 0, {"bb": "DC - 300", "supp": "-42 dBc / -45 dBc", "pll": "Frac-N,\nVCO 2.4 - 4.8 GHz", "pn": "-110 dBc/Hz\nat 100 kHz", "notes": "Single supply"},
   [300, 900, 1800, 2700, 4000], (1.0, -1.0), (15.0, 16.5), (23.0, 20.5), (9.5, 8.0), 100, 50)
iq("DEMO-IQM-22", "IQ-ModPLL", 3.3, 310, 1, 0, {"bb": "DC - 600", "supp": "-40 dBc / -43 dBc", "pll": "Frac-N,\nVCO 3.2 - 6.4 GHz", "pn": "-104 dBc/Hz\nat 100 kHz", "notes": "Output power\ndetector"},
   [700, 2000, 3500, 6000], (0.5, -2.5), (15.5, 18.0), (24.0, 20.0), (10.0, 7.0), 100, 50)
iq("DEMO-IQM-23", "IQ-ModPLL", 3.3, 250, 1, 0, {"bb": "DC - 250", "supp": "-45 dBc / -46 dBc", "pll": "Integer-N,\nVCO 4.6 - 5.4 GHz", "pn": "-112 dBc/Hz\nat 100 kHz", "notes": "2.3 - 2.7 GHz,\nLO / 2"},
   [2300, 2500, 2700], (2.0, 1.5), (14.5, 15.0), (25.0, 24.0), (11.0, 10.5), 100, 50)
iq("DEMO-IQM-24", "IQ-ModPLL", 3.3, 330, 1, 0, {"bb": "DC - 400", "supp": "-40 dBc / -42 dBc", "pll": "Frac-N,\nVCO 3.0 - 6.0 GHz", "pn": "-106 dBc/Hz\nat 100 kHz", "notes": "Two outputs,\nswitchable"},
   [400, 1000, 2500, 4400], (-1.0, -3.0), (16.0, 17.5), (22.0, 19.5), (8.0, 6.5), 200, 50)
iq("DEMO-IQM-25", "IQ-ModPLL", 5.0, 300, 1, 0, {"bb": "DC - 150", "supp": "-48 dBc / -50 dBc", "pll": "Frac-N,\nVCO 1.6 - 3.2 GHz", "pn": "-115 dBc/Hz\nat 100 kHz", "notes": "Low noise floor,\nsub-GHz bands"},
   [136, 433, 868, 1600], (3.0, 2.0), (13.0, 13.5), (26.0, 25.0), (12.0, 11.5), 100, 50)

iq("DEMO-IQD-11", "IQ-Dmod", 5.0, 165, 0, 1, {"bb": "DC - 400", "lo": "0 dBm", "notes": "DC offset\ncorrection"},
   [700, 1500, 2100, 2700], (3.5, 2.5), (12.5, 13.5), (30.5, 28.0), (12.5, 11.0), 50, 200, isrx=1)
iq("DEMO-IQD-12", "IQ-Dmod", 5.0, 200, 0, 1, {"bb": "DC - 800", "lo": "0 dBm", "notes": "Wideband,\nto 6 GHz"},
   [1500, 3000, 4500, 6000], (2.5, 0.5), (13.5, 15.5), (29.0, 26.0), (11.5, 9.5), 50, 100, isrx=1)
iq("DEMO-IQD-13", "IQ-Dmod", 3.3, 140, 0, 1, {"bb": "DC - 100", "lo": "-6 dBm", "notes": "Baseband\nVGA, 400 ohm"},
   [400, 600, 800, 1000], (14.0, 13.0), (9.5, 10.0), (34.0, 33.0), (15.0, 14.5), 50, 400, isrx=1)
iq("DEMO-IQD-14", "IQ-Dmod", 5.0, 210, 0, 1, {"bb": "DC - 1000", "lo": "+3 dBm", "notes": "Microwave,\nimage reject"},
   [3000, 4500, 6000, 8000], (2.0, -0.5), (14.0, 16.0), (26.0, 23.0), (10.0, 8.0), 50, 200, isrx=1)
iq("DEMO-IQD-21", "IQ-DModPll", 3.3, 280, 0, 1, {"bb": "DC - 300", "lo": "Internal", "notes": "Frac-N PLL,\nVCO 2.4 - 4.8 GHz"},
   [400, 900, 1800, 2700], (4.0, 3.0), (12.0, 13.0), (30.0, 28.5), (12.0, 11.0), 50, 200, isrx=1)
iq("DEMO-IQD-22", "IQ-DModPll", 3.3, 320, 0, 1, {"bb": "DC - 500", "lo": "Internal", "notes": "Frac-N PLL,\nVCO 3.2 - 6.4 GHz"},
   [1000, 2500, 4000, 6000], (3.0, 1.0), (13.0, 15.0), (29.0, 26.5), (11.5, 10.0), 50, 200, isrx=1)

# ---- converters ----


def dac(number, dtype, volts, ma, info, freqs, nsd, oip3, fs_dbm, zout):
    """nsd (dBm/Hz) and oip3 as (start, end) pairs; the noise figure of a 0 dB stage is 174 + NSD."""
    p = part(number, dtype, volts, ma, 1, 0, info)
    for f, n, i in zip(freqs, along(freqs, *nsd), along(freqs, *oip3)):
        p.row(f, 0.0, i, fs_dbm, round(174.0 + n, 1), 0, 100, zout)
    return p


dac("DEMO-DAC-11", "DAC", 1.8, 450, {"bits": 14, "rate": "1000", "fs": "20 mA"}, [10, 70, 200, 400], (-162.0, -158.0), (36.0, 28.0), 2.0, 50)
dac("DEMO-DAC-12", "DAC", 3.3, 180, {"bits": 12, "rate": "250", "fs": "20 mA"}, [5, 20, 50, 100], (-155.0, -153.0), (32.0, 28.0), 1.0, 50)
dac("DEMO-DAC-13", "DAC", 1.2, 900, {"bits": 16, "rate": "6000", "fs": "26 mA"}, [100, 500, 1500, 2500], (-164.0, -158.0), (33.0, 25.0), 1.0, 100)
dac("DEMO-DAC-21", "Dual DAC", 1.8, 520, {"bits": 16, "rate": "1230", "fs": "20 mA", "imd": "SFDR 75 dBc\nIMD -82 dBc", "bus": "LVDS,\n16 bits", "notes": "Interpolation\nx2 / x4 / x8"},
    [10, 100, 200, 400], (-164.0, -159.0), (37.0, 29.0), 2.0, 50)
dac("DEMO-DAC-22", "Dual DAC", 1.8, 360, {"bits": 14, "rate": "500", "fs": "20 mA", "imd": "SFDR 78 dBc\nIMD -84 dBc", "bus": "CMOS,\ninterleaved", "notes": "Low power,\nno interpolation"},
    [10, 50, 100, 200], (-160.0, -157.0), (35.0, 30.0), 1.5, 50)
dac("DEMO-DAC-23", "Dual DAC", 1.2, 1100, {"bits": 16, "rate": "2800", "fs": "40 mA", "imd": "SFDR 70 dBc\nIMD -78 dBc", "bus": "Serial,\n8 lanes", "notes": "NCO and\nfine mixer"},
    [100, 400, 1000, 1400], (-166.0, -160.0), (34.0, 27.0), 4.0, 100)
dac("DEMO-DAC-24", "Dual DAC", 3.3, 240, {"bits": 12, "rate": "210", "fs": "10 mA", "imd": "SFDR 72 dBc\nIMD -75 dBc", "bus": "CMOS,\n12 bits", "notes": "Low cost,\nIF up to 80 MHz"},
    [5, 20, 50, 80], (-152.0, -150.0), (30.0, 27.0), -2.0, 50)
dac("DEMO-DAC-25", "Dual DAC", 1.8, 700, {"bits": 16, "rate": "2000", "fs": "20 mA", "imd": "SFDR 74 dBc\nIMD -80 dBc", "bus": "Serial,\n4 lanes", "notes": "Quadrature\nmodulator gain\nand phase trim"},
    [50, 200, 500, 800], (-163.0, -158.5), (36.0, 28.5), 2.0, 100)


def adc(number, dtype, volts, ma, info, freqs, snr, fs_dbm, msps, iip3, rin):
    """snr (dBFS) and iip3 as (start, end) pairs; the noise figure follows from the full scale, the SNR and
    the Nyquist bandwidth: NF = FS + 174 - SNR - 10 log10(fs / 2)."""
    p = part(number, dtype, volts, ma, 0, 1, info)
    for f, s, i in zip(freqs, along(freqs, *snr), along(freqs, *iip3)):
        nf = fs_dbm + 174.0 - s - 10 * math.log10(msps * 1e6 / 2)
        p.row(f, 0.0, i, fs_dbm, round(nf, 1), 0, rin, 50)
    return p


adc("DEMO-ADC-11", "ADC", 1.8, 310, {"bits": 16, "rate": "125", "sfdr": "SNR 78 dBFS\nSFDR 90 dBc", "fs": "2.0 Vpp", "notes": "Low noise,\nHF / VHF"},
    [10, 70, 140, 200], (78.5, 76.5), 4.0, 125, (42.0, 35.0), 200)
adc("DEMO-ADC-12", "ADC", 1.8, 420, {"bits": 14, "rate": "250", "sfdr": "SNR 72 dBFS\nSFDR 86 dBc", "fs": "1.75 Vpp", "notes": "IF sampling,\ninput buffer"},
    [30, 100, 170, 250, 350], (72.5, 70.0), 5.8, 250, (40.0, 33.0), 100)
adc("DEMO-ADC-13", "ADC", 1.2, 1500, {"bits": 12, "rate": "3000", "sfdr": "SNR 57 dBFS\nSFDR 70 dBc", "fs": "1.35 Vpp", "notes": "RF sampling,\nfour DDCs,\nJESD outputs"},
    [100, 500, 1000, 2000, 3000], (57.5, 55.0), 3.6, 3000, (33.0, 26.0), 100)
adc("DEMO-ADC-14", "ADC", 1.8, 380, {"bits": 12, "rate": "500", "sfdr": "SNR 65 dBFS\nSFDR 80 dBc", "fs": "1.5 Vpp", "notes": "Serial\noutputs"},
    [50, 150, 250, 450], (65.5, 64.0), 1.5, 500, (37.0, 31.0), 200)
adc("DEMO-ADC-21", "Dual ADC", 1.8, 560, {"bits": 14, "rate": "125", "sfdr": "SNR 74 dBFS\nSFDR 88 dBc", "fs": "2.0 Vpp", "notes": "Two channels,\nmatched"},
    [10, 70, 140, 200], (74.5, 72.5), 4.0, 125, (41.0, 35.0), 200)
adc("DEMO-ADC-22", "Dual ADC", 1.8, 900, {"bits": 14, "rate": "500", "sfdr": "SNR 69 dBFS\nSFDR 82 dBc", "fs": "1.7 Vpp", "notes": "IQ receivers,\nserial outputs"},
    [50, 200, 400, 600], (69.5, 67.5), 5.6, 500, (38.0, 31.0), 100)

# ---- IF receivers ----
sweep(part("DEMO-IFR-11", "IF Rcvr", 3.3, 110, 0, 1, {}), [70, 140, 240], gain=(32.0, 30.0), nf=(5.5, 6.5),
      oip3=(22.0, 20.0), op1db=(6.0, 5.0), zin=200, zout=1000)
sweep(part("DEMO-IFR-12", "IF Rcvr", 3.3, 95, 0, 1, {}), [45, 70, 110], gain=(38.0, 37.0), nf=(4.5, 5.0),
      oip3=(18.0, 17.0), op1db=(3.0, 2.5), zin=200, zout=1000)
sweep(part("DEMO-IFR-21", "Dual IF Rcvr", 3.3, 190, 0, 1, {}), [70, 140, 240], gain=(29.0, 27.5), nf=(6.0, 7.0),
      oip3=(20.0, 18.5), op1db=(4.5, 3.5), zin=200, zout=1000)
sweep(part("DEMO-IFR-31", "Quad IF Rcvr", 3.3, 360, 0, 1, {}), [70, 140, 240], gain=(27.0, 25.5), nf=(6.5, 7.5),
      oip3=(19.0, 17.5), op1db=(3.5, 2.5), zin=200, zout=1000)


# --------------------------------------------------------------------------------------------------------
# SQL text

def num(x):
    if float(x).is_integer():
        return str(int(x))
    return ("%.3f" % x).rstrip("0").rstrip(".")


def sql_text(s):
    """A SQL text value; line breaks become char(10) so that the rows stay one line each."""
    parts = ["'" + piece.replace("'", "''") + "'" for piece in s.split("\n")]
    return " || char(10) || ".join(parts)


def devices_rows():
    rows = []
    for p in PARTS:
        if p.dtype == "Mixer":
            if 0 in p.sides:
                rows.append((p.number, "Mixer (Tx)", p.volts, p.ma, 1, 0))
            if 1 in p.sides:
                rows.append((p.number, "Mixer (Rx)", p.volts, p.ma, 0, 1))
        else:
            rows.append((p.number, p.dtype, p.volts, p.ma, p.tx, p.rx))
    return rows


def catalogue_sql():
    out = [MARKER, "-- Catalogue parts: " + str(len(PARTS)) + " more invented parts, several stored frequencies each.", ""]
    out.append("INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, TxMode, RxMode) VALUES")
    rows = devices_rows()
    out.append(",\n".join("  (%s, %s, %s, %s, %d, %d)" % (sql_text(n), sql_text(t), num(v), num(a), tx, rx)
                          for n, t, v, a, tx, rx in rows) + ";")
    out.append("")
    out.append("-- Frequency in MHz, Gain/OP1dB/OIP3/NF in dB and dBm, impedances in ohm; isRxMode 1 on the receive side.")
    out.append("INSERT INTO SampleSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, isRxMode, InputZ, OutputZ) VALUES")
    spec = []
    for p in PARTS:
        for f, g, i, c, n, isrx, zi, zo in p.rows:
            spec.append("  (%s, %s, %s, %s, %s, %s, %d, %s, %s)" % (sql_text(p.number), num(f), num(g), num(i), num(c),
                                                                   num(n), isrx, num(zi), num(zo)))
    out.append(",\n".join(spec) + ";")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------------------------
# Selection tables, from the rows of the whole sample (hand-written rows included)

def sample_db(sample_text):
    db = sqlite3.connect(":memory:")
    with open(os.path.join(HERE, "schema.sql")) as f:
        db.executescript(f.read())
    db.executescript(sample_text)
    return db


class Figures:
    """The stored figures of one part (one mixer side when isrx is given)."""

    def __init__(self, db, number, isrx=None):
        q = ("SELECT Frequency, Gain, OIP3, OP1dB, NF, InputZ, OutputZ, isRxMode FROM temp.SampleSpec "
             "WHERE DeviceID = ?")
        args = [number]
        if isrx is not None:
            q += " AND isRxMode = ?"
            args.append(isrx)
        self.rows = db.execute(q + " ORDER BY Frequency, rowid", args).fetchall()
        if not self.rows:
            raise SystemExit("no rows for " + number)
        dev = db.execute("SELECT Voltage, Current, TxMode, RxMode FROM Devices WHERE PartNumber = ?", [number]).fetchall()
        self.volts, self.ma = dev[0][0], dev[0][1]
        self.tx = max(d[2] for d in dev)
        self.rx = max(d[3] for d in dev)

    def col(self, i):
        return [r[i] for r in self.rows]

    def frange(self):
        f = self.col(0)
        return num(min(f)) if min(f) == max(f) else "%s - %s" % (num(min(f)), num(max(f)))

    def span(self, i, sign=1, fmt="%.1f"):
        v = [sign * x for x in self.col(i)]
        return span(min(v), max(v), fmt)

    def supply(self):
        if not self.volts and not self.ma:
            return "Passive"
        return "%s V\n%s mA" % (num(self.volts), num(self.ma))

    def modes(self):
        return {(1, 1): "Tx / Rx", (1, 0): "Tx", (0, 1): "Rx"}[(self.tx, self.rx)]

    def z(self):
        zin, zout = self.rows[0][5], self.rows[0][6]
        return "%s / %s" % (num(zin), num(zout))


def span(lo, hi, fmt="%.1f", sep=" - "):
    """A range of figures, lowest first; one figure when both ends round alike."""
    lo, hi = min(lo, hi), max(lo, hi)
    return fmt % lo if fmt % lo == fmt % hi else fmt % lo + sep + fmt % hi


def table_sql(name, columns, widths, rows):
    """columns: (field name, header) pairs of the shown columns; rows: lists of cells. A row has the greatest
    number of lines of its cells, at least two, so that the rows keep one height unless one needs more. The
    cells break their lines themselves: a line too long for its column is clipped by the grid rather than
    wrapped into the row's height."""
    fields = ["FORMATDATA_FormatTag"] + [c for c, _ in columns] + ["FORMATDATA_NrRowsToAllow"]
    out = ['CREATE TABLE "%s" (' % name]
    out.append(",\n".join("  %s TEXT" % f for f in fields))
    out.append(");")
    values = [["|#|COLHEADER|#|"] + [h for _, h in columns] + [""],
              ["|#|COLWIDTH|#|"] + [num(w) for w in widths] + [""]]
    for cells in rows:
        assert len(cells) == len(columns), (name, cells)
        lines = max([2] + [c.count("\n") + 1 for c in cells])
        values.append([""] + cells + [num(lines)])
    out.append('INSERT INTO "%s" VALUES' % name)
    out.append(",\n".join("  (" + ", ".join(sql_text(v) for v in row) + ")" for row in values) + ";")
    return "\n".join(out) + "\n"


def info(number):
    for p in PARTS:
        if p.number == number:
            return p.info
    return {}


def selection_tables(db):
    tables = []
    F = lambda n, s=None: Figures(db, n, s)  # noqa: E731

    # ADC: single and dual converters
    existing_adc = {
        "DEMO-ADC-01": {"ch": "1", "bits": 12, "rate": "250", "sfdr": "SNR 69 dBFS\nSFDR 80 dBc", "fs": "2.0 Vpp", "notes": "General purpose"},
        "DEMO-ADC-02": {"ch": "2", "bits": 14, "rate": "125", "sfdr": "SNR 74 dBFS\nSFDR 85 dBc", "fs": "2.0 Vpp", "notes": "Dual channel"},
    }
    rows = []
    for n in ["DEMO-ADC-01", "DEMO-ADC-02", "DEMO-ADC-11", "DEMO-ADC-12", "DEMO-ADC-13", "DEMO-ADC-14", "DEMO-ADC-21", "DEMO-ADC-22"]:
        f, i = F(n), existing_adc.get(n) or info(n)
        ch = i.get("ch") or ("2" if n.startswith("DEMO-ADC-2") else "1")
        rows.append([n, ch, str(i["bits"]), i["rate"], f.frange(), i["sfdr"],
                     "%s diff.\n%s ohm" % (i["fs"], num(f.rows[0][5])), f.span(4), f.supply(), i["notes"]])
    tables.append(table_sql("SelectionTable_ADC",
                            [("PartNumber", "Part Number"), ("Channels", "Channels"), ("Resolution", "Resolution\n(bits)"),
                             ("SampleRate", "Sample Rate\n(MSPS)"), ("InputFrequency", "Input Frequency\n(MHz)"),
                             ("SnrSfdr", "SNR / SFDR"), ("FullScale", "Full Scale /\nInput Z"), ("NF", "NF\n(dB)"),
                             ("Supply", "Supply"), ("Notes", "Notes")],
                            [1.4, 0.8, 0.9, 1.0, 1.2, 1.2, 1.2, 0.9, 0.9, 1.5], rows))

    # Amplifiers
    existing_amp = {
        "DEMO-LNA-01": (LNA, "Broadband low-noise"),
        "DEMO-PA-01": (PA, "700 - 1800 MHz,\ntransmit only"),
        "DEMO-DRV-01": (DRV, "Driver for\nthe PA stage"),
        "DEMO-LNA-02": (LNA, "Receive only,\nlow current"),
        "DEMO-AMP-02": (GB, "HF / VHF\ngain block"),
    }
    amp_list = ["DEMO-LNA-01", "DEMO-PA-01", "DEMO-DRV-01", "DEMO-LNA-02", "DEMO-AMP-02"] + \
        [p.number for p in PARTS if p.dtype == "Amp"]
    rows = []
    for n in amp_list:
        f = F(n)
        kind, notes = existing_amp.get(n) or (info(n)["kind"], info(n)["notes"])
        if f.rows[0][5] != 50 or f.rows[0][6] != 50:
            notes += "\nZin / Zout %s ohm" % f.z()
        rows.append([n, kind, f.frange(), f.span(1), f.span(4), f.span(2), f.span(3), f.supply(), f.modes(), notes])
    tables.append(table_sql("SelectionTable_Amplifier",
                            [("PartNumber", "Part Number"), ("Kind", "Kind"), ("FrequencyRange", "Frequency\n(MHz)"),
                             ("Gain", "Gain\n(dB)"), ("NF", "NF\n(dB)"), ("OIP3", "OIP3\n(dBm)"), ("OP1dB", "OP1dB\n(dBm)"),
                             ("Supply", "Supply"), ("Modes", "Modes"), ("Notes", "Notes")],
                            [1.3, 1.2, 1.1, 1.0, 0.9, 1.0, 1.0, 0.8, 0.7, 1.6], rows))

    # Gain-controlled: digital
    def gain_row(n, kind, step, notes):
        f = F(n)
        top = max(r[1] for r in f.rows)
        at_top = [r for r in f.rows if r[1] == top]
        nf = min(r[4] for r in at_top), max(r[4] for r in at_top)
        ip = min(r[2] for r in at_top), max(r[2] for r in at_top)
        settings = sorted({r[1] for r in f.rows})
        rng = "%s to %s\n%d settings" % (num(settings[0]), num(settings[-1]), len(settings))
        return [n, kind, f.frange(), rng, step, span(*nf), span(*ip), f.supply(), notes]

    rows = [gain_row("DEMO-DSA-01", "DSA", "2 and 3 dB\nsteps, parallel", "Settings differ\nby frequency")]
    for n in ["DEMO-DSA-11", "DEMO-DSA-12", "DEMO-DSA-13", "DEMO-DGA-11", "DEMO-DGA-12"]:
        i = info(n)
        rows.append(gain_row(n, i["kind"], i["step"], i["notes"]))
    gain_columns = [("PartNumber", "Part Number"), ("Kind", "Kind"), ("FrequencyRange", "Frequency\n(MHz)"),
                    ("GainRange", "Gain Settings\n(dB)"), ("Control", "Control"), ("NF", "NF at Top\nSetting (dB)"),
                    ("OIP3", "OIP3 at Top\nSetting (dBm)"), ("Supply", "Supply"), ("Notes", "Notes")]
    gain_widths = [1.3, 0.7, 1.1, 1.2, 1.3, 1.1, 1.1, 0.9, 1.4]
    tables.append(table_sql("SelectionTable_DGA/DSA", gain_columns, gain_widths, rows))

    # Dual DACs
    rows = []
    existing = {"DEMO-DAC-02": {"bits": 14, "rate": "125", "fs": "20 mA", "imd": "SFDR 70 dBc\nIMD -74 dBc", "bus": "CMOS,\n14 bits", "notes": "General purpose"}}
    for n in ["DEMO-DAC-02", "DEMO-DAC-21", "DEMO-DAC-22", "DEMO-DAC-23", "DEMO-DAC-24", "DEMO-DAC-25"]:
        f, i = F(n), existing.get(n) or info(n)
        nsd = span(min(f.col(4)) - 174, max(f.col(4)) - 174, "%.0f", " to ")
        rows.append([n, str(i["bits"]), i["rate"], f.frange(), "%s\n%s ohm" % (i["fs"], num(f.rows[0][6])), i["imd"],
                     nsd, i["bus"], f.supply(), i["notes"]])
    tables.append(table_sql("SelectionTable_DualDAC",
                            [("PartNumber", "Part Number"), ("Resolution", "Resolution\n(bits)"),
                             ("UpdateRate", "Update Rate\n(MSPS)"), ("OutputFrequency", "Output Frequency\n(MHz)"),
                             ("FullScale", "Full Scale /\nLoad"), ("Linearity", "Linearity"),
                             ("NSD", "Noise Density\n(dBm/Hz)"), ("Interface", "Interface"), ("Supply", "Supply"),
                             ("Notes", "Notes")],
                            [1.3, 0.9, 1.0, 1.2, 1.0, 1.2, 1.2, 1.0, 0.9, 1.4], rows))

    # IQ demodulators
    rows = []
    existing = {"DEMO-IQD-01": {"bb": "DC - 250", "lo": "0 dBm", "notes": "General purpose"},
                "DEMO-IQD-02": {"bb": "DC - 250", "lo": "Internal", "notes": "Integrated PLL"}}
    for n in ["DEMO-IQD-01", "DEMO-IQD-02", "DEMO-IQD-11", "DEMO-IQD-12", "DEMO-IQD-13", "DEMO-IQD-14", "DEMO-IQD-21", "DEMO-IQD-22"]:
        f, i = F(n), existing.get(n) or info(n)
        iip3 = [r[2] - r[1] for r in f.rows]
        rows.append([n, f.frange(), f.span(1), f.span(4), span(min(iip3), max(iip3)),
                     "%s MHz\n%s ohm" % (i["bb"], num(f.rows[0][6])), i["lo"], f.supply(), i["notes"]])
    tables.append(table_sql("SelectionTable_IQ_Demodulator",
                            [("PartNumber", "Part Number"), ("RfRange", "RF / LO\n(MHz)"), ("Gain", "Conversion\nGain (dB)"),
                             ("NF", "NF\n(dB)"), ("IIP3", "IIP3\n(dBm)"), ("Baseband", "Baseband\nOutput"),
                             ("LoDrive", "LO Drive"), ("Supply", "Supply"), ("Notes", "Notes")],
                            [1.3, 1.2, 1.0, 0.9, 1.0, 1.3, 0.9, 0.9, 1.6], rows))

    # IQ modulators
    def iqm_cells(n, i, f):
        floor = [-174 + r[4] + r[1] for r in f.rows]
        return [n, f.frange(), "%s MHz\n%s ohm" % (i["bb"], num(f.rows[0][5])), f.span(1), f.span(2), f.span(3),
                span(min(floor), max(floor), "%.0f", " to ")]

    rows = []
    existing = {"DEMO-IQM-01": {"bb": "DC - 400", "supp": "-40 dBc / -42 dBc", "notes": "General purpose"}}
    for n in ["DEMO-IQM-01", "DEMO-IQM-11", "DEMO-IQM-12", "DEMO-IQM-13", "DEMO-IQM-14", "DEMO-IQM-15"]:
        f, i = F(n), existing.get(n) or info(n)
        rows.append(iqm_cells(n, i, f) + [i["supp"].replace(" / ", "\n"), f.supply(), i["notes"]])
    iqm_columns = [("PartNumber", "Part Number"), ("RfRange", "RF\n(MHz)"), ("Baseband", "Baseband\nInput"),
                   ("Gain", "Gain\n(dB)"), ("OIP3", "OIP3\n(dBm)"), ("OP1dB", "OP1dB\n(dBm)"),
                   ("NoiseFloor", "Noise Floor\n(dBm/Hz)")]
    tables.append(table_sql("SelectionTable_IQ Modulator",
                            iqm_columns + [("Suppression", "Carrier /\nSideband"), ("Supply", "Supply"), ("Notes", "Notes")],
                            [1.3, 1.1, 1.1, 0.9, 0.9, 0.9, 1.0, 1.1, 0.9, 1.4], rows))

    rows = []
    existing = {"DEMO-IQM-02": {"bb": "DC - 250", "pll": "Integer-N,\nVCO 3.4 - 3.8 GHz", "pn": "-105 dBc/Hz\nat 100 kHz", "notes": "1800 MHz\nonly"}}
    for n in ["DEMO-IQM-02", "DEMO-IQM-21", "DEMO-IQM-22", "DEMO-IQM-23", "DEMO-IQM-24", "DEMO-IQM-25"]:
        f, i = F(n), existing.get(n) or info(n)
        rows.append(iqm_cells(n, i, f) + [i["pll"], i["pn"], f.supply(), i["notes"]])
    tables.append(table_sql("SelectionTable_IQ Modulator with Integrated PLL",
                            iqm_columns + [("Synthesizer", "Synthesizer"), ("PhaseNoise", "Phase Noise"),
                                           ("Supply", "Supply"), ("Notes", "Notes")],
                            [1.3, 1.0, 1.0, 0.8, 0.8, 0.8, 1.0, 1.3, 1.1, 0.8, 1.2], rows))

    # Mixers: both sides where the part has both
    rows = []
    existing = {
        "DEMO-MIX-01": {"kind": "Passive FET,\nLO amplifier", "lo": "LO 700 - 2000\nIF DC - 300", "drive": "0 dBm"},
        "DEMO-MXP-01": {"kind": "Upconverter,\nintegrated PLL", "lo": "LO 1600 - 2000\nIF 70 - 200", "drive": "Internal"},
        "DEMO-MXP-02": {"kind": "Downconverter,\nintegrated PLL", "lo": "LO 1600 - 2000\nIF 70 - 200", "drive": "Internal"},
    }
    order = ["DEMO-MIX-01", "DEMO-MXP-01", "DEMO-MIX-11", "DEMO-MIX-12", "DEMO-MIX-13", "DEMO-MIX-14", "DEMO-MIX-15",
             "DEMO-MIX-16", "DEMO-MXP-02", "DEMO-MXP-11", "DEMO-MXP-12", "DEMO-MXP-13"]
    for n in order:
        i = existing.get(n) or info(n)
        sides = [s for s in (1, 0) if db.execute("SELECT 1 FROM temp.SampleSpec WHERE DeviceID = ? AND isRxMode = ?",
                                                  [n, s]).fetchall()]
        mixer_side = db.execute("SELECT DeviceType FROM Devices WHERE PartNumber = ? AND DeviceType LIKE 'Mixer (%'",
                                [n]).fetchall()
        gain, nf, iip3 = [], [], []
        for s in sides:
            f = F(n, s)
            label = ("Rx " if s else "Tx ") if len(sides) > 1 else ""
            gain.append(label + f.span(1))
            nf.append(label + f.span(4))
            ii = [r[2] - r[1] for r in f.rows]
            iip3.append(label + span(min(ii), max(ii)))
        f = F(n)
        if mixer_side:
            modes = "Tx and Rx" if len(mixer_side) > 1 else ("Rx" if "Rx" in mixer_side[0][0] else "Tx")
        else:
            modes = f.modes()
        rows.append([n, i["kind"], f.frange(), i["lo"], "\n".join(gain), "\n".join(nf), "\n".join(iip3), i["drive"],
                     f.supply(), modes])
    tables.append(table_sql("SelectionTable_Mixer",
                            [("PartNumber", "Part Number"), ("Kind", "Kind"), ("RfRange", "RF\n(MHz)"),
                             ("LoIf", "LO / IF\n(MHz)"), ("Gain", "Conversion\nGain (dB)"), ("NF", "NF\n(dB)"),
                             ("IIP3", "IIP3\n(dBm)"), ("LoDrive", "LO Drive"), ("Supply", "Supply"), ("Sides", "Sides")],
                            [1.3, 1.4, 1.0, 1.3, 1.2, 1.1, 1.1, 0.8, 0.8, 0.8], rows))

    # VGA / VVA
    rows = [gain_row("DEMO-VGA-01", "VGA", "Analog,\n0 - 3 V", "Settings differ\nby frequency")]
    for n in ["DEMO-VGA-11", "DEMO-VGA-12", "DEMO-VGA-13", "DEMO-VVA-11", "DEMO-VVA-12"]:
        i = info(n)
        rows.append(gain_row(n, i["kind"], i["step"], i["notes"]))
    tables.append(table_sql("SelectionTable_VGA", gain_columns, gain_widths, rows))

    # Baluns
    existing_bal = {"unbal": "0.5 dB / 5 deg", "rl": "14 dB", "build": "Wire-wound\ntransformer", "notes": "General purpose"}
    for ratio, first in (("1:1", "DEMO-BAL-11"), ("1:2", "DEMO-BAL-12"), ("1:4", "DEMO-BAL-14")):
        rows = []
        for n in [first] + [m[0] for m in BALUNS[ratio][3]]:
            f, i = F(n), (info(n) if n != first else existing_bal)
            rows.append([n, f.z(), f.frange(), f.span(1, -1), i["unbal"].replace(" / ", "\n"), i["rl"], i["build"],
                         i["notes"]])
        tables.append(table_sql("SelectionTable_Balun " + ratio,
                                [("PartNumber", "Part Number"), ("Impedance", "Impedance\n(ohm)"),
                                 ("FrequencyRange", "Frequency\n(MHz)"), ("InsertionLoss", "Insertion Loss\n(dB)"),
                                 ("Unbalance", "Amplitude /\nPhase Unbalance"), ("ReturnLoss", "Return Loss"),
                                 ("Construction", "Construction"), ("Notes", "Notes")],
                                [1.4, 1.0, 1.1, 1.1, 1.3, 1.0, 1.3, 1.5], rows))

    # IF SAW
    rows = []
    f = F("DEMO-SAW-01")
    rows.append(["DEMO-SAW-01", "70 / 140", "2 MHz", "8.5 at 70 MHz\n9.5 at 140 MHz", "35 dB", f.z(), "13.3 x 6.5 mm",
                 "Two stored IFs"])
    for n, centre, bw, losses, z, rej, pkg, use in IF_SAW:
        f = F(n)
        centre_loss = [r for r in f.rows if r[0] == centre][0][4]
        rows.append([n, num(centre), bw, "%.1f at centre\n%.1f at edges" % (centre_loss, max(f.col(4))), rej, f.z(), pkg, use])
    tables.append(table_sql("SelectionTable_IF SAW",
                            [("PartNumber", "Part Number"), ("Centre", "Centre\n(MHz)"), ("Bandwidth", "3 dB\nBandwidth"),
                             ("InsertionLoss", "Insertion Loss\n(dB)"), ("Rejection", "Stopband\nRejection"),
                             ("Impedance", "Zin / Zout\n(ohm)"), ("Package", "Package"), ("Application", "Application")],
                            [1.4, 0.9, 1.0, 1.3, 1.0, 1.0, 1.2, 1.6], rows))

    # RF SAW, transmit and receive
    for table, first, first_info, members, power_header in (
            ("SelectionTable_RF SAW Tx", "DEMO-SAW-02", ("900 MHz Tx", "25 dB", "+30 dBm"), RF_SAW_TX, "Power\nHandling"),
            ("SelectionTable_RF SAW Rx", "DEMO-SAW-03", ("900 MHz Rx", "30 dB", "+15 dBm"), RF_SAW_RX, "Max. Input\nLevel")):
        rows = []
        f = F(first)
        band, rej, power = first_info
        rows.append([first, band, f.frange(), f.span(1, -1), rej, power, f.z(), "3.0 x 3.0 mm"])
        for n, band, losses, rej, power in members:
            f = F(n)
            rows.append([n, band, f.frange(), "%.1f typ.\n%.1f max." % (min(f.col(4)), max(f.col(4))),
                         rej,
                         power, f.z(), info(n)["pkg"]])
        tables.append(table_sql(table,
                                [("PartNumber", "Part Number"), ("Band", "Band"), ("Passband", "Passband\n(MHz)"),
                                 ("InsertionLoss", "Insertion Loss\n(dB)"), ("Rejection", "Rejection"),
                                 ("Power", power_header), ("Impedance", "Zin / Zout\n(ohm)"), ("Package", "Package")],
                                [1.4, 1.1, 1.2, 1.2, 1.3, 1.0, 1.0, 1.2], rows))
    return tables


HEADER_TABLES = """\
-- Device selection tables: one table "SelectionTable_" + type per family, written by data/samplegen.py from
-- the parts of sample.sql (change the script, not these rows). The first column FORMATDATA_FormatTag marks a
-- formatted table; the rows whose first cell is |#|COLHEADER|#| and |#|COLWIDTH|#| give the shown column
-- headers and relative widths; FORMATDATA_NrRowsToAllow, the last column, the text lines of each data row
-- (cells hold line breaks as char(10)). Every part listed here is a part of Devices.
"""


def main():
    path = os.path.join(HERE, "sample.sql")
    with open(path) as f:
        text = f.read()
    head = text.split(MARKER)[0].rstrip("\n") + "\n\n"
    sample = head + catalogue_sql()
    with open(path, "w") as f:
        f.write(sample)
    db = sample_db(sample)
    with open(os.path.join(HERE, "selectiontables.sql"), "w") as f:
        f.write(HEADER_TABLES + "\n" + "\n".join(selection_tables(db)))
    print("%d catalogue parts written" % len(PARTS))


if __name__ == "__main__":
    main()
