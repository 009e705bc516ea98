// The contents of the help and reference pictures: conversions and pads against independent computations,
// the E-series against their definition and the published tables, the cells the pictures show, the help
// pages' worked examples against the cascade's known results, and one page per picture file.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/helppages.h"
#include "mainwindow/helppictures.h"
#include "mainwindow/referencetables.h"

namespace vantrel::mainwindow {
namespace {

using namespace reference;

// The texts under test use U+2212 for negative numbers rather than the ASCII hyphen, so expected
// strings are built from this.
const std::string minus = "\u2212";

TEST(ReferenceConversions, AgreeWithIndependentComputations) {
    // Known values: 0 dBm into 50 ohms is 223.607 mVrms; a 100 ohm load on 50 ohms reflects a third of the
    // voltage (VSWR 2, return loss 9.542 dB); 1 % EVM is -40 dB.
    struct Case {
        const char* what;
        double got, expected, tolerance;
    };
    // A 100 ohm load on 50 ohms gives gamma = (100 − 50) / (100 + 50) = 1/3, so the return loss is
    // −20·log10(1/3) ≈ 9.542 dB.
    const double rlOf100Ohms = -20 * std::log10(1.0 / 3);
    // Worked values: 0 dBm is 1 mW, and sqrt(1e-3 · 50) = 0.2236 V. +10 dBm is 10 mW, and
    // sqrt(0.01 · 50) = sqrt(0.5). A sine's peak-to-peak is 2·√2 times rms, giving exactly 2 V.
    // Mismatch loss at gamma 1/3 is 1 − 1/9 = 8/9. VSWR at 20 dB has gamma 0.1, and (1.1 / 0.9) =
    // 1.2222.
    const Case cases[] = {
        {"0 dBm rms", dbmToVrms(0, 50), 0.2236068, 1e-7},
        {"+10 dBm rms", dbmToVrms(10, 50), std::sqrt(0.5), 1e-12},
        {"+10 dBm pp of a sine", dbmToVppSine(10, 50), 2.0, 1e-12},
        {"-30 dBm pp", dbmToVppSine(-30, 50), 2 * std::sqrt(2.0) * std::sqrt(1e-6 * 50), 1e-15},
        {"+30 dBm", dbmToWatts(30), 1.0, 1e-15},
        {"-47 dBm", dbmToWatts(-47), 1.995262e-8, 1e-14},
        {"EVM 1 %", evmPercentToDb(1), -40, 1e-12},
        {"EVM 10 %", evmPercentToDb(10), -20, 1e-12},
        {"gamma of 100 ohms", returnLossToGamma(rlOf100Ohms), 1.0 / 3, 1e-12},
        {"VSWR of 100 ohms", returnLossToVswr(rlOf100Ohms), 2.0, 1e-12},
        {"mismatch loss of 100 ohms", returnLossToMismatchLossDb(rlOf100Ohms), -10 * std::log10(8.0 / 9), 1e-12},
        {"VSWR at 20 dB", returnLossToVswr(20), 1.2222222, 1e-7},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, c.tolerance) << c.what;
}

TEST(ReferenceNumbers, FixedAndSignificantTexts) {
    struct Case {
        std::string got, expected;
    };
    // A negative value that rounds to zero loses its sign ("0.00"). Real negatives use U+2212.
    // 9.99996 at four significant digits rounds up to "10.00" and keeps four digits. 79432.8
    // becomes "79430" rather than exponent form.
    const Case cases[] = {
        {fixedText(-0.0004, 2), "0.00"},        {fixedText(-1.5, 1), minus + "1.5"},
        {fixedText(0.0254 * 3, 4), "0.0762"},   {significantText(0.070710678, 4), "0.07071"},
        {significantText(2.2360679, 4), "2.236"}, {significantText(9.99996, 4), "10.00"},
        {significantText(79432.8, 4), "79430"}, {significantText(-173.9752, 5), minus + "173.98"},
        {significantText(1000, 4), "1000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

// ---- E-series ---------------------------------------------------------------------------------------------

double roundedToDigits(double x, int digits) {
    // The series values lie in [1, 10), so `digits` significant digits means digits − 1 decimals.
    // For example, with 2 digits, 2.154 becomes round(21.54) / 10 = 2.2.
    const double scale = std::pow(10.0, digits - 1);
    return std::round(x * scale) / scale;
}

TEST(ESeries, MatchThePublishedTables) {
    const std::vector<double> e24{1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                  3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
    const std::vector<double> e96{
        1.00, 1.02, 1.05, 1.07, 1.10, 1.13, 1.15, 1.18, 1.21, 1.24, 1.27, 1.30, 1.33, 1.37, 1.40, 1.43,
        1.47, 1.50, 1.54, 1.58, 1.62, 1.65, 1.69, 1.74, 1.78, 1.82, 1.87, 1.91, 1.96, 2.00, 2.05, 2.10,
        2.15, 2.21, 2.26, 2.32, 2.37, 2.43, 2.49, 2.55, 2.61, 2.67, 2.74, 2.80, 2.87, 2.94, 3.01, 3.09,
        3.16, 3.24, 3.32, 3.40, 3.48, 3.57, 3.65, 3.74, 3.83, 3.92, 4.02, 4.12, 4.22, 4.32, 4.42, 4.53,
        4.64, 4.75, 4.87, 4.99, 5.11, 5.23, 5.36, 5.49, 5.62, 5.76, 5.90, 6.04, 6.19, 6.34, 6.49, 6.65,
        6.81, 6.98, 7.15, 7.32, 7.50, 7.68, 7.87, 8.06, 8.25, 8.45, 8.66, 8.87, 9.09, 9.31, 9.53, 9.76};
    // Exact equality: the published values must come out with no floating-point drift.
    EXPECT_EQ(eSeries(24), e24);
    EXPECT_EQ(eSeries(96), e96);
    // E12 and E6 are every second and every fourth E24 value, E48 every second E96 value.
    for (const auto& [n, parent, step] : {std::tuple{12, 24, 2}, std::tuple{6, 24, 4}, std::tuple{48, 96, 2}}) {
        const auto sub = eSeries(n);
        const auto all = eSeries(parent);
        ASSERT_EQ(sub.size(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) EXPECT_EQ(sub[i], all[static_cast<std::size_t>(i * step)]) << "E" << n << " " << i;
    }
    // A count that is not one of the standard series gives an empty list.
    EXPECT_TRUE(eSeries(10).empty());
}

// Each value is compared with 10^(i/n) rounded to the series' digits. The set of values that
// differ must match the listed corrections exactly. For example, for E6 at i = 3 the ideal is
// 10^0.5 = 3.162, which rounds to 3.2, but 3.3 is listed; 3.3 / 3.162 − 1 = 0.044 stays within
// E6's 0.20.
TEST(ESeries, FollowTheirDefinitionExceptAtThePublishedPlaces) {
    // 10^(i/n) rounded to two (E6..E24) or three (E48..E192) digits; the standard keeps other values at
    // exactly these places, each within the series' tolerance of the ideal value.
    struct Series {
        int n;
        int digits;
        double tolerance;
        std::set<double> corrected;
    };
    const Series all[] = {
        {6, 2, 0.20, {3.3, 4.7}},
        {12, 2, 0.10, {2.7, 3.3, 3.9, 4.7, 8.2}},
        {24, 2, 0.05, {2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7, 8.2}},
        {48, 3, 0.02, {}},
        {96, 3, 0.01, {}},
        {192, 3, 0.005, {9.20}},
    };
    for (const Series& s : all) {
        const auto values = eSeries(s.n);
        ASSERT_EQ(values.size(), static_cast<std::size_t>(s.n));
        std::set<double> differing;
        for (int i = 0; i < s.n; ++i) {
            const double ideal = std::pow(10.0, static_cast<double>(i) / s.n);
            const double v = values[static_cast<std::size_t>(i)];
            // The 1e-9 margin absorbs floating-point error in the rounding, so only true
            // departures from the rounded ideal are counted.
            if (std::fabs(v - roundedToDigits(ideal, s.digits)) > 1e-9) differing.insert(v);
            EXPECT_LT(std::fabs(v / ideal - 1), s.tolerance) << "E" << s.n << " " << v;
            if (i > 0) {
                // Values must rise strictly within a decade.
                EXPECT_GT(v, values[static_cast<std::size_t>(i - 1)]);
            }
        }
        EXPECT_EQ(differing, s.corrected) << "E" << s.n;
    }
}

// Nearness is measured as a ratio and may cross into the next decade. 98.9 gives 100 because 100 /
// 98.9 = 1.011 beats 98.9 / 97.6 = 1.013. For E6, 40 lies 7 from both 33 and 47, but 47 / 40 =
// 1.175 is a smaller ratio than 40 / 33 = 1.212. Zero and negative inputs give 0.
TEST(ESeries, NearestValueInRatioAcrossDecades) {
    struct Case {
        int n;
        double r, expected;
    };
    const Case cases[] = {
        {96, 869.5, 866},   {96, 5.769, 5.76},   {96, 1000, 1000},   {96, 0.0995, 0.1},
        {96, 53.27, 53.6},  {96, 97.9, 97.6},    {96, 98.9, 100},    {24, 2.65, 2.7},
        {24, 9.6, 10},      {24, 150000, 150000}, {6, 40, 47},       {96, 7.895e5, 7.87e5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(nearestInSeries(c.r, c.n), c.expected) << c.n << " " << c.r;
    EXPECT_EQ(nearestInSeries(0, 96), 0);
    EXPECT_EQ(nearestInSeries(-5, 96), 0);
}

// ---- Pads -----------------------------------------------------------------------------------------------

// Independent check: the pad as a chain of ABCD matrices between 50 ohm terminations.
struct Abcd {
    double a, b, c, d;
};
Abcd operator*(const Abcd& x, const Abcd& y) {
    // A plain 2×2 product. Multiplying the sections left to right cascades them from input to
    // load.
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}
Abcd series(double r) {
    // A series resistor r has the ABCD matrix [[1, r], [0, 1]].
    return {1, r, 0, 1};
}
Abcd shunt(double r) {
    // A shunt resistor r has the ABCD matrix [[1, 0], [1/r, 1]].
    return {1, 0, 1 / r, 1};
}
// Insertion loss (dB) and input impedance (ohms) with a z0 load.
std::pair<double, double> abcdPad(const Abcd& m, double z0) {
    // S21 between equal z0 terminations is 2 / (A + B/z0 + C·z0 + D). The input impedance with a
    // z0 load is (A·z0 + B) / (C·z0 + D). Loss is −20·log10|S21|.
    const double s21 = 2 / (m.a + m.b / z0 + m.c * z0 + m.d);
    return {-20 * std::log10(std::fabs(s21)), (m.a * z0 + m.b) / (m.c * z0 + m.d)};
}

TEST(Pads, IdealValuesGiveTheirLossAndMatchAndTheE96PadsStayClose) {
    for (double a : {1.0, 3.0, 6.0, 10.0, 20.0, 30.0}) {
        SCOPED_TRACE(a);
        const PadResistors pi = idealPiPad(a, 50);
        const PadResistors t = idealTPad(a, 50);
        // A Pi pad is shunt, series, shunt; the T pad below is series, shunt, series.
        const auto piAbcd = abcdPad(shunt(pi.shunt) * series(pi.series) * shunt(pi.shunt), 50);
        const auto tAbcd = abcdPad(series(t.series) * shunt(t.shunt) * series(t.series), 50);
        EXPECT_NEAR(piAbcd.first, a, 1e-9);
        EXPECT_NEAR(piAbcd.second, 50, 1e-9);
        EXPECT_NEAR(tAbcd.first, a, 1e-9);
        EXPECT_NEAR(tAbcd.second, 50, 1e-9);
        // The performance of the standard values, against the same independent computation.
        const PadResistors piE{nearestInSeries(pi.shunt, 96), nearestInSeries(pi.series, 96)};
        const PadResistors tE{nearestInSeries(t.shunt, 96), nearestInSeries(t.series, 96)};
        const auto piE96 = abcdPad(shunt(piE.shunt) * series(piE.series) * shunt(piE.shunt), 50);
        const auto tE96 = abcdPad(series(tE.series) * shunt(tE.shunt) * series(tE.series), 50);
        EXPECT_NEAR(piPadPerformance(piE, 50).attenuationDb, piE96.first, 1e-9);
        EXPECT_NEAR(piPadPerformance(piE, 50).inputOhms, piE96.second, 1e-9);
        EXPECT_NEAR(tPadPerformance(tE, 50).attenuationDb, tE96.first, 1e-9);
        EXPECT_NEAR(tPadPerformance(tE, 50).inputOhms, tE96.second, 1e-9);
    }
    // Known published designs: 10 dB Pi 96.25 / 71.15 ohms, 20 dB T 40.91 / 10.10 ohms.
    EXPECT_NEAR(idealPiPad(10, 50).shunt, 96.248, 1e-3);
    EXPECT_NEAR(idealPiPad(10, 50).series, 71.151, 1e-3);
    EXPECT_NEAR(idealTPad(20, 50).series, 40.909, 1e-3);
    EXPECT_NEAR(idealTPad(20, 50).shunt, 10.101, 1e-3);
}

// ---- Cells of the pictures ------------------------------------------------------------------------------

const Page& pageOf(const std::string& file) {
    // Built once and shared by every test in this file, since pageOf returns references into it.
    static const std::vector<Page> pages = allPicturePages("");
    for (const Page& p : pages)
        if (p.file == file) return p;
    throw std::runtime_error("no page " + file);
}

// The cell in column `column` of the row whose first cell is `key` (first table holding one), and the unit
// of that column.
std::pair<std::string, std::string> cell(const std::string& file, const std::string& key, std::size_t column) {
    for (const Table& t : pageOf(file).tables)
        for (const Block& b : t.blocks)
            for (const auto& row : b.rows)
                if (!row.empty() && row[0] == key && column < row.size()) return {row[column], b.columns[column].unit};
    return {"<none>", ""};
}

TEST(ReferencePages, ShowTheValuesOfIndependentComputations) {
    struct Case {
        const char* file;
        std::string key;
        std::size_t column;
        std::string text;
        std::string unit;
    };
    const std::string ohm = "\u03A9";
    // Worked cells: 39 dBm is 7.943 W, and sqrt(7.943 · 50) = 19.93 V. −60 dBm is 1 nW, giving
    // 0.2236 mV. A 39 dB gain is 10^3.9 = 7943 in power and 10^1.95 = 89.13 in voltage. 1 mil is
    // 0.0254 mm.
    const Case cases[] = {
        {"ref_data_dbm_to_rms_voltage_conversion.jpg", "10", 1, "0.7071", "V"},
        {"ref_data_dbm_to_rms_voltage_conversion.jpg", minus + "60", 1, "0.2236", "mV"},
        {"ref_data_dbm_to_rms_voltage_conversion.jpg", "39", 1, "19.93", "V"},
        {"ref_data_dbm_to_pp_voltage_conversion.jpg", "0", 1, "0.6325", "V"},
        {"ref_data_dbm_to_watt_conversion.jpg", minus + "40", 1, "0.1000", "\u00B5W"},
        {"ref_data_dbm_to_watt_conversion.jpg", "59", 1, "794.3", "W"},
        {"evm.jpg", "1.0", 1, minus + "40.00", "dB"},
        {"evm.jpg", "35", 1, minus + "9.12", "dB"},
        {"gain.jpg", minus + "20", 1, "0.01000", "Pout / Pin"},
        {"gain.jpg", "39", 1, "7943", "Pout / Pin"},
        {"gain.jpg", "39", 2, "89.13", "Vout / Vin"},
        {"mil_to_mm.jpg", "1", 1, "0.0254", "mm"},
        {"mil_to_mm.jpg", "1400", 1, "35.5600", "mm"},
        {"mm_to_mil.jpg", "0.01", 1, "0.39", "mil"},
        {"mm_to_mil.jpg", "29", 1, "1141.73", "mil"},
        {"Return_Loss_to_VSWR_Conversion.jpg", "20", 2, "1.222", ""},
        {"Return_Loss_to_VSWR_Conversion.jpg", "20", 3, "0.0436", "dB"},
        {"Return_Loss_to_VSWR_Conversion.jpg", "6", 1, "0.5012", ""},
        {"ref_data_frequency_bands.jpg", "X", 1, "8", "GHz"},
        {"ref_data_frequency_bands.jpg", "X", 3, "37.47", "mm"},
        {"ref_data_frequency_bands.jpg", "Ku", 2, "18", "GHz"},
        {"ref_data_frequency_bands.jpg", "UHF", 4, "0.2998", "m"},
        {"hex.jpg", "A   1010", 14, "173", ""},
        {"hex.jpg", "15", 1, "32768", "decimal"},
        {"hex.jpg", "15", 2, "8000", "hex"},
        {"Pi_Pad_Attenuator.jpg", "10", 0, "10", "dB"},
        {"capacitors.jpg", "E6 E12 E24", 3, "100", "pF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        const auto [text, unit] = cell(c.file, c.key, c.column);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(unit, c.unit);
    }
}

// Each pad table has four blocks of 30 rows, one row per whole dB from 1 to 30. Block 3 shows what
// the E96 resistors actually give: column 0 the attenuation, which must stay within 0.2 dB of the
// design, and column 2 the match, which is either "> 60" or above 40.
TEST(ReferencePages, PadTablesUseTheNearestE96ValuesAndShowWhatTheyGive) {
    for (const char* file : {"Pi_Pad_Attenuator.jpg", "T_Pad_Attenuator.jpg"}) {
        SCOPED_TRACE(file);
        const Table& t = pageOf(file).tables.at(0);
        ASSERT_EQ(t.blocks.size(), 4u);
        ASSERT_EQ(t.blocks[0].rows.size(), 30u);
        for (std::size_t r = 0; r < 30; ++r) {
            const double a = static_cast<double>(r + 1);
            EXPECT_EQ(t.blocks[0].rows[r][0], std::to_string(r + 1));
            // The attenuation really given stays within 0.2 dB of the design.
            const std::string given = t.blocks[3].rows[r][0];
            EXPECT_NEAR(std::stod(given), a, 0.2) << given;
            const std::string match = t.blocks[3].rows[r][2];
            EXPECT_TRUE(match == "> 60" || std::stod(match) > 40) << match;
        }
    }
    // 10 dB: exact 96.25 / 71.15 ohms (Pi), nearest E96 95.3 and 71.5 ohms.
    const Table& pi = pageOf("Pi_Pad_Attenuator.jpg").tables.at(0);
    // Row r holds r + 1 dB, so row 9 is the 10 dB Pi pad: block 1 the exact values and block 2
    // their nearest E96 values.
    EXPECT_EQ(pi.blocks[1].rows[9], (std::vector<std::string>{"96.25", "71.15"}));
    EXPECT_EQ(pi.blocks[2].rows[9], (std::vector<std::string>{"95.3", "71.5"}));
    const Table& t = pageOf("T_Pad_Attenuator.jpg").tables.at(0);
    // Row 19 is the 20 dB T pad.
    EXPECT_EQ(t.blocks[1].rows[19], (std::vector<std::string>{"40.91", "10.10"}));
    EXPECT_EQ(t.blocks[2].rows[19], (std::vector<std::string>{"41.2", "10.2"}));
}

TEST(ReferencePages, StandardValueTablesMarkTheirSeries) {
    // The capacitor block has one row per E24 value. Every fourth row, the E6 values, is bold.
    const Block& caps = pageOf("capacitors.jpg").tables.at(0).blocks.at(0);
    ASSERT_EQ(caps.rows.size(), 24u);
    EXPECT_EQ(caps.boldRows, (std::vector<int>{0, 4, 8, 12, 16, 20}));  // E6
    // Row 12 is 3.3, which belongs to all three series, so its label names E6, E12 and E24.
    EXPECT_EQ(caps.rows[12][0], "E6 E12 E24");                          // 3.3
    EXPECT_EQ(caps.rows[12][1], "3.3");
    EXPECT_EQ(caps.rows[12][9], "330");                                 // 330 uF
    EXPECT_EQ(caps.columns[9].unit, "\u00B5F");
    const Table& res = pageOf("resistors.jpg").tables.at(0);
    ASSERT_EQ(res.blocks.size(), 5u);
    EXPECT_EQ(res.blocks[0].rows[7][1], "2.0");
    EXPECT_EQ(res.blocks[0].rows[23][7], "9.1");  // 9.1 Mohm
    EXPECT_EQ(res.blocks[3].rows[19][0], "4.99");
}

TEST(ReferencePages, ConstantsShowTheValuesTheProgramUses) {
    const Block& b = pageOf("constants.jpg").tables.at(0).blocks.at(0);
    std::string all;
    // All cells are joined with "|", so each expected constant can be found wherever it sits in
    // the block.
    for (const auto& row : b.rows)
        for (const auto& c : row) all += c + "|";
    for (const std::string& expected : std::vector<std::string>
         {std::string("1.380649 \u00D7 10^{") + minus + "23}", minus + "173.98", "NSD, SNR: " + minus + "173.8 dBm/Hz",
          "RF calculator: " + minus + "173.8548197 dBm/Hz", "299 792 458", "376.7303137",
          std::string("1.602176634 \u00D7 10^{") + minus + "19}", "RF calculator: 39.37007874 mil/mm"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
}

// ---- Help pages ----------------------------------------------------------------------------------------

std::string allText(const Page& p) {
    return p.subtitle + p.introHtml + p.notesHtml;
}

TEST(HelpPages, EveryPictureFileHasExactlyOnePage) {
    // Every topic's file must have exactly one page and every page must belong to a topic. The
    // final set comparison catches topics without a page.
    std::set<std::string> files;
    for (const HelpTopic& t : helpTopics()) files.insert(t.file);
    const auto pages = allPicturePages("");
    std::set<std::string> seen;
    for (const Page& p : pages) {
        EXPECT_TRUE(seen.insert(p.file).second) << "twice: " << p.file;
        EXPECT_TRUE(files.count(p.file)) << "no topic: " << p.file;
        EXPECT_FALSE(p.subtitle.empty()) << p.file;
        // A page needs real content: a table, a plot, or an introduction longer than 200
        // characters.
        EXPECT_TRUE(!p.tables.empty() || !p.plots.empty() || p.introHtml.size() > 200) << p.file;
    }
    EXPECT_EQ(seen, files);
}

// Each page's subtitle, introduction and notes must contain the listed figures from the cascade,
// including the rounded forms shown on screen.
TEST(HelpPages, WorkedExamplesAreTheCascadesOwnResults) {
    // The two-stage chain whose results are known: power gain 30 dB, NF 3.0644 dB, OIP3 36.99 dBm, ACLR
    // -54.73 dB, SFDR 78.50 dB; with stage 2's Zin at 100 ohms Lm -0.5115 dB, Dv 2.4988 dB, gain 29.4885 dB.
    struct Case {
        const char* file;
        std::vector<std::string> contains;
    };
    const Case cases[] = {
        {"Help_ACLR_Calculation.jpg", {minus + "54.73 dB", "shown as " + minus + "55", "36.99 dBm", minus + "140.74"}},
        {"Help_SFDR_Calculation.jpg", {"78.50 dB", "shown as 78.5", "3.0644 dB", "0.6666", "4.14E-21"}},
        {"Help_IP3_Calculation.jpg", {"36.99 dBm", "IIP3 shown as 7 dBm", minus + "39.98 dBc"}},
        {"Help_InterstageMismatch.jpg", {minus + "0.5115 dB", "2.4988 dB", "29.4885 dB", "0.3333", "0.8889"}},
        {"Help_RMS_Backoff.jpg", {"= 10.0 dB", "= 5.0 dB", "23.81 dBm"}},
        {"Help_Peak_Backoff.jpg", {"= 4.0 dB", minus + "1.0 dB"}},
        {"Help_VoltageGainPowerGain.jpg", {"6.99 dB", "(shown as 7)"}},
        {"Help_ScreenResolution.jpg", {"1218 &times; 600", "2305 &times; 600"}},
    };
    for (const Case& c : cases) {
        const std::string text = allText(pageOf(c.file));
        for (const std::string& s : c.contains) EXPECT_NE(text.find(s), std::string::npos) << c.file << ": " << s;
    }
}

// For topics with no data, the page must say "not supplied", name the picture file, and contain no
// table and no dBm or MHz figures.
TEST(HelpPages, TopicsWithoutDataSayItAndInventNoFigures) {
    for (const char* file :
         {"Help_KQ4471.jpg", "Help_DAC_OP1dB.jpg", "Help_ModulatorGain.jpg", "Help_IQModulatorVersions.jpg",
          "Help_fileconversion15to16.jpg", "Help_KQ3319.jpg", "Simulating the KQR7702 Dual DGA-VGA and Low Pass Filter.jpg",
          "Help_DualsSupplyCurrent.jpg", "Help_Rload.jpg", "Help_DAC_VERSIONS_AND_GAIN.jpg", "Help_ContactUs.jpg"}) {
        SCOPED_TRACE(file);
        const Page& p = pageOf(file);
        EXPECT_NE(p.subtitle.find("not supplied"), std::string::npos);
        EXPECT_NE(p.introHtml.find(file), std::string::npos);  // the file that would replace the page
        EXPECT_TRUE(p.tables.empty());
        EXPECT_EQ(p.introHtml.find(" dBm"), std::string::npos);
        EXPECT_EQ(p.introHtml.find("MHz"), std::string::npos);
    }
}

TEST(HelpPages, TheBugListQuotesTheReadmesLimitations) {
    // Only the bullets under "What the system does not do" are taken. A wrapped continuation line
    // joins its bullet with one space, backtick code becomes <i>, and <, > and & are escaped.
    // Bullets under other headings are ignored.
    const std::string readme =
        "# Vantrel\n\n## What it does\n\n- Not this one.\n\n## What the system does not do\n\n"
        "- The parts database (`Vantrel_Database.db`) is not\n  password-protected.\n"
        "- Export writes <xlsx> & opens it.\n\n## Layout of the source\n\n- Not this one either.\n";
    EXPECT_EQ(readmeLimitations(readme),
              (std::vector<std::string>{"The parts database (<i>Vantrel_Database.db</i>) is not password-protected.",
                                        "Export writes &lt;xlsx&gt; &amp; opens it."}));
    // Without that heading there are no limitations at all.
    EXPECT_TRUE(readmeLimitations("# Vantrel\n\n- a bullet elsewhere\n").empty());
    const std::string page = pageOf("Help_Vantrel_Bug_List.jpg").introHtml;
    // The page built without a readme says it lists none. helpPages(readme) instead places each
    // item as an <li> on its first page.
    EXPECT_NE(page.find("lists none"), std::string::npos);
    const auto withReadme = helpPages(readme);
    EXPECT_NE(withReadme.front().introHtml.find("<li>Export writes &lt;xlsx&gt; &amp; opens it.</li>"),
              std::string::npos);
}

}  // namespace
}  // namespace vantrel::mainwindow
