#!/usr/bin/env python3
"""The 20-stage cascade of bench/cascade_bench.cpp written plainly in Python: the same stages, the same
inputs and the same formulas, every figure computed at every stage. cascade_bench runs it and prints the
ratio of the two times.

Prints one line "python_cascade_us <median CPU microseconds per cascade>" and one line "figures <name>=<value>..."
with the chain's results, which the benchmark compares with its own.
"""
import math
import statistics
import sys
import time

THERMAL_NOISE_DENSITY_DBM_HZ = 173.8
THERMAL_NOISE_DENSITY_W_HZ = 4.14e-21
SFDR_SLOPE = 0.6666
ACLR_PAR_FACTOR = 1.6
ACLR_OFFSET = 20.75


def log10_or_zero(x):
    if x <= 0:
        return 0.0
    return math.log(x) / math.log(10.0)


def stages():
    """Twenty stages of varied figures and impedances (the benchmark's fillChain), as tuples of
    (gain dB, OIP3 dBm, OP1dB dBm, NF dB, Zin, Zout, voltage gain dB, gain ratio, OIP3 W, OP1dB W, noise
    factor, DC power W)."""
    out = []
    for i in range(20):
        gain = -3.0 if i % 3 == 2 else 6.0 + i % 4
        oip3 = 30.0 + i
        op1db = 20.0 + i
        nf = 1.5 + 0.25 * (i % 5)
        zin = 75.0 if i % 4 == 1 else 50.0
        zout = 100.0 if i % 5 == 3 else 50.0
        vcc = 5.0
        isup = 50.0 + 10 * i
        out.append((gain, oip3, op1db, nf, zin, zout, gain - 20 * log10_or_zero(math.sqrt(zin / zout)),
                    10 ** (gain / 10), 10 ** ((oip3 - 30) / 10), 10 ** ((op1db - 30) / 10), 10 ** (nf / 10),
                    isup / 1000 * vcc))
    return out


def cascade(chain, pin, bandwidth_mhz, par, min_sn):
    first = True
    vrms = nvd = 0.0
    for (s_gain, s_oip3, s_op1db, s_nf, s_zin, s_zout, s_vgain, s_gain_lin, s_oip3_w, s_op1db_w, s_noise_factor,
         s_dc_power) in chain:
        if first:
            first = False
            vgain = s_vgain
            gain = s_gain
            gain_lin = s_gain_lin
            oip3_w = s_oip3_w
            oip3 = s_oip3
            noise_factor = s_noise_factor
            nf = s_nf
            noise_density = nf + gain - THERMAL_NOISE_DENSITY_DBM_HZ
            op1db_w = s_op1db_w
            op1db = s_op1db
            stage_pin = pin
            pout = pin + s_gain
            dc_power = s_dc_power
        else:
            zin, zp = s_zin, prev_zout
            m = 0.0
            dv = 0.0
            if zin + zp != 0:
                gamma = (zin - zp) / (zin + zp)
                m = 1 - gamma * gamma
                dv = 20 * log10_or_zero((2 * zin) / (zin + zp))
            lm = 10 * log10_or_zero(m)
            vgain = s_vgain + vgain + dv
            stage_pin = pout
            pout = s_gain + stage_pin + lm
            noise_factor = (s_noise_factor - 1) / gain_lin + noise_factor
            gain = s_gain + gain + lm
            gain_lin = s_gain_lin * gain_lin * m
            oip3_w = 1 / (1 / (s_gain_lin * oip3_w * m) + 1 / s_oip3_w)
            op1db_w = 1 / (1 / (s_gain_lin * op1db_w * m) + 1 / s_op1db_w)
            nf = 10 * log10_or_zero(noise_factor)
            noise_density = nf + gain - THERMAL_NOISE_DENSITY_DBM_HZ
            oip3 = 10 * log10_or_zero(oip3_w) + 30
            op1db = 10 * log10_or_zero(op1db_w) + 30
            dc_power = s_dc_power + dc_power
        rms_backoff = s_op1db - pout
        peak_backoff = s_op1db - (par + pout)
        product = 10 ** (pout / 10) * (s_zout * 0.001)
        if product >= 0:
            vrms = math.sqrt(product)
        vpp = 10 ** ((par + 3) / 20) * (2 * vrms)
        product = 10 ** (noise_density / 10) * (s_zout * 0.001)
        if product >= 0:
            nvd = 10 ** 9 * math.sqrt(product)
        prev_zout = s_zout

    lb = log10_or_zero(bandwidth_mhz * 1000000)
    aclr = 10 * log10_or_zero(10 ** ((ACLR_PAR_FACTOR * par - ACLR_OFFSET + 3 * pout - 2 * oip3) / 10)
                              + 10 ** ((10 * lb + noise_density) / 10)) - pout
    imd = 2 * (pout - 3 - oip3)
    snr = pin + THERMAL_NOISE_DENSITY_DBM_HZ - nf - 10 * lb
    sfdr = SFDR_SLOPE * (oip3 - (gain + nf + 30 + 10 * (lb + log10_or_zero(THERMAL_NOISE_DENSITY_W_HZ))))
    rx_sensitivity = 10 * lb + noise_density + min_sn - gain
    noise_floor = 10 * lb + noise_density
    return {"gain": gain, "vgain": vgain, "pout": pout, "nf": nf, "oip3": oip3, "op1db": op1db, "vrms": vrms,
            "vpp": vpp, "nvd": nvd, "aclr": aclr, "imd": imd, "snr": snr, "sfdr": sfdr,
            "rx_sensitivity": rx_sensitivity, "noise_floor": noise_floor, "rms_backoff": rms_backoff,
            "peak_backoff": peak_backoff, "input_power": stage_pin, "dc_power": dc_power}


def main():
    chain = stages()
    inputs = (-30.0, 1.0, 6.0, 10.0)  # Pin dBm, bandwidth MHz, peak-to-average dB, minimum S/N dB
    budget = float(sys.argv[1]) if len(sys.argv) > 1 else 0.5  # seconds of measuring (wall clock)
    runs = 200
    samples = []
    deadline = time.perf_counter() + budget
    while True:
        # CPU time, as the benchmark reports its own: other work on a shared machine counts in neither.
        start = time.process_time()
        for _ in range(runs):
            cascade(chain, *inputs)
        samples.append((time.process_time() - start) / runs * 1e6)
        if time.perf_counter() >= deadline and len(samples) >= 5:
            break
    print("python_version %s" % sys.version.split()[0])
    print("python_cascade_us %.4f" % statistics.median(samples))
    c = cascade(chain, *inputs)
    print("figures " + " ".join("%s=%.17g" % (k, c[k]) for k in
                                ("gain", "vgain", "pout", "nf", "oip3", "op1db", "vrms", "vpp", "nvd", "aclr",
                                 "snr", "sfdr", "noise_floor")))


if __name__ == "__main__":
    main()
