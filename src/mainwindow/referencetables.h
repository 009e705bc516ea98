#pragma once
// The contents of the reference pictures, computed: unit conversions, attenuator pads with standard
// resistors, the E-series of standard values, the IEEE radar letter bands and physical constants, as
// tables of texts ready to draw. Toolkit-free; the build's picture generator draws them.
#include <string>
#include <vector>

namespace vantrel::mainwindow::reference {

// ---- Numbers -------------------------------------------------------------------------------------------

// x with exactly `decimals` decimals, "." as separator, U+2212 for negatives, never "-0".
std::string fixedText(double x, int decimals);
// x rounded to `digits` significant digits, trailing zeros kept (4 digits: 0.07071, 2.236, 1000).
std::string significantText(double x, int digits);

// Conversions into a resistance r (ohms): rms voltage (V) and peak-to-peak voltage of a sine (V) of a
// power in dBm; a power in dBm in watts.
double dbmToWatts(double dBm);
double dbmToVrms(double dBm, double ohms);
double dbmToVppSine(double dBm, double ohms);
// EVM: 20·log10(percent / 100), dB.
double evmPercentToDb(double percent);
// Return loss (dB, > 0) to reflection coefficient magnitude, VSWR and mismatch loss (dB, > 0).
double returnLossToGamma(double rlDb);
double returnLossToVswr(double rlDb);
double returnLossToMismatchLossDb(double rlDb);
// mil (thousandths of an inch) per millimetre: 1 mil = 0.0254 mm exactly.
inline constexpr double MillimetresPerMil = 0.0254;

// ---- E-series -------------------------------------------------------------------------------------------

// The values of one decade of the series E6, E12, E24, E48, E96 or E192 (n), from 1.0 up, as defined:
// 10^(i/n) rounded to 2 significant digits (n <= 24) or 3 (n >= 48), with the published exceptions of the
// standard (E6 to E24: 2.7 3.0 3.3 3.6 3.9 4.3 4.7 8.2 where rounding gives 2.6 2.9 3.2 3.5 3.8 4.2 4.6 8.3;
// E192: 9.20 where rounding gives 9.19; E48 and E96 are the rounded values). Empty for any other n.
std::vector<double> eSeries(int n);
// The value of series n nearest to r (> 0) in ratio (any decade).
double nearestInSeries(double r, int n);

// ---- Attenuator pads ------------------------------------------------------------------------------------

// A symmetric pad between equal terminations z0: the shunt and series resistances (ohms).
struct PadResistors {
    double shunt = 0;
    double series = 0;
};
// Ideal Pi pad (two shunt legs, one series arm) and T pad (two series arms, one shunt leg) of loss a dB.
PadResistors idealPiPad(double attenuationDb, double z0);
PadResistors idealTPad(double attenuationDb, double z0);
// What a pad built from r really gives between a source and a load of z0: its insertion loss (dB) and its
// input impedance (ohms) with the load attached.
struct PadPerformance {
    double attenuationDb = 0;
    double inputOhms = 0;
    double returnLossDb = 0;
};
PadPerformance piPadPerformance(const PadResistors& r, double z0);
PadPerformance tPadPerformance(const PadResistors& r, double z0);

// ---- Pages ---------------------------------------------------------------------------------------------

// One column: its heading (a '\n' breaks it) and its unit ("" for none; drawn "(unit)" under the heading).
// Cell and heading texts may hold an exponent as "10^{-23}", drawn raised.
struct Column {
    std::string heading;
    std::string unit;
};
// A block of columns with its rows of cell texts; the blocks of a table stand side by side.
struct Block {
    std::string caption;  // over the block; "" for none
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> shadedRows;  // row indexes drawn shaded
    std::vector<int> boldRows;    // row indexes drawn in bold
};
struct Table {
    std::vector<Block> blocks;
};

// A plot of a computed curve.
struct Plot {
    std::string xLabel, yLabel;  // with units
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    std::vector<double> xTicks, yTicks;            // labelled grid lines
    std::vector<double> xMinorTicks, yMinorTicks;  // unlabelled grid lines
    std::vector<std::pair<double, double>> curve;  // (x, y), in x order
};

// A drawing the generator makes itself.
enum class Diagram { None, PiPad, TPad, BandChart };

// What a picture shows under its title, from top to bottom: the subtitle, the intro, the tables (one under
// the other), the plots (side by side), the diagram, the notes. Rich texts are the small HTML subset of a
// text document (p, b, i, sub, sup, br, table, ul/li).
struct Page {
    std::string file;      // picture file name of the topic table
    std::string subtitle;  // one line under the title
    std::string introHtml;
    std::vector<Table> tables;
    std::vector<Plot> plots;
    Diagram diagram = Diagram::None;
    std::string notesHtml;
};

// The pages of the Reference Data menu, in menu order.
const std::vector<Page>& referencePages();

// IEEE letter band designations for radar (limits in Hz).
struct Band {
    const char* letter;
    double lowHz;
    double highHz;
};
const std::vector<Band>& radarBands();

}  // namespace vantrel::mainwindow::reference
