/*
 * Builds the fixed set of reference pages, such as unit conversions, decibel and return-loss
 * tables, radar bands, physical constants, E-series values and pad attenuators, together with the
 * numeric helpers they use. Each private builder fills a Page with a file name, a subtitle, Tables
 * made of Blocks (column headings with units, rows of ready-made strings, and indexes of shaded or
 * bold rows), and optional plots, diagrams and HTML notes. All cell texts come from fixedText,
 * significantText, scientificText and general, which write '.' as the decimal point and U+2212 for
 * a minus. The public calculation functions (dBm, return loss, E-series, pads) feed these pages.
 * referencePages builds every page once, on its first call.
 */
#include "mainwindow/referencetables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "calculator/clscalc5_mil_mm.h"
#include "calculator/clscalc9_nf_nsd.h"
#include "core/cascade.h"
#include "core/numbertext.h"

namespace vantrel::mainwindow::reference {

namespace {

// Used in place of the ASCII '-' in displayed negative values and exponents.
const std::string minus = "\u2212";
const std::string ohm = "\u03A9";
const std::string micro = "\u00B5";

// std::to_chars with fixed format ignores the locale and rounds to exactly `decimals` places. A
// negative result keeps the ASCII '-', which fixedText then replaces.
std::string toFixed(double x, int decimals) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

// Counts digits from the first non-zero digit onward and skips '.' and '-': "10.00" counts 4 and
// "0.0120" counts 3.
int significantDigitsOf(const std::string& s) {
    int n = 0;
    bool leading = true;
    for (char c : s) {
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++n;
    }
    return n;
}

// "1.380649 × 10^{−23}": d significant digits of the mantissa, trailing zeros kept.
std::string scientificText(double x, int digits) {
    // Zero has no logarithm, so it returns early.
    if (x == 0) return "0";
    // e is the decade of |x|. For kT0 = 4.0039e-21, log10 is -20.40, so e = -21 and m = 4.0039.
    int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    double m = x / std::pow(10.0, e);
    // Goes through fixedText so that a negative mantissa gets U+2212.
    std::string mant = fixedText(m, digits - 1);
    // Checks whether the rounded mantissa starts with "10". For example, 9.99996 at 4 digits gives
    // "10.000", so e is raised by one and the mantissa is recomputed as "1.000".
    if (toFixed(std::fabs(m), digits - 1).rfind("10", 0) == 0) {  // 9.9999... rounded up
        ++e;
        mant = fixedText(x / std::pow(10.0, e), digits - 1);
    }
    // A value in [1, 10) is shown without a power of ten.
    if (e == 0) return mant;
    return mant + " \u00D7 10^{" + (e < 0 ? minus : std::string()) + std::to_string(std::abs(e)) + "}";
}

// The same as rich text: "4.14 &times; 10<sup>&minus;21</sup>".
std::string htmlScientific(double x, int digits) {
    // When the marker is absent (zero, or an exponent of 0), the plain text is already valid rich
    // text.
    std::string s = scientificText(x, digits);
    const auto hat = s.find(" \u00D7 10^{");
    if (hat == std::string::npos) return s;
    // Takes the exponent text after the "{". pop_back then removes the closing "}", which leaves a
    // U+2212 sign in place.
    std::string exp = s.substr(hat + std::string(" \u00D7 10^{").size());
    exp.pop_back();
    return s.substr(0, hat) + " &times; 10<sup>" + exp + "</sup>";
}

// Texts of a general number with "." whatever the locale, U+2212 for a minus.
std::string general(double v) {
    // Only a leading '-' is swapped for U+2212.
    std::string s = core::formatGeneral(v, '.');
    if (!s.empty() && s[0] == '-') s = minus + s.substr(1);
    return s;
}

// A unit prefix for a block whose largest value is maxValue: the power of 1000 at or below it.
struct Prefix {
    double factor;
    std::string symbol;
};
// Tries the prefixes from kilo down to pico and takes the first factor not above maxValue. For a
// maximum of 0.0035 V this picks "m", so the cells show millivolts.
Prefix prefixFor(double maxValue) {
    static const Prefix prefixes[] = {{1e3, "k"}, {1, ""}, {1e-3, "m"}, {1e-6, micro}, {1e-9, "n"}, {1e-12, "p"}};
    for (const Prefix& p : prefixes)
        if (maxValue >= p.factor) return p;
    // Reached when maxValue is below 1e-12, zero or NaN, so the block falls back to pico.
    return prefixes[5];
}

// Returns an inclusive range that is empty when from > to. Step must be positive. indexes(55, 175,
// 5) gives 55, 60, ..., 175, which is 25 values.
std::vector<int> indexes(int from, int to, int step = 1) {
    std::vector<int> v;
    for (int i = from; i <= to; i += step) v.push_back(i);
    return v;
}

// Every second row shaded, for reading across.
void shadeAlternateRows(Block& b) {
    // Uses zero-based indexes 1, 3, 5, ... into rows, so it must run after the rows are filled.
    for (int r = 1; r < static_cast<int>(b.rows.size()); r += 2) b.shadedRows.push_back(r);
}

// Blocks of (argument, converted value) whose value column gets the unit prefix of the block's largest value.
Block prefixedBlock(const std::vector<double>& args, const std::string& argHeading, const std::string& argUnit,
                    int argDecimals, const std::string& valueHeading, const std::string& baseUnit,
                    const std::function<double(double)>& f, int digits) {
    // f is evaluated once here to find the maximum and again for each row. Because maxValue starts
    // at 0, a block whose values are all non-positive gets the pico prefix.
    double maxValue = 0;
    for (double a : args) maxValue = std::max(maxValue, f(a));
    // For -60 to -36 dBm in Vrms, the maximum is 3.544e-3 V, which gives prefix "m", so -60 dBm
    // (2.236e-4 V) shows as 0.2236 mV.
    const Prefix p = prefixFor(maxValue);
    Block b;
    b.columns = {{argHeading, argUnit}, {valueHeading, p.symbol + baseUnit}};
    for (double a : args) b.rows.push_back({fixedText(a, argDecimals), significantText(f(a) / p.factor, digits)});
    shadeAlternateRows(b);
    return b;
}

// Scaling integer counts avoids the drift that repeatedly adding 0.1 would cause.
std::vector<double> asDoubles(const std::vector<int>& v, double scale) {
    std::vector<double> d;
    for (int i : v) d.push_back(i * scale);
    return d;
}

Page dbmVoltagePage(const std::string& file, bool peakToPeak) {
    Page page;
    page.file = file;
    const std::string what = peakToPeak ? "peak-to-peak voltage of a sine (CW)" : "rms voltage";
    page.subtitle = "Power in dBm and the " + what + " it gives across 50 " + ohm + ".";
    // Both conversions assume a 50 ohm load.
    const auto f = [peakToPeak](double dBm) {
        return peakToPeak ? dbmToVppSine(dBm, 50) : dbmToVrms(dBm, 50);
    };
    Table t;
    // Four blocks of 25 dBm values each: -60..-36, -35..-11, -10..14 and 15..39. Each block picks
    // its own unit prefix.
    for (int from = -60; from < 40; from += 25)
        t.blocks.push_back(prefixedBlock(asDoubles(indexes(from, from + 24), 1), "Power", "dBm", 0,
                                         peakToPeak ? "Vpp" : "Vrms", "V", f, 4));
    page.tables.push_back(t);
    page.notesHtml = peakToPeak
        ? "<p><i>V</i><sub>pp</sub> = 2&#8239;&#8730;2 &middot; <i>V</i><sub>rms</sub> = 2&#8239;&#8730;2 &middot; "
          "&#8730;(10<sup><i>P</i>/10</sup> &middot; 0.001 W &middot; <i>R</i>), with <i>P</i> the power in "
          "dBm and <i>R</i> = 50 &Omega;. This holds for a single sine (CW); a modulated signal with a "
          "peak-to-average ratio PAR (dB) swings 10<sup>PAR/20</sup> times more. "
          "Four significant digits.</p>"
        : "<p><i>V</i><sub>rms</sub> = &#8730;(10<sup><i>P</i>/10</sup> &middot; 0.001 W &middot; <i>R</i>), "
          "with <i>P</i> the power in dBm and <i>R</i> = 50 &Omega;. The rms voltage does not depend on the "
          "waveform. Four significant digits.</p>";
    return page;
}

Page dbmWattPage() {
    Page page;
    page.file = "ref_data_dbm_to_watt_conversion.jpg";
    page.subtitle = "Power in dBm and in watts.";
    Table t;
    // Four blocks: -40..-16, -15..9, 10..34 and 35..59 dBm, so the watt prefixes run from nano to
    // kilo.
    for (int from = -40; from < 60; from += 25)
        t.blocks.push_back(prefixedBlock(asDoubles(indexes(from, from + 24), 1), "Power", "dBm", 0, "Power",
                                         "W", dbmToWatts, 4));
    page.tables.push_back(t);
    page.notesHtml =
        "<p><i>P</i><sub>W</sub> = 10<sup>(<i>P</i><sub>dBm</sub> &minus; 30)/10</sup> W; "
        "0 dBm = 1 mW, +30 dBm = 1 W, +60 dBm = 1 kW. Every 10 dB is a factor of 10, every 3 dB about 2. "
        "Four significant digits.</p>";
    return page;
}

// Writes the four lowest bits of v, most significant first, so 13 gives "1101". Higher bits are
// ignored.
std::string binary4(int v) {
    std::string s;
    for (int bit = 3; bit >= 0; --bit) s += ((v >> bit) & 1) ? '1' : '0';
    return s;
}

Page decimalBinaryPage() {
    Page page;
    page.file = "hex.jpg";
    page.subtitle = "Decimal numbers 0 to 255 (one byte) with their hexadecimal and binary digits.";
    page.introHtml =
        "<p>Find the decimal number in the grid. Its <b>hexadecimal</b> digits are the row's digit followed "
        "by the column's digit; its <b>binary</b> digits are the row's four bits followed by the column's "
        "four bits. Example: 173 is in row A (1010) and column D (1101): 173 = AD hex = 1010&#8239;1101 "
        "binary.</p>";
    Table t;
    Block grid;
    // The first column labels each row with its hex digit and bits. Header cells use "\n" to split
    // into two lines.
    grid.columns.push_back({"Row", "hex  binary"});
    const char* hex = "0123456789ABCDEF";
    for (int c = 0; c < 16; ++c) grid.columns.push_back({std::string(1, hex[c]) + "\n" + binary4(c), ""});
    for (int r = 0; r < 16; ++r) {
        std::vector<std::string> row{std::string(1, hex[r]) + "   " + binary4(r)};
        // The cell at row r, column c holds 16r + c, so the row digit is the high nibble and the
        // column digit is the low nibble.
        for (int c = 0; c < 16; ++c) row.push_back(std::to_string(16 * r + c));
        grid.rows.push_back(row);
        if (r % 2 == 1) grid.shadedRows.push_back(r);
    }
    t.blocks.push_back(grid);
    Block powers;
    powers.columns = {{"n", ""}, {"2^{n}", "decimal"}, {"2^{n}", "hex"}};
    for (int n = 0; n < 16; ++n) {
        // Covers 2^0 to 2^15. std::to_chars in base 16 writes lowercase letters, so they are
        // upper-cased to match the grid: 2^10 gives "400".
        const long v = 1L << n;
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
        std::string h(buf, r.ptr);
        std::transform(h.begin(), h.end(), h.begin(), [](char ch) { return static_cast<char>(std::toupper(ch)); });
        powers.rows.push_back({std::to_string(n), std::to_string(v), h});
    }
    t.blocks.push_back(powers);
    page.tables.push_back(t);
    page.notesHtml =
        "<p>A number above 255 is split into bytes: 1000 = 3 &middot; 256 + 232 = 03E8 hex = "
        "0000&#8239;0011&#8239;1110&#8239;1000 binary. Each hexadecimal digit stands for four bits; "
        "the value of bit <i>n</i> is 2<sup><i>n</i></sup> (right-hand table). The RF calculator (Tools menu) "
        "converts whole numbers up to 999&#8239;999&#8239;999&#8239;999&#8239;999.</p>";
    return page;
}

Page evmPage() {
    Page page;
    page.file = "evm.jpg";
    page.subtitle = "Error vector magnitude in percent of the reference and in dB.";
    Table t;
    // The groups are 0.1..2.5 and 2.6..5.0 in steps of 0.1, 5.2..10.0 in steps of 0.2, and 11..35
    // in steps of 1. decimals[g] gives the percent column's precision for each group.
    const std::vector<std::vector<double>> groups{asDoubles(indexes(1, 25), 0.1), asDoubles(indexes(26, 50), 0.1),
                                                  asDoubles(indexes(26, 50, 1), 0.2), asDoubles(indexes(11, 35), 1)};
    const int decimals[] = {1, 1, 1, 0};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Block b;
        b.columns = {{"EVM", "%"}, {"EVM", "dB"}};
        // For example, 0.1 % becomes 20·log10(0.001) = -60.00 dB.
        for (double p : groups[g]) b.rows.push_back({fixedText(p, decimals[g]), fixedText(evmPercentToDb(p), 2)});
        shadeAlternateRows(b);
        t.blocks.push_back(b);
    }
    page.tables.push_back(t);
    page.notesHtml =
        "<p>EVM<sub>dB</sub> = 20 &middot; log<sub>10</sub>(EVM<sub>%</sub> / 100). 10 % is &minus;20 dB, "
        "1 % is &minus;40 dB; halving the EVM gains 6.02 dB. The RF calculator (Tools menu) converts any "
        "value both ways.</p>";
    return page;
}

Page gainPage() {
    Page page;
    page.file = "gain.jpg";
    page.subtitle = "Gain in dB and the power and voltage ratios it stands for (negative dB: a loss).";
    Table t;
    // Three blocks: -20..-1, 0..19 and 20..39 dB.
    for (int from = -20; from < 40; from += 20) {
        Block b;
        b.columns = {{"Gain", "dB"}, {"Power ratio", "Pout / Pin"}, {"Voltage ratio", "Vout / Vin"}};
        // The power ratio is 10^(g/10) and the voltage ratio is 10^(g/20). At 3 dB these read
        // 1.995 and 1.413.
        for (int g : indexes(from, from + 19))
            b.rows.push_back({fixedText(g, 0), significantText(std::pow(10.0, g / 10.0), 4),
                              significantText(std::pow(10.0, g / 20.0), 4)});
        shadeAlternateRows(b);
        t.blocks.push_back(b);
    }
    page.tables.push_back(t);
    page.notesHtml =
        "<p><i>G</i><sub>dB</sub> = 10 &middot; log<sub>10</sub>(<i>P</i><sub>out</sub> / <i>P</i><sub>in</sub>) "
        "= 20 &middot; log<sub>10</sub>(<i>V</i><sub>out</sub> / <i>V</i><sub>in</sub>). The voltage ratio "
        "holds between equal impedances; across different input and output impedances see Help &gt; "
        "Voltage Gain vs. Power Gain. Four significant digits.</p>";
    return page;
}

Page bandsPage() {
    Page page;
    page.file = "ref_data_frequency_bands.jpg";
    page.subtitle = "Letter designations for radar frequency bands (IEEE Std 521), with their wavelengths.";
    const double c = 299792458.0;
    const auto& bands = radarBands();
    Table low, high;
    Block lb, hb;
    lb.columns = {{"Band", ""}, {"From", "MHz"}, {"To", "MHz"}, {"Wavelength\nfrom", "m"}, {"Wavelength\nto", "m"}};
    hb.columns = {{"Band", ""}, {"From", "GHz"}, {"To", "GHz"}, {"Wavelength\nfrom", "mm"}, {"Wavelength\nto", "mm"}};
    for (const Band& b : bands) {
        // Bands ending at or below 1 GHz (HF, VHF, UHF) go into the MHz/metre table. All others go
        // into the GHz/millimetre table.
        if (b.highHz <= 1e9) {
            lb.rows.push_back({b.letter, general(b.lowHz / 1e6), general(b.highHz / 1e6),
                               significantText(c / b.lowHz, 4), significantText(c / b.highHz, 4)});
        } else {
            // The wavelength "from" column uses the lower frequency, so it holds the longer
            // wavelength. L band reads 299.8 mm down to 149.9 mm.
            hb.rows.push_back({b.letter, general(b.lowHz / 1e9), general(b.highHz / 1e9),
                               significantText(c / b.lowHz * 1000, 4), significantText(c / b.highHz * 1000, 4)});
        }
    }
    lb.caption = "Below 1 GHz";
    hb.caption = "From 1 GHz";
    low.blocks.push_back(lb);
    high.blocks.push_back(hb);
    // The two tables each hold a single block.
    page.tables = {low, high};
    page.diagram = Diagram::BandChart;
    page.notesHtml =
        "<p>Wavelength in free space &lambda; = <i>c</i> / <i>f</i>, <i>c</i> = 299&#8239;792&#8239;458 m/s "
        "(four significant digits). The letter bands are the radar designations of IEEE Std 521; other "
        "services (for example satellite bands) use some of the letters with other limits.</p>";
    return page;
}

Page milToMmPage() {
    Page page;
    page.file = "mil_to_mm.jpg";
    page.subtitle = "Lengths in mil (thousandths of an inch) and in millimetres.";
    Table t;
    // Four blocks of 25 rows: 1..25, 26..50, 55..175 in steps of 5, and 200..1400 in steps of 50.
    const std::vector<std::vector<int>> groups{indexes(1, 25), indexes(26, 50), indexes(55, 175, 5),
                                               indexes(200, 1400, 50)};
    for (const auto& g : groups) {
        Block b;
        b.columns = {{"Length", "mil"}, {"Length", "mm"}};
        // The mil value is an integer, so it prints without decimals. The millimetre column always
        // shows four places.
        for (int mil : g) b.rows.push_back({std::to_string(mil), fixedText(mil * MillimetresPerMil, 4)});
        shadeAlternateRows(b);
        t.blocks.push_back(b);
    }
    page.tables.push_back(t);
    page.notesHtml =
        "<p>1 mil = 0.001 inch = 0.0254 mm exactly; mm = mil &times; 0.0254. The values are exact.</p>";
    return page;
}

Page mmToMilPage() {
    Page page;
    page.file = "mm_to_mil.jpg";
    page.subtitle = "Lengths in millimetres and in mil (thousandths of an inch).";
    Table t;
    struct Group {
        std::vector<int> steps;
        double scale;
        int decimals;
    };
    // Each length is built as an integer step times a scale: 0.01..0.25 mm, 0.30..1.50 mm,
    // 1.6..4.0 mm and 5..29 mm, each shown with its own number of decimals.
    const Group groups[] = {{indexes(1, 25), 0.01, 2}, {indexes(6, 30), 0.05, 2}, {indexes(16, 40), 0.1, 1},
                            {indexes(5, 29), 1, 0}};
    for (const Group& g : groups) {
        Block b;
        b.columns = {{"Length", "mm"}, {"Length", "mil"}};
        for (int s : g.steps) {
            const double mm = s * g.scale;
            // The mil column always uses two decimals, whatever the millimetre group.
            b.rows.push_back({fixedText(mm, g.decimals), fixedText(mm / MillimetresPerMil, 2)});
        }
        shadeAlternateRows(b);
        t.blocks.push_back(b);
    }
    page.tables.push_back(t);
    page.notesHtml =
        "<p>mil = mm / 0.0254 = mm &times; 39.370&#8239;08 (1 mil = 0.0254 mm exactly); two decimals. "
        "The RF calculator (Tools menu) converts any length both ways.</p>";
    return page;
}

// One row of the constants table; every field is already formatted text.
struct ConstantRow {
    std::string name, symbol, value, unit, use;
};

Page constantsPage() {
    Page page;
    page.file = "constants.jpg";
    page.subtitle = "Physical constants of RF work, and the values Vantrel itself computes with.";
    const double k = 1.380649e-23;
    const double T0 = 290;
    const double c = 299792458.0;
    const double mu0 = 1.25663706212e-6;
    const double q = 1.602176634e-19;
    const double h = 6.62607015e-34;
    // kT0 is about 4.004e-21 W/Hz.
    const double kT0 = k * T0;
    // Converts W/Hz to dBm/Hz. For kT0 this is 10·log10(4.004e-18), which is -173.98.
    const auto dBmPerHz = [](double wPerHz) { return 10 * std::log10(wPerHz * 1000); };
    // The mil/mm calculator is set to 1 mm and asked for mil, so the last row shows the factor
    // that calculator itself uses.
    calculator::clsCalc5_mil_mm lengths;
    lengths.LengthInmm(1);
    lengths.calcLengthInmil_using_LengthInmm();
    // Turns the calculator's zero-NF noise density back into W/Hz (10^(N/10)/1000) and divides by
    // k, which gives the temperature it implies.
    const double calcKelvin = std::pow(10.0, calculator::NoiseSDdBmAtZeroNF / 10) / 1000 / k;

    // The value column is computed from the local constants at the shown precision. The last
    // column sets beside it the constants from core and from the calculator.
    const std::vector<ConstantRow> rows{
        {"Boltzmann constant", "k", scientificText(k, 7), "J/K", "exact (SI)"},
        {"Standard noise temperature", "T\u2080", "290", "K", ""},
        {"Thermal noise density kT\u2080", "kT\u2080", scientificText(kT0, 4), "W/Hz",
         "SFDR: " + scientificText(core::ThermalNoiseDensity_WHz, 3) + " W/Hz"},
        {"Thermal noise density kT\u2080", "", fixedText(dBmPerHz(kT0), 2), "dBm/Hz",
         "NSD, SNR: " + general(-core::ThermalNoiseDensity_dBmHz) + " dBm/Hz"},
        {"Thermal noise density at 25 \u00B0C", "kT", fixedText(dBmPerHz(k * 298.15), 2), "dBm/Hz",
         "RF calculator: " + general(calculator::NoiseSDdBmAtZeroNF) + " dBm/Hz"},
        {"Noise voltage density \u221A(kT\u2080R), R = 50 " + ohm, "", significantText(std::sqrt(kT0 * 50) * 1e9, 4),
         "nV/\u221AHz", "across a matched load"},
        {"Open-circuit noise voltage \u221A(4kT\u2080R), R = 50 " + ohm, "",
         significantText(std::sqrt(4 * kT0 * 50) * 1e9, 4), "nV/\u221AHz", ""},
        {"Speed of light in vacuum", "c", "299 792 458", "m/s", "exact (SI)"},
        {"Magnetic constant", "\u00B5\u2080", scientificText(mu0, 12), "H/m", "CODATA 2018"},
        {"Electric constant 1/(\u00B5\u2080c\u00B2)", "\u03B5\u2080", scientificText(1 / (mu0 * c * c), 11), "F/m",
         ""},
        {"Impedance of free space \u00B5\u2080c", "Z\u2080", significantText(mu0 * c, 10), ohm, "\u2248 120\u03C0 " + ohm},
        {"Elementary charge", "e", scientificText(q, 10), "C", "exact (SI)"},
        {"Planck constant", "h", scientificText(h, 9), "J\u00B7s", "exact (SI)"},
        {"Thermal voltage kT\u2080/e", "V_{T}", significantText(kT0 / q * 1000, 4), "mV", ""},
        {"Wavelength at 1 GHz in free space", "\u03BB", significantText(c / 1e9 * 1000, 6), "mm", ""},
        {"0 dBm across 50 " + ohm, "", significantText(dbmToVrms(0, 50) * 1000, 4), "mVrms", ""},
        {"Length of 1 mil", "", "25.4", micro + "m", "RF calculator: " + general(lengths.LengthInmil()) + " mil/mm"},
    };
    Table t;
    Block b;
    b.columns = {{"Quantity", ""}, {"Symbol", ""}, {"Value", ""}, {"Unit", ""}, {"Exactness; value Vantrel uses", ""}};
    for (const ConstantRow& r : rows) b.rows.push_back({r.name, r.symbol, r.value, r.unit, r.use});
    t.blocks.push_back(b);
    page.tables.push_back(t);
    // The notes are assembled at run time from the same constants, so the dB differences from kT0
    // follow any change to core::ThermalNoiseDensity_* or NoiseSDdBmAtZeroNF.
    page.notesHtml =
        "<p>The noise densities of the table: 10 &middot; log<sub>10</sub>(<i>kT</i> &middot; 1000) dBm/Hz. "
        "Vantrel's cascade takes the thermal noise density as &minus;" +
        general(core::ThermalNoiseDensity_dBmHz) +
        " dBm/Hz (output NSD, noise floor, SNR, Rx sensitivity) and as " +
        htmlScientific(core::ThermalNoiseDensity_WHz, 3) + " W/Hz (" +
        fixedText(dBmPerHz(core::ThermalNoiseDensity_WHz), 2) +
        " dBm/Hz) in the SFDR; the RF calculator's noise-figure converter uses " +
        general(calculator::NoiseSDdBmAtZeroNF) + " dBm/Hz, kT at " + fixedText(calcKelvin, 2) +
        " K. Against kT<sub>0</sub> at 290 K these read noise " +
        fixedText(-core::ThermalNoiseDensity_dBmHz - dBmPerHz(kT0), 2) + " dB, " +
        fixedText(dBmPerHz(core::ThermalNoiseDensity_WHz) - dBmPerHz(kT0), 2) + " dB and " +
        fixedText(calculator::NoiseSDdBmAtZeroNF - dBmPerHz(kT0), 2) +
        " dB higher.</p>";
    return page;
}

Page padPage(bool pi) {
    Page page;
    page.file = pi ? "Pi_Pad_Attenuator.jpg" : "T_Pad_Attenuator.jpg";
    page.subtitle = std::string(pi ? "Pi" : "T") + " pad attenuators of 1 to 30 dB between 50 " + ohm +
                    " terminations, built from the nearest E96 (1 %) resistors.";
    const double z0 = 50;
    Block a, ideal, e96, real;
    a.columns = {{"Attenuation", "dB"}};
    ideal.caption = "Exact values";
    e96.caption = "Nearest E96 (1 %)";
    real.caption = "Pad built from the E96 values";
    // In a Pi pad the shunt legs are R1 and the series arm is R2. In a T pad it is the other way
    // round, which is why the column order differs.
    const std::string shuntName = pi ? "R1 shunt\n(each)" : "R2 shunt";
    const std::string seriesName = pi ? "R2 series" : "R1 series\n(each)";
    if (pi) {
        ideal.columns = {{shuntName, ohm}, {seriesName, ohm}};
    } else {
        ideal.columns = {{seriesName, ohm}, {shuntName, ohm}};
    }
    // The E96 block reuses the exact block's headings.
    e96.columns = ideal.columns;
    real.columns = {{"Attenuation", "dB"}, {"Input\nimpedance", ohm}, {"Return\nloss", "dB"}};
    for (int dB = 1; dB <= 30; ++dB) {
        // PadResistors holds shunt then series for both topologies. A 10 dB Pi pad gives shunt
        // 96.25 ohm and series 71.15 ohm.
        const PadResistors x = pi ? idealPiPad(dB, z0) : idealTPad(dB, z0);
        // Each resistor is rounded to E96 on its own, nearest in ratio: 96.25 becomes 95.3 and
        // 71.15 becomes 71.5.
        const PadResistors s{nearestInSeries(x.shunt, 96), nearestInSeries(x.series, 96)};
        // The performance comes from the rounded resistors, so it shows the error the rounding
        // introduces.
        const PadPerformance p = pi ? piPadPerformance(s, z0) : tPadPerformance(s, z0);
        a.rows.push_back({std::to_string(dB)});
        std::vector<std::string> exact{significantText(x.shunt, 4), significantText(x.series, 4)};
        std::vector<std::string> standard{significantText(s.shunt, 3), significantText(s.series, 3)};
        // A T pad lists the series arm first, so the shunt-first pairs are swapped to match its
        // headings.
        if (!pi) {
            std::swap(exact[0], exact[1]);
            std::swap(standard[0], standard[1]);
        }
        ideal.rows.push_back(exact);
        e96.rows.push_back(standard);
        // Return loss above 60 dB, including the infinite value of an exact 50 ohm match, prints
        // as "> 60".
        real.rows.push_back({fixedText(p.attenuationDb, 2), fixedText(p.inputOhms, 2),
                             p.returnLossDb > 60 ? std::string("> 60") : fixedText(p.returnLossDb, 1)});
        // Even dB values sit at odd row indexes (dB - 1). All four blocks shade the same rows so
        // their rows line up.
        if (dB % 2 == 0) {
            a.shadedRows.push_back(dB - 1);
            ideal.shadedRows.push_back(dB - 1);
            e96.shadedRows.push_back(dB - 1);
            real.shadedRows.push_back(dB - 1);
        }
    }
    // The four blocks form one table, side by side, with one row per dB.
    page.tables.push_back(Table{{a, ideal, e96, real}});
    page.diagram = pi ? Diagram::PiPad : Diagram::TPad;
    page.notesHtml =
        pi ? "<p>With <i>K</i> = 10<sup><i>A</i>/20</sup> and <i>Z</i><sub>0</sub> = 50 &Omega;: "
             "R1 = <i>Z</i><sub>0</sub> (<i>K</i> + 1) / (<i>K</i> &minus; 1) (each shunt leg), "
             "R2 = <i>Z</i><sub>0</sub> (<i>K</i><sup>2</sup> &minus; 1) / (2<i>K</i>) (series arm). "
             "The last three columns are the insertion loss between a 50 &Omega; source and a 50 &Omega; load, "
             "the input impedance with the 50 &Omega; load attached and its return loss, "
             "computed with the E96 values. E96 values are nearest in ratio.</p>"
           : "<p>With <i>K</i> = 10<sup><i>A</i>/20</sup> and <i>Z</i><sub>0</sub> = 50 &Omega;: "
             "R1 = <i>Z</i><sub>0</sub> (<i>K</i> &minus; 1) / (<i>K</i> + 1) (each series arm), "
             "R2 = <i>Z</i><sub>0</sub> &middot; 2<i>K</i> / (<i>K</i><sup>2</sup> &minus; 1) (shunt leg). "
             "The last three columns are the insertion loss between a 50 &Omega; source and a 50 &Omega; load, "
             "the input impedance with the 50 &Omega; load attached and its return loss, "
             "computed with the E96 values. E96 values are nearest in ratio.</p>";
    return page;
}

Page returnLossTablePage() {
    Page page;
    page.file = "Return_Loss_to_VSWR_Conversion.jpg";
    page.subtitle = "Return loss, reflection coefficient, VSWR, mismatch loss and reflected power.";
    Table t;
    // Two blocks: 1..20 dB and 21..40 dB.
    for (int from = 1; from <= 40; from += 20) {
        Block b;
        b.columns = {{"Return\nloss", "dB"},      {"|\u0393|", ""},         {"VSWR", ""},
                     {"Mismatch\nloss", "dB"}, {"Reflected\npower", "%"}};
        for (int rl = from; rl < from + 20; ++rl) {
            // At RL = 10 dB, |Γ| = 0.3162, VSWR = 1.925, mismatch loss = 0.4576 dB and reflected
            // power = 10.000 %.
            const double g = returnLossToGamma(rl);
            b.rows.push_back({std::to_string(rl), fixedText(g, 4), fixedText(returnLossToVswr(rl), 3),
                              fixedText(returnLossToMismatchLossDb(rl), 4), fixedText(100 * g * g, 3)});
            // The shaded index is relative to the block. Even RL values land on odd rows in both
            // blocks, since each block starts at an odd RL.
            if (rl % 2 == 0) b.shadedRows.push_back(rl - from);
        }
        t.blocks.push_back(b);
    }
    page.tables.push_back(t);
    page.notesHtml =
        "<p>|&Gamma;| = 10<sup>&minus;RL/20</sup>; VSWR = (1 + |&Gamma;|) / (1 &minus; |&Gamma;|); "
        "mismatch loss = &minus;10 &middot; log<sub>10</sub>(1 &minus; |&Gamma;|<sup>2</sup>); "
        "reflected power = |&Gamma;|<sup>2</sup> &middot; 100 %. Vantrel applies the mismatch loss between "
        "stages whose Zout and Zin differ (Help &gt; Interstage Impedance Mismatch).</p>";
    return page;
}

Plot vswrPlot(double rlFrom, double rlTo, double vswrMin, double vswrMax, std::vector<double> yTicks,
              std::vector<double> yMinor) {
    Plot p;
    p.xLabel = "Return loss (dB)";
    p.yLabel = "VSWR";
    p.xMin = rlFrom;
    p.xMax = rlTo;
    p.yMin = vswrMin;
    p.yMax = vswrMax;
    // The 1e-9 margin keeps rlTo itself among the ticks despite floating-point error. Major ticks
    // are every 5 dB and minor ticks every 1 dB.
    for (double x = rlFrom; x <= rlTo + 1e-9; x += 5) p.xTicks.push_back(x);
    for (double x = rlFrom; x <= rlTo + 1e-9; x += 1) p.xMinorTicks.push_back(x);
    p.yTicks = std::move(yTicks);
    p.yMinorTicks = std::move(yMinor);
    // Takes 601 evenly spaced samples. RL of 0 dB or less is skipped because there |Γ| = 1 and the
    // VSWR divisor is zero.
    for (int i = 0; i <= 600; ++i) {
        const double rl = rlFrom + (rlTo - rlFrom) * i / 600;
        if (rl <= 0) continue;
        const double v = returnLossToVswr(rl);
        // Samples above the plot's top, with a 0.01 % margin, are dropped. With a maximum of 6,
        // everything below about 2.92 dB RL is left out.
        if (v <= vswrMax * 1.0001) p.curve.emplace_back(rl, v);
    }
    return p;
}

Page returnLossPlotPage() {
    Page page;
    page.file = "RL_to_VSWR_Conversion_Graphical.jpg";
    page.subtitle = "VSWR against return loss: left 0 to 20 dB, right 10 to 40 dB on a finer VSWR scale.";
    std::vector<double> minorLeft, minorRight;
    // Minor ticks are built from integers: 1.0..6.0 in steps of 0.1 on the left, 1.00..2.00 in
    // steps of 0.02 on the right.
    for (int i = 10; i <= 60; ++i) minorLeft.push_back(i / 10.0);
    for (int i = 100; i <= 200; i += 2) minorRight.push_back(i / 100.0);
    page.plots.push_back(vswrPlot(0, 20, 1, 6, {1, 2, 3, 4, 5, 6}, minorLeft));
    page.plots.push_back(vswrPlot(10, 40, 1, 2, {1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0}, minorRight));
    page.notesHtml =
        "<p>VSWR = (1 + 10<sup>&minus;RL/20</sup>) / (1 &minus; 10<sup>&minus;RL/20</sup>). "
        "Return loss 6 dB is VSWR " + fixedText(returnLossToVswr(6), 3) + ", 10 dB " +
        fixedText(returnLossToVswr(10), 3) + ", 20 dB " + fixedText(returnLossToVswr(20), 3) + ", 30 dB " +
        fixedText(returnLossToVswr(30), 3) + ". "
        "The table (Return Loss to VSWR Conversion Table) gives the values to three decimals.</p>";
    return page;
}

// Rows of a standard-value table: each E24 value in each decade; E6 members bold, E12 members shaded.
Page standardValuesPage(const std::string& file, const std::string& subtitle,
                        const std::vector<std::pair<std::string, double>>& decades, bool withE96) {
    Page page;
    page.file = file;
    page.subtitle = subtitle;
    const auto e6 = eSeries(6);
    const auto e12 = eSeries(12);
    const auto e24 = eSeries(24);
    Block b;
    b.caption = withE96 ? "E24 (5 %)" : "E6 (20 %), E12 (10 %), E24 (5 %)";
    b.columns.push_back({"Series", ""});
    for (const auto& d : decades) b.columns.push_back({"", d.first});
    for (std::size_t i = 0; i < e24.size(); ++i) {
        const double v = e24[i];
        // Exact comparison works because eSeries builds every value as an integer divided by the
        // same scale, so equal mantissas give identical doubles.
        const bool in6 = std::find(e6.begin(), e6.end(), v) != e6.end();
        const bool in12 = std::find(e12.begin(), e12.end(), v) != e12.end();
        std::vector<std::string> row{in6 ? "E6 E12 E24" : in12 ? "E12 E24" : "E24"};
        for (const auto& d : decades)
            row.push_back(d.second == 1 ? fixedText(v, 1) : general(std::round(v * d.second * 1000) / 1000));
        b.rows.push_back(row);
        // Row indexes equal E24 indexes, so bold and shaded rows mark E6 and E12 members.
        if (in6) b.boldRows.push_back(static_cast<int>(i));
        if (in12) b.shadedRows.push_back(static_cast<int>(i));
    }
    Table t;
    t.blocks.push_back(b);
    // E96 is split into four blocks of 24 consecutive values. Even indexes are exactly the E48
    // values, because 10^(2i/96) = 10^(i/48).
    if (withE96) {
        const auto e96 = eSeries(96);
        for (int k = 0; k < 4; ++k) {
            Block m;
            m.caption = k == 0 ? "E96 (1 %), E48 (2 %) shaded" : "";
            m.columns = {{"Value", ""}};
            for (int i = 0; i < 24; ++i) {
                m.rows.push_back({fixedText(e96[static_cast<std::size_t>(24 * k + i)], 2)});
                if (i % 2 == 0) m.shadedRows.push_back(i);
            }
            t.blocks.push_back(m);
        }
    }
    page.tables.push_back(t);
    return page;
}

Page capacitorsPage() {
    // Each decade pair is a unit label and the multiplier applied to the E24 mantissa.
    Page p = standardValuesPage("capacitors.jpg", "Standard capacitor values of the E6, E12 and E24 series, 1 pF to 910 " + micro + "F.",
                                {{"pF", 1}, {"pF", 10}, {"pF", 100}, {"nF", 1}, {"nF", 10}, {"nF", 100},
                                 {micro + "F", 1}, {micro + "F", 10}, {micro + "F", 100}},
                                false);
    p.notesHtml =
        "<p><b>Bold</b>: E6 values (tolerance 20 %); shaded: E12 values (10 %); every row: E24 (5 %). "
        "The E-series divide a decade into <i>n</i> steps of equal ratio: 10<sup><i>i</i>/<i>n</i></sup>, "
        "<i>i</i> = 0 &hellip; <i>n</i> &minus; 1, rounded to two digits; the standard keeps 2.7, 3.0, 3.3, "
        "3.6, 3.9, 4.3, 4.7 and 8.2 where rounding gives 2.6, 2.9, 3.2, 3.5, 3.8, 4.2, 4.6 and 8.3. "
        "Which values a maker offers depends on the dielectric and the case size.</p>";
    return p;
}

Page inductorsPage() {
    Page p = standardValuesPage("inductors.jpg", "Standard inductor values of the E6, E12 and E24 series, 1 nH to 91 mH.",
                                {{"nH", 1}, {"nH", 10}, {"nH", 100}, {micro + "H", 1}, {micro + "H", 10},
                                 {micro + "H", 100}, {"mH", 1}, {"mH", 10}},
                                false);
    p.notesHtml =
        "<p><b>Bold</b>: E6 values; shaded: E12 values; every row: E24. "
        "Values are 10<sup><i>i</i>/<i>n</i></sup> rounded to two digits, with the standard's 2.7, 3.0, 3.3, "
        "3.6, 3.9, 4.3, 4.7 and 8.2. Small RF inductors are also made in finer steps (for example 0.1 nH "
        "below 10 nH); check the maker's range.</p>";
    return p;
}

Page resistorsPage() {
    // Only the resistor page passes true, which adds the E96 blocks.
    Page p = standardValuesPage(
        "resistors.jpg", "Standard resistor values: E24 (5 %) from 1 " + ohm + " to 9.1 M" + ohm + ", E96 (1 %) mantissas.",
        {{ohm, 1}, {ohm, 10}, {ohm, 100}, {"k" + ohm, 1}, {"k" + ohm, 10}, {"k" + ohm, 100}, {"M" + ohm, 1}},
        true);
    p.notesHtml =
        "<p>E24: <b>bold</b> rows are also E6, shaded rows also E12. E96: multiply the value by 1, 10, "
        "100 &Omega;, 1, 10, 100 k&Omega; or 1 M&Omega; (for example 4.99 &rarr; 49.9 &Omega;, 499 &Omega;, "
        "4.99 k&Omega;); the shaded values (every second one) form E48. E96 values are 10<sup><i>i</i>/96</sup> "
        "rounded to three digits; E24 values are rounded to two, with the standard's 2.7, 3.0, 3.3, 3.6, 3.9, "
        "4.3, 4.7 and 8.2. E24 values such as 1.1 or 3.0 are not in E96.</p>";
    return p;
}

}  // namespace

// Negative decimals are treated as 0.
std::string fixedText(double x, int decimals) {
    std::string s = toFixed(x, std::max(0, decimals));
    if (!s.empty() && s[0] == '-') {
        // A value that rounds to all zeros, such as -0.0004 at 2 decimals, would read "-0.00". The
        // sign is dropped so it shows "0.00".
        if (s.find_first_not_of("-0.") == std::string::npos) return s.substr(1);
        return minus + s.substr(1);
    }
    return s;
}

std::string significantText(double x, int digits) {
    // Zero prints with digits - 1 decimals, so 4 digits gives "0.000". Infinity and NaN fall back
    // to general.
    if (x == 0 || !std::isfinite(x)) return x == 0 ? fixedText(0, digits - 1) : general(x);
    const int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    // Places after the point needed for `digits` significant digits. For 299.792458 at 4 digits, e
    // = 2 and decimals = 1, giving "299.8".
    int decimals = digits - 1 - e;
    // The integer part has more digits than asked for, so the value is rounded at a power of ten:
    // 123456 at 4 digits becomes 123500.
    if (decimals < 0) {
        const double scale = std::pow(10.0, -decimals);
        return fixedText(std::round(x / scale) * scale, 0);
    }
    // Rounding can carry into a new leading digit. If the fixed text then has one digit too many,
    // one decimal is dropped.
    if (significantDigitsOf(toFixed(x, decimals)) > digits && decimals > 0) --decimals;  // 9.9996 -> 10.00
    return fixedText(x, decimals);
}

double dbmToWatts(double dBm) {
    // 0 dBm gives 1e-3 W and 30 dBm gives 1 W.
    return std::pow(10.0, (dBm - 30) / 10);
}

double dbmToVrms(double dBm, double ohms) {
    // V = √(P·R). 0 dBm across 50 ohm gives 0.2236 V.
    return std::sqrt(dbmToWatts(dBm) * ohms);
}

double dbmToVppSine(double dBm, double ohms) {
    // The peak-to-peak value of a sine is 2√2 times its rms value, so 0 dBm gives 0.6325 Vpp.
    return 2 * std::sqrt(2.0) * dbmToVrms(dBm, ohms);
}

double evmPercentToDb(double percent) {
    // 10 % gives -20 dB. A percent of 0 gives -infinity.
    return 20 * std::log10(percent / 100);
}

double returnLossToGamma(double rlDb) {
    // 20 dB gives 0.1.
    return std::pow(10.0, -rlDb / 20);
}

double returnLossToVswr(double rlDb) {
    const double g = returnLossToGamma(rlDb);
    // 0 dB gives g = 1 and a zero divisor. vswrPlot skips that point.
    return (1 + g) / (1 - g);
}

double returnLossToMismatchLossDb(double rlDb) {
    const double g = returnLossToGamma(rlDb);
    // 10 dB gives -10·log10(0.9) = 0.4576 dB.
    return -10 * std::log10(1 - g * g);
}

std::vector<double> eSeries(int n) {
    // Any other n returns an empty vector, which nearestInSeries treats as failure.
    if (n != 6 && n != 12 && n != 24 && n != 48 && n != 96 && n != 192) return {};
    const int scale = n <= 24 ? 10 : 100;  // two or three significant digits
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        // Each value is 10^(i/n) at two or three significant digits. For E24 with i = 7, 10^(7/24)
        // × 10 = 19.95, which rounds to 20 and gives 2.0.
        int r = static_cast<int>(std::lround(std::pow(10.0, static_cast<double>(i) / n) * scale));
        if (n <= 24) {
            // The values the standard fixed before the series were defined by the formula.
            switch (r) {
                case 26: r = 27; break;
                case 29: r = 30; break;
                case 32: r = 33; break;
                case 35: r = 36; break;
                case 38: r = 39; break;
                case 42: r = 43; break;
                case 46: r = 47; break;
                case 83: r = 82; break;
                default: break;
            }
        } else if (n == 192 && r == 919) {
            // For E192 the single value that rounds to 9.19 is set to 9.20.
            r = 920;
        }
        v.push_back(static_cast<double>(r) / scale);
    }
    return v;
}

double nearestInSeries(double r, int n) {
    const auto series = eSeries(n);
    // Returns 0 for a non-positive or non-finite input and for an unsupported n. The form !(r > 0)
    // also rejects NaN.
    if (series.empty() || !(r > 0) || !std::isfinite(r)) return 0;
    int d = static_cast<int>(std::floor(std::log10(r)));
    double m = r / std::pow(10.0, d);
    // log10 can land just on the wrong side of a power of ten, so the mantissa is brought back
    // into [1, 10).
    if (m >= 10) {
        ++d;
        m /= 10;
    } else if (m < 1) {
        --d;
        m *= 10;
    }
    double best = series[0];
    // Distance is |ln(m/v)|, which measures nearness in ratio, not difference. For 9.625 in E96,
    // 9.53 is 0.0099 away and 9.76 is 0.0139 away, so 9.53 wins.
    double bestDistance = std::fabs(std::log(m / best));
    for (double v : series) {
        const double distance = std::fabs(std::log(m / v));
        if (distance < bestDistance) {
            best = v;
            bestDistance = distance;
        }
    }
    // The next decade's first value also competes. In E96, 9.9 is closer to 10 (0.0100) than to
    // 9.76 (0.0142).
    if (std::fabs(std::log(m / 10)) < bestDistance) best = 10;
    // Whole hundredths of the mantissa keep the value free of binary noise where it is a whole number.
    const double hundredths = std::round(best * 100);
    // Scales the mantissa back by its decade. Below d = 2 it divides by a positive power of ten
    // rather than multiplying by a negative one: 953 / 10 = 95.3.
    return d >= 2 ? hundredths * std::pow(10.0, d - 2) : hundredths / std::pow(10.0, 2 - d);
}

PadResistors idealPiPad(double a, double z0) {
    // k is the voltage ratio of the attenuation. The result is {shunt, series}. An attenuation of
    // 0 gives k = 1 and a zero divisor.
    const double k = std::pow(10.0, a / 20);
    return {z0 * (k + 1) / (k - 1), z0 * (k * k - 1) / (2 * k)};
}

PadResistors idealTPad(double a, double z0) {
    const double k = std::pow(10.0, a / 20);
    // Keeps the same {shunt, series} order as the Pi pad. A 10 dB T pad gives shunt 35.14 ohm and
    // series 25.97 ohm.
    return {z0 * 2 * k / (k * k - 1), z0 * (k - 1) / (k + 1)};
}

namespace {
double parallel(double a, double b) {
    return a * b / (a + b);
}
PadPerformance performance(double zin, double transfer, double z0) {
    // transfer: load voltage / source EMF; a direct connection gives 1/2.
    PadPerformance p;
    p.inputOhms = zin;
    // Measures against the direct connection's 1/2, so an ideal pad with transfer 10^(-A/20)/2
    // reads exactly A dB.
    p.attenuationDb = 20 * std::log10(0.5 / transfer);
    const double gamma = std::fabs((zin - z0) / (zin + z0));
    // A perfectly matched input has gamma 0, so it reports an infinite return loss instead of
    // taking the log of zero.
    p.returnLossDb = gamma > 0 ? -20 * std::log10(gamma) : INFINITY;
    return p;
}
}  // namespace

PadPerformance piPadPerformance(const PadResistors& r, double z0) {
    // The output node sees the shunt leg in parallel with the load. The input sees the other shunt
    // leg in parallel with the series arm plus that node.
    const double out = parallel(r.shunt, z0);
    const double zin = parallel(r.shunt, r.series + out);
    // Source-side divider: the source impedance z0 against the input impedance. The series arm and
    // output node then divide v1 again.
    const double v1 = zin / (zin + z0);
    return performance(zin, v1 * out / (r.series + out), z0);
}

PadPerformance tPadPerformance(const PadResistors& r, double z0) {
    // The middle node sees the shunt leg in parallel with the output arm plus the load. The input
    // adds the input series arm.
    const double mid = parallel(r.shunt, r.series + z0);
    const double zin = r.series + mid;
    const double v1 = zin / (zin + z0);
    // Three dividers in turn: source to input, input arm to middle node, and output arm to load.
    return performance(zin, v1 * (mid / zin) * (z0 / (r.series + z0)), z0);
}

const std::vector<Band>& radarBands() {
    // Frequencies are in hertz. Each band's upper edge is the next band's lower edge, and only the
    // first three end at or below 1 GHz.
    static const std::vector<Band> bands{
        {"HF", 3e6, 30e6},     {"VHF", 30e6, 300e6}, {"UHF", 300e6, 1e9},  {"L", 1e9, 2e9},
        {"S", 2e9, 4e9},       {"C", 4e9, 8e9},      {"X", 8e9, 12e9},     {"Ku", 12e9, 18e9},
        {"K", 18e9, 27e9},     {"Ka", 27e9, 40e9},   {"V", 40e9, 75e9},    {"W", 75e9, 110e9},
        {"mm", 110e9, 300e9},
    };
    return bands;
}

const std::vector<Page>& referencePages() {
    // Built once, on the first call. Later calls return the same vector. Both pad pages come from
    // padPage: the Pi pad in the middle of the list, the T pad last.
    static const std::vector<Page> pages{
        dbmVoltagePage("ref_data_dbm_to_rms_voltage_conversion.jpg", false),
        dbmVoltagePage("ref_data_dbm_to_pp_voltage_conversion.jpg", true),
        dbmWattPage(),
        decimalBinaryPage(),
        evmPage(),
        gainPage(),
        bandsPage(),
        milToMmPage(),
        mmToMilPage(),
        constantsPage(),
        padPage(true),
        returnLossTablePage(),
        returnLossPlotPage(),
        capacitorsPage(),
        inductorsPage(),
        resistorsPage(),
        padPage(false),
    };
    return pages;
}

}  // namespace vantrel::mainwindow::reference
