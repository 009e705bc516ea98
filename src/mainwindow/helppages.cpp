/*
 * Builds the Help menu's pages, each a Page pairing a picture file name with a subtitle and an
 * HTML text. Small helpers put together the house-style HTML: headings, paragraphs, shaded formula
 * boxes, two-column symbol tables and bullet lists. The worked examples run core::cascadeChain on
 * a private two-stage chain, so the numbers printed in the help come from the program's own
 * cascade. The screen-size page lays out a throwaway MainForm to measure the window. Topics
 * without device data get a placeholder page, and the limitations page is filled from the README's
 * bullet list. helpPages puts everything in Help menu order, and allPicturePages appends it after
 * the reference pages.
 */
#include "mainwindow/helppages.h"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "core/cascade.h"
#include "core/chainstate.h"
#include "core/numbers.h"
#include "core/numbertext.h"
#include "form/mainform.h"
#include "mainwindow/helppictures.h"
#include "mainwindow/mainwindowlayout.h"

namespace vantrel::mainwindow {

using reference::fixedText;
using reference::Page;

namespace {

// ---- HTML pieces of the house style ----------------------------------------------------------------------

std::string heading(const std::string& text) {
    // The text goes in as is, so it may carry markup or entities such as &minus;. A caller must
    // escape a literal '<' or '&' itself, or it is read as HTML.
    return "<p style=\"margin-top:10px\"><b><span style=\"color:#203c78\">" + text + "</span></b></p>";
}

std::string para(const std::string& text) {
    // No escaping here either: every caller passes text that is already HTML, with entities such
    // as &Omega; and tags such as <sub>.
    return "<p>" + text + "</p>";
}

// Formulas, one per line, in a shaded box.
std::string formulas(std::initializer_list<std::string> lines) {
    // The box is a one-cell, full-width table. Its lines are joined with <br>, so {"a", "b"} gives
    // "a<br>b" in the cell, and an empty list gives an empty shaded cell.
    std::string s = "<table width=\"100%\" cellpadding=\"7\" cellspacing=\"0\" bgcolor=\"#eef2f8\" "
                    "style=\"margin-top:6px; margin-bottom:6px\"><tr><td>";
    // The flag puts a separator only between lines, never before the first one.
    bool first = true;
    for (const std::string& l : lines) {
        if (!first) s += "<br>";
        s += l;
        first = false;
    }
    return s + "</td></tr></table>";
}

// Symbols and their meaning, two columns.
std::string symbols(std::initializer_list<std::pair<std::string, std::string>> rows, int firstWidth = 110) {
    // Each pair becomes one row: the symbol in a fixed-width first column and its meaning beside
    // it, both aligned to the top. firstWidth defaults to 110; exportPage passes 170 for its
    // longer column labels such as "Output Noise(dBm)".
    std::string s = "<table cellpadding=\"2\" cellspacing=\"0\">";
    for (const auto& r : rows)
        s += "<tr><td width=\"" + std::to_string(firstWidth) + "\" valign=\"top\">" + r.first +
             "</td><td valign=\"top\">" + r.second + "</td></tr>";
    return s + "</table>";
}

std::string bullets(std::initializer_list<std::string> items) {
    // The top margin is set to zero so the list sits right under the paragraph before it.
    std::string s = "<ul style=\"margin-top:0px\">";
    for (const std::string& i : items) s += "<li>" + i + "</li>";
    return s + "</ul>";
}

// Fixed decimals keep trailing zeros: with 2 decimals, 12.5 prints as "12.50". shown drops them,
// which is why the examples print both a value and "shown as".
std::string num(double v, int decimals) {
    return fixedText(v, decimals);
}

// A value as the window shows it: rounded to `decimals`, general format (no trailing zeros).
std::string shown(double v, int decimals) {
    // The value is rounded first and then printed in general format with '.' as the decimal point.
    // For example, 6.9897 with 1 decimal gives "7", and -3.456 with 1 decimal gives "-3.5".
    std::string s = core::formatGeneral(core::roundTo(v, decimals), '.');
    // Only a leading hyphen is replaced, by the UTF-8 minus sign U+2212, to match the &minus; the
    // surrounding HTML uses. With the -3.456 example the page shows "−3.5".
    if (!s.empty() && s[0] == '-') s = "\u2212" + s.substr(1);
    return s;
}

// ---- Worked examples computed with the program's own cascade ---------------------------------------------

struct StageFigures {
    // Field order is the order of the brace lists in twoStageExample: gain (dB), OIP3 and OP1dB
    // (dBm), NF (dB), Zin and Zout (ohms), supply voltage (V) and current (mA).
    double gain, oip3, op1db, nf, zin, zout, vcc, ma;
};

// A stage record as the intake derives it from the typed figures.
core::StageSpec stageSpec(const StageFigures& f) {
    // Each derived field comes from one typed figure. A 20 dB gain gives PowerGainLin 100, 30 dBm
    // gives OIP3_W = 10^0 = 1 W, and an NF of 3 dB gives a noise factor of about 1.995.
    core::StageSpec s;
    // Both flags are set on every example stage, since all of its figures are filled in below.
    s.SpecValid = true;
    s.SpecRead = true;
    s.PowerGain = f.gain;
    s.PowerGainLin = std::pow(10.0, f.gain / 10);
    s.Zin = f.zin;
    s.Zout = f.zout;
    // The voltage gain is corrected by the impedance ratio. With Zin = Zout the square root is 1
    // and the term is 0, so VoltageGain equals the power gain. With Zin 100 and Zout 50 it is
    // about 3.01 dB lower.
    s.VoltageGain = f.gain - 20 * core::log10OrZero(std::sqrt(f.zin / f.zout));
    s.OIP3 = f.oip3;
    s.OIP3_W = std::pow(10.0, (f.oip3 - 30) / 10);
    s.OP1dB = f.op1db;
    s.OP1dB_W = std::pow(10.0, (f.op1db - 30) / 10);
    s.NF = f.nf;
    s.NoiseFactor = std::pow(10.0, f.nf / 10);
    s.Vcc = f.vcc;
    s.Isup = f.ma;
    // Milliamps are turned into amps before multiplying: 100 mA at 5 V gives 0.1 × 5 = 0.5 W.
    s.DcPower = f.ma / 1000 * f.vcc;
    return s;
}

// afterFirst holds the cascade counted over stage 1 alone, result holds it over both stages, and
// inputs holds the chain inputs used for both runs.
struct Example {
    core::CascadeResult afterFirst;
    core::CascadeResult result;
    core::ChainInputs inputs;
};

// Two stages as on the stage panel: gain 20 dB, OIP3 30 dBm, OP1dB 20 dBm, NF 3 dB, 5 V, 100 mA, then
// gain 10 dB, OIP3 40 dBm, OP1dB 25 dBm, NF 6 dB, 5 V, 200 mA; all 50 ohms unless secondZin says otherwise.
Example twoStageExample(double secondZin = 50, double par = 0) {
    // A local ChainState, so the worked examples never touch the chain shown in the window.
    core::ChainState chain;
    chain.NumStages = 2;
    chain.StageSpecs[0] = stageSpec({20, 30, 20, 3, 50, 50, 5, 100});
    chain.StageSpecs[1] = stageSpec({10, 40, 25, 6, secondZin, 50, 5, 200});
    Example e;
    // Input power is −10 dBm and the analysis bandwidth is 1 (the help text calls it 1 MHz). PAR
    // is 0 by default; peakBackoffPage passes 6 dB.
    e.inputs.Pin = -10;
    e.inputs.AnalysisBandwidth = 1;
    e.inputs.PeakToAverageRatio = par;
    // The first run counts only stage 1, which gives the figures "after stage 1" that several
    // pages quote.
    chain.NumStages = 1;
    core::cascadeChain(chain, e.inputs);
    // cascadeChain leaves its figures in chain.Cascade. They are copied out here, because the
    // second run overwrites them.
    e.afterFirst = chain.Cascade;
    chain.NumStages = 2;
    core::cascadeChain(chain, e.inputs);
    e.result = chain.Cascade;
    return e;
}

// This text states the same figures as twoStageExample's defaults, so changing one needs the same
// change in the other. mismatchPage adds "but stage 2 with Zin = 100" to it.
const std::string exampleChain =
    "Stage 1: gain 20 dB, OIP3 30 dBm, OP1dB 20 dBm, NF 3 dB; stage 2: gain 10 dB, OIP3 40 dBm, OP1dB 25 dBm, "
    "NF 6 dB; all impedances 50 &Omega;; input power &minus;10 dBm, analysis bandwidth 1 MHz";

std::string noiseDensityLine() {
    // The constant is printed as a magnitude with one decimal after an explicit minus sign.
    // sfdrPage and bugListPage print it the same way.
    return "NSD = NF<sub>c</sub> + G<sub>c</sub> &minus; " + reference::fixedText(core::ThermalNoiseDensity_dBmHz, 1) +
           " dBm/Hz";
}

// ---- Pages about the program -----------------------------------------------------------------------------

Page page(const std::string& file, const std::string& subtitle, const std::string& html) {
    // Only the picture file, the subtitle and the intro HTML are set; any other Page member keeps
    // its default value.
    Page p;
    p.file = file;
    p.subtitle = subtitle;
    p.introHtml = html;
    return p;
}

Page howItWorks() {
    // The page text is fixed; it computes no figures. The file name is the picture the page
    // belongs to: one page per picture file.
    return page(
        "Help_HowVantrelworks.jpg", "A signal chain of 1 to 20 stages, recalculated after every entry.",
        heading("The stage panel") +
            para("Each column is one stage of the chain, from the input (Stage 1) to the output. A stage holds "
                 "one device: choose its <b>device type</b> in the upper list and then a <b>part</b> in the "
                 "list below it. Vantrel loads the part's figures from the parts database at the stored "
                 "frequency nearest to the stage's frequency, the row <b>Output Freq (MHz)</b> (<b>Input Freq</b> in "
                 "receive mode); it does not interpolate, and it says so "
                 "when the frequency lies outside the stored range. For a VGA/VVA or DGA/DSA part, choose a "
                 "gain setting in the list that takes the place of the power-gain box.") +
            para("You can also type the figures of a stage: Zin and Zout (ohms), power gain (dB), OIP3 and "
                 "OP1dB (dBm), noise figure (dB), supply voltage (V) and current (mA). A typed figure turns the "
                 "stage into a <b>Temp Part</b>. The voltage gain is computed from the power gain and the "
                 "impedances (Help &gt; Voltage Gain vs. Power Gain). Press Enter or leave the box to commit "
                 "an entry; a negative value is refused.") +
            heading("The cascade after every entry") +
            para("Every committed entry recalculates the whole chain from the first stage. The stages in use "
                 "are combined in order: gains in dB, noise factors by the Friis sum, intercept and compression "
                 "points as reciprocal sums in watts, and the impedance mismatch between one stage's Zout and "
                 "the next stage's Zin (see the IP3, RMS Backoff and Interstage Impedance Mismatch pages). "
                 "Under each stage: its output power (Pout), its backoff from its P1dB (Pout Backoff) and its peak "
                 "backoff, red when "
                 "below the warning levels of the input panel. In the results: power and voltage gain, noise "
                 "figure, output noise density and noise floor, OIP3/IIP3, OP1dB/IP1dB, output power and "
                 "voltages, IMD, SNR, SFDR, ACLR, Rx sensitivity and DC power.") +
            para("The input panel holds the chain inputs: input power (dBm), number of stages, analysis "
                 "bandwidth (MHz), PEP-to-RMS ratio (dB), the P1dB and peak backoff warning levels (dB) and, in "
                 "receive mode, the minimum S/N for demodulation (dB). A click on a stage's header bypasses the "
                 "stage (grey header); a second click brings it back.") +
            heading("Transmit and receive mode") +
            para("The Mode menu and the Toggle Tx/Rx button switch between a transmit and a receive chain. "
                 "In receive mode IP3 and P1dB are shown and typed input-referred (IIP3 = OIP3 &minus; G, "
                 "IP1dB = OP1dB &minus; G + 1 dB), the Pout row shows each stage's input power and the backoffs "
                 "are shown 1 dB higher. Each mode keeps its own chain while the other one is shown.") +
            heading("And further") +
            bullets({"File: signal chain files (*.sgc), Save Custom Part As, printing the window.",
                     "Stage menu: number of stages, insert, copy, remove, clear, clear all and undo.",
                     "Chart tab: the stage-by-stage output power, intercept, compression, IMD and noise, with "
                     "export to a spreadsheet. Selection Tables tab: the device tables of the database.",
                     "Tools &gt; Calculator: nine RF unit converters. Reference Data: tables and plots."}));
}

Page aclrPage() {
    // The numbers come from the default example, with matched impedances and PAR 0. The constants
    // in the formula are printed from core's AclrParFactor and AclrOffset rather than typed, so
    // the formula text follows any change to them.
    const Example e = twoStageExample();
    // result is the two-stage cascade: the chain's output power, OIP3, noise density and ACLR
    // after both stages.
    const auto& c = e.result;
    return page(
        "Help_ACLR_Calculation.jpg", "ACLR (est.): distortion and noise in the channel next to the signal.",
        para("Vantrel estimates the adjacent channel leakage ratio from the cascade's output power, its output "
             "IP3, the signal's peak-to-average ratio and the noise in the analysis bandwidth:") +
            formulas({"ACLR = 10 &middot; log<sub>10</sub>( 10<sup>(" + fixedText(core::AclrParFactor, 1) +
                          " &middot; PAR &minus; " + fixedText(core::AclrOffset, 2) +
                          " + 3 &middot; P<sub>out</sub> &minus; 2 &middot; OIP3<sub>c</sub>) / 10</sup> + "
                          "10<sup>(10 &middot; log<sub>10</sub>(BW) + NSD) / 10</sup> ) &minus; P<sub>out</sub>",
                      noiseDensityLine()}) +
            symbols({{"P<sub>out</sub>", "output power of the chain (rms), dBm"},
                     {"OIP3<sub>c</sub>", "output IP3 of the cascade, dBm (IP3 Calculation page)"},
                     {"PAR", "PEP-to-RMS ratio of the input panel, dB"},
                     {"BW", "analysis bandwidth of the input panel, in Hz (the box is in MHz)"},
                     {"NSD", "output noise spectral density, dBm/Hz; NF<sub>c</sub> and G<sub>c</sub> are the "
                             "cascade's noise figure and power gain"}}) +
            para("The first term is the third-order distortion: it grows 3 dB per dB of output power against "
                 "the intercept, and " + fixedText(core::AclrParFactor, 1) +
                 " dB per dB of peak-to-average ratio, offset by " + fixedText(core::AclrOffset, 2) +
                 " dB. The second is the noise power in the analysis bandwidth. Both are added as powers and "
                 "referred to the output power, so ACLR is negative; it is shown as \"ACLR (est.)\" in whole dB. "
                 "It is an estimate for a modulated carrier, not a measurement of a particular standard's "
                 "channel.") +
            heading("Example") +
            para(exampleChain + ", PAR 0 dB: P<sub>out</sub> = " + num(c.OutputPower, 2) + " dBm, OIP3<sub>c</sub> = " +
                 num(c.OIP3, 2) + " dBm, NSD = " + num(c.NoiseDensity, 2) + " dBm/Hz; ACLR = " + num(c.ACLR, 2) +
                 " dB, shown as " + shown(c.ACLR, 0) + "."));
}

Page ip3Page() {
    // The "carries it to" value is the OIP3 after stage 1 plus stage 2's 10 dB gain. No mismatch
    // term is added because every impedance in the example is 50 ohms, so M = 1.
    const Example e = twoStageExample();
    const auto& c = e.result;
    // IIP3 is worked out here as OIP3 minus the cascade's power gain and rounded to one decimal,
    // matching the page's own formula IIP3 = OIP3c − Gc.
    return page(
        "Help_IP3_Calculation.jpg", "Third-order intercept of the cascade, IIP3 and IMD.",
        para("A stage's OIP3 is its output third-order intercept in dBm, for two tones of equal power "
             "(\"Po/2 per tone\": each tone carries half of the output power). Vantrel keeps it output-referred; "
             "in receive mode the box shows and takes the input-referred value, OIP3 = IIP3 + G.") +
            heading("Cascade") +
            para("The intercept of the stages so far is carried through the next stage's gain (and the mismatch "
                 "in front of it) and combined with that stage's own intercept as a reciprocal sum in watts:") +
            formulas({"OIP3<sub>c,W</sub> = 1 / ( 1 / (G<sub>lin</sub> &middot; M &middot; OIP3<sub>c,W</sub>') "
                      "+ 1 / OIP3<sub>W</sub> )",
                      "OIP3<sub>W</sub> = 10<sup>(OIP3 &minus; 30) / 10</sup>,&nbsp;&nbsp; OIP3<sub>c</sub> = 10 &middot; "
                      "log<sub>10</sub>(OIP3<sub>c,W</sub>) + 30 dBm",
                      "IIP3 = OIP3<sub>c</sub> &minus; G<sub>c</sub>",
                      "IMD = 2 &middot; (P<sub>out</sub> &minus; 3 &minus; OIP3<sub>c</sub>) dBc"}) +
            symbols({{"OIP3<sub>c,W</sub>'", "cascade intercept before this stage, W"},
                     {"OIP3<sub>W</sub>", "this stage's OIP3, W"},
                     {"G<sub>lin</sub>", "this stage's power gain as a ratio, 10<sup>G/10</sup>"},
                     {"M", "mismatch factor in front of this stage, 1 &minus; &Gamma;<sup>2</sup> (1 when "
                           "matched; Interstage Impedance Mismatch page)"},
                     {"G<sub>c</sub>", "power gain of the cascade, dB"},
                     {"P<sub>out</sub>", "output power of the chain, dBm; each of the two tones is P<sub>out</sub> "
                                         "&minus; 3 dB"}}) +
            para("The first stage starts the cascade with its own OIP3. The results show OIP3 (Po/2 per tone) "
                 "with two decimals and IIP3 (Pin/2 per tone) with one. The same reciprocal sum gives the "
                 "cascade's OP1dB; IP1dB = OP1dB<sub>c</sub> &minus; G<sub>c</sub> + 1 dB.") +
            heading("Example") +
            para(exampleChain + ": after stage 1 OIP3<sub>c</sub> = " + num(e.afterFirst.OIP3, 2) +
                 " dBm; stage 2 carries it to " + num(e.afterFirst.OIP3 + 10, 2) +
                 " dBm and combines it with its own 40 dBm: OIP3<sub>c</sub> = " + num(c.OIP3, 2) +
                 " dBm, shown as " + shown(c.OIP3, 2) + "; IIP3 shown as " + shown(c.OIP3 - c.PowerGain, 1) + " dBm; IMD = " + num(c.IMD, 2) + " dBc at P<sub>out</sub> = " +
                 num(c.OutputPower, 2) + " dBm."));
}

Page sfdrPage() {
    // The slope and the thermal noise density in W/Hz are printed from core's constants in general
    // format. The example's noise figure is given to four decimals, the other figures to two.
    const Example e = twoStageExample();
    const auto& c = e.result;
    return page(
        "Help_SFDR_Calculation.jpg", "Spurious-free dynamic range of the chain.",
        para("The SFDR is the range between the output noise floor and the output power at which the "
             "third-order products rise to that noise floor. Vantrel computes it from the cascade's OIP3, "
             "gain and noise figure and the analysis bandwidth:") +
            formulas({"SFDR = " + core::formatGeneral(core::SfdrSlope, '.') +
                      " &middot; ( OIP3<sub>c</sub> &minus; N<sub>out</sub> )",
                      "N<sub>out</sub> = G<sub>c</sub> + NF<sub>c</sub> + 30 + 10 &middot; ( log<sub>10</sub>(BW) + "
                      "log<sub>10</sub>(" + core::formatGeneral(core::ThermalNoiseDensity_WHz, '.') + ") )"}) +
            symbols({{"OIP3<sub>c</sub>", "output IP3 of the cascade, dBm"},
                     {"N<sub>out</sub>", "output noise floor in the analysis bandwidth, dBm"},
                     {"G<sub>c</sub>, NF<sub>c</sub>", "power gain and noise figure of the cascade, dB"},
                     {"BW", "analysis bandwidth of the input panel, Hz"},
                     {core::formatGeneral(core::ThermalNoiseDensity_WHz, '.'),
                      "thermal noise density in W/Hz (the + 30 turns dBW into dBm)"}}) +
            para("The factor " + core::formatGeneral(core::SfdrSlope, '.') +
                 " is the two-thirds of the classic rule (third-order products rise 3 dB per dB of input). "
                 "The SFDR is shown with one decimal, in both modes. Note that the noise floor shown among the "
                 "results uses &minus;" + fixedText(core::ThermalNoiseDensity_dBmHz, 1) +
                 " dBm/Hz instead (Physical Constants page).") +
            heading("Example") +
            para(exampleChain + ": G<sub>c</sub> = " + num(c.PowerGain, 2) + " dB, NF<sub>c</sub> = " + num(c.NF, 4) +
                 " dB, OIP3<sub>c</sub> = " + num(c.OIP3, 2) + " dBm; SFDR = " + num(c.SFDR, 2) + " dB, shown as " +
                 shown(c.SFDR, 1) + "."));
}

Page peakBackoffPage() {
    // Matched impedances with PAR 6 dB. By the page's own formula, stage 1 gives Pout = −10 + 20 =
    // 10 dBm and a peak backoff of 20 − (6 + 10) = 4 dB. Stage 2 gives Pout = 20 dBm and 25 − (6 +
    // 20) = −1 dB, which is below the 1 dB warning.
    const Example e = twoStageExample(50, 6);
    // The subtraction shown in the text uses the output power rounded to whole dB, while the
    // result beside it is the cascade's PeakBackoff to one decimal.
    return page(
        "Help_Peak_Backoff.jpg", "How far the signal's peaks stay below each stage's 1 dB compression point.",
        para("Under each stage Vantrel shows the peak backoff: the stage's own output 1 dB compression point "
             "minus the peak output power of the signal at that stage.") +
            formulas({"Peak backoff = OP1dB &minus; (PAR + P<sub>out</sub>)"}) +
            symbols({{"OP1dB", "the stage's own output P1dB, dBm (not the cascade's)"},
                     {"P<sub>out</sub>", "the chain's rms output power after this stage, dBm, mismatch losses "
                                         "included"},
                     {"PAR", "PEP-to-RMS ratio of the input panel, dB (Peak Envelope Power page)"}}) +
            para("The box turns red when the backoff is below the Peak Backoff Warning of the input panel "
                 "(default 1 dB); a backoff equal to the warning level is not flagged. A negative peak backoff "
                 "means the peaks drive the stage beyond its 1 dB compression point. In receive mode the box "
                 "shows the value plus 1 dB.") +
            heading("Example") +
            para(exampleChain + ", PAR 6 dB: stage 1 P<sub>out</sub> = " + num(e.afterFirst.OutputPower, 2) +
                 " dBm, peak backoff 20 &minus; (6 + " + num(e.afterFirst.OutputPower, 0) + ") = " +
                 num(e.afterFirst.PeakBackoff, 1) + " dB; stage 2 P<sub>out</sub> = " + num(e.result.OutputPower, 2) +
                 " dBm, peak backoff " + num(e.result.PeakBackoff, 1) + " dB (red below 1 dB)."));
}

Page rmsBackoffPage() {
    // In the default example, stage 1 has 20 − 10 = 10 dB of backoff, which equals the 10 dB
    // warning and so is not flagged, and stage 2 has 25 − 20 = 5 dB. The words "(grey)" and "(red:
    // below 10 dB)" are fixed text, true only for these figures.
    const Example e = twoStageExample();
    // IP1dB in the text is worked out here as the cascade's OP1dB − G + 1, the same rule the page
    // states.
    return page(
        "Help_RMS_Backoff.jpg", "How far each stage's rms output power stays below its 1 dB compression point.",
        para("The row Pout Backoff (Pin Backoff in receive mode) under each stage shows the rms backoff: the "
             "stage's own output 1 dB "
             "compression point minus the chain's rms output power after that stage.") +
            formulas({"RMS backoff = OP1dB &minus; P<sub>out</sub>",
                      "P<sub>out</sub> = P<sub>in</sub> + G (first stage);&nbsp;&nbsp; P<sub>out</sub> = "
                      "P<sub>out</sub>' + G + L<sub>m</sub> (later stages)"}) +
            symbols({{"OP1dB", "the stage's own output P1dB, dBm"},
                     {"P<sub>in</sub>", "input power of the input panel, dBm"},
                     {"P<sub>out</sub>'", "output power after the previous stage in use, dBm"},
                     {"G", "the stage's power gain, dB"},
                     {"L<sub>m</sub>", "mismatch loss in front of the stage, dB (0 when matched)"}}) +
            para("The box turns red when the backoff is below the P1dB Backoff Warning of the input panel "
                 "(default 10 dB); equal is not flagged. The cascade's compression point itself is combined "
                 "like the intercept: OP1dB<sub>c,W</sub> = 1 / (1 / (G<sub>lin</sub> &middot; M &middot; "
                 "OP1dB<sub>c,W</sub>') + 1 / OP1dB<sub>W</sub>), shown as OP1dB, and IP1dB = OP1dB<sub>c</sub> "
                 "&minus; G<sub>c</sub> + 1 dB. In receive mode the backoff boxes show the value plus 1 dB.") +
            heading("Example") +
            para(exampleChain + ": stage 1 backoff 20 &minus; " + num(e.afterFirst.OutputPower, 0) + " = " +
                 num(e.afterFirst.RmsBackoff, 1) + " dB (grey), stage 2 backoff 25 &minus; " + num(e.result.OutputPower, 0) +
                 " = " + num(e.result.RmsBackoff, 1) + " dB (red: below 10 dB). Cascade OP1dB = " +
                 num(e.result.OP1dB, 2) + " dBm, IP1dB = " + num(e.result.OP1dB - e.result.PowerGain + 1, 1) + " dBm."));
}

Page pepPage() {
    // The page runs no cascade. It only computes 10^0.15 and √2, printed to four decimals (about
    // 1.4125 against 1.4142) so the reader sees how close the 3 dB factor is to a sine's peak
    // factor.
    return page(
        "Help_Peak_Envelope_Power.jpg", "The PEP-to-RMS ratio of the input panel and where Vantrel uses it.",
        para("The peak envelope power (PEP) is the average power over one carrier cycle at the crest of the "
             "modulation envelope. The PEP-to-RMS ratio (PAR) of the input panel is the ratio, in dB, of that "
             "peak to the signal's average (rms) power: 0 dB for an unmodulated carrier (CW), 3 dB for two "
             "tones of equal power, more for modulated signals (set the value of your waveform).") +
            formulas({"P<sub>peak</sub> = P<sub>out</sub> + PAR  (dBm)"}) +
            para("Vantrel uses PAR in four places:") +
            bullets({"Peak backoff of each stage: OP1dB &minus; (PAR + P<sub>out</sub>) (Peak Backoff page).",
                     "Output peak-to-peak voltage: V<sub>pp</sub> = 10<sup>(PAR + 3)/20</sup> &middot; 2 &middot; "
                     "V<sub>rms</sub>, V<sub>rms</sub> = &#8730;(10<sup>P<sub>out</sub>/10</sup> &middot; Z<sub>out</sub> "
                     "&middot; 0.001). The 3 dB (a factor of 10<sup>3/20</sup> = " +
                         fixedText(std::pow(10.0, 0.15), 4) + ") stands for the peak factor of a sine, &#8730;2 = " +
                         fixedText(std::sqrt(2.0), 4) + ".",
                     "ACLR estimate: " + fixedText(core::AclrParFactor, 1) + " dB per dB of PAR (ACLR Calculation "
                     "page).",
                     "Chart and spreadsheet: POUTPEAK = P<sub>out</sub> + PAR for every stage."}) +
            symbols({{"P<sub>out</sub>", "rms output power, dBm"},
                     {"Z<sub>out</sub>", "output impedance of the last stage, &Omega;"},
                     {"V<sub>rms</sub>, V<sub>pp</sub>", "output voltages of the results, shown in V, mV, "
                                                          "&micro;V or nV as the value requires"}}));
}

Page mismatchPage() {
    // Stage 2's Zin is 100 ohms behind stage 1's 50-ohm Zout. The cascade figures come from
    // twoStageExample(100); Γ, M, Lm and Dv are worked out locally from the page's formulas.
    const Example e = twoStageExample(100);
    // Γ = (Zin − Zp) / (Zin + Zp) = 50 / 150 = 1/3.
    const double gamma = (100.0 - 50) / (100.0 + 50);
    // M = 1 − 1/9 ≈ 0.8889, so Lm = 10·log10(0.8889) ≈ −0.5115 dB. Below, Dv = 20·log10(200/150) ≈
    // 2.4988 dB, where 200/150 is 2·Zin / (Zin + Zp).
    const double m = 1 - gamma * gamma;
    return page(
        "Help_InterstageMismatch.jpg", "What Vantrel does where one stage's Zout differs from the next stage's Zin.",
        para("Between two stages in use Vantrel computes the reflection at the interface from the previous "
             "stage's output impedance and the next stage's input impedance (both real, in ohms):") +
            formulas({"&Gamma; = (Z<sub>in</sub> &minus; Z<sub>p</sub>) / (Z<sub>in</sub> + Z<sub>p</sub>),&nbsp;&nbsp; "
                      "M = 1 &minus; &Gamma;<sup>2</sup>",
                      "L<sub>m</sub> = 10 &middot; log<sub>10</sub>(M) dB,&nbsp;&nbsp; D<sub>v</sub> = 20 &middot; "
                      "log<sub>10</sub>( 2 Z<sub>in</sub> / (Z<sub>in</sub> + Z<sub>p</sub>) ) dB"}) +
            symbols({{"Z<sub>p</sub>", "Zout of the stage cascaded before, &Omega;"},
                     {"Z<sub>in</sub>", "Zin of this stage, &Omega;"},
                     {"M", "fraction of the power that passes the interface"},
                     {"L<sub>m</sub>", "mismatch loss (zero or negative)"},
                     {"D<sub>v</sub>", "voltage-divider term of the voltage gain"}}) +
            para("L<sub>m</sub> is added to the output power and to the cascade's power gain; M multiplies the "
                 "linear gain and the intercept and compression points carried into the stage (IP3 and RMS "
                 "Backoff pages); the cascade's voltage gain takes D<sub>v</sub> instead of L<sub>m</sub>. The "
                 "noise figure uses the gain of the stages before the interface, without this interface's "
                 "mismatch. No mismatch is applied at the chain input (the source impedance is not modelled). A "
                 "bypassed stage is skipped: the next stage meets the Zout of the last stage in use.") +
            heading("Example") +
            para(exampleChain + ", but stage 2 with Zin = 100 &Omega;: &Gamma; = " + num(gamma, 4) + ", M = " +
                 num(m, 4) + ", L<sub>m</sub> = " + num(10 * std::log10(m), 4) + " dB, D<sub>v</sub> = " +
                 num(20 * std::log10(200.0 / 150), 4) + " dB; power gain " + num(e.result.PowerGain, 4) +
                 " dB, voltage gain " + num(e.result.VoltageGain, 4) + " dB, output power " +
                 num(e.result.OutputPower, 4) + " dBm, OIP3 " + num(e.result.OIP3, 2) +
                 " dBm. The Return Loss to VSWR table lists L<sub>m</sub> against return loss."));
}

Page voltageGainPage() {
    // G = 10 dB with Zin 100 and Zout 50: 10 − 20·log10(√2) = 10 − 3.0103 ≈ 6.9897. This prints as
    // 6.99 and is "shown as" 7. The balun's +6.02 dB in the text is typed, not computed:
    // 10·log10(200/50).
    const double gv = 10 - 20 * std::log10(std::sqrt(100.0 / 50));
    return page(
        "Help_VoltageGainPowerGain.jpg", "Why the voltage gain differs from the power gain when Zin and Zout differ.",
        para("Power gain G (dB) is what the stage's figures state. The voltage across the input is "
             "V<sub>in</sub> = &#8730;(P<sub>in</sub> Z<sub>in</sub>) and across the output V<sub>out</sub> = "
             "&#8730;(P<sub>out</sub> Z<sub>out</sub>), so with different impedances the voltage ratio is not the "
             "power ratio. Vantrel computes each stage's voltage gain (the grey Voltage Gain box, one decimal) "
             "from the power gain and the impedances:") +
            formulas({"G<sub>v</sub> = G &minus; 20 &middot; log<sub>10</sub>( &#8730;(Z<sub>in</sub> / Z<sub>out</sub>) ) "
                      "= G + 10 &middot; log<sub>10</sub>(Z<sub>out</sub> / Z<sub>in</sub>)",
                      "Cascade: G<sub>v,c</sub> = &Sigma; G<sub>v</sub> + &Sigma; D<sub>v</sub>"}) +
            symbols({{"G", "power gain of the stage, dB"},
                     {"Z<sub>in</sub>, Z<sub>out</sub>", "input and output impedance of the stage, &Omega;"},
                     {"D<sub>v</sub>", "voltage-divider term at each interface between stages (Interstage "
                                       "Impedance Mismatch page); 0 when matched"}}) +
            para("With equal impedances the voltage gain equals the power gain. Example: a stage of 10 dB power "
                 "gain with Zin = 100 &Omega; and Zout = 50 &Omega; has G<sub>v</sub> = " + num(gv, 2) +
                 " dB (shown as " + shown(gv, 1) + "). A balun of ratio 1:4 (50 &Omega; to 200 &Omega;) with "
                 "0 dB power gain has a voltage gain of +6.02 dB.") +
            para("The results' output voltages use the output power and the last stage's Zout: V<sub>rms</sub> = "
                 "&#8730;(10<sup>P<sub>out</sub>/10</sup> &middot; Z<sub>out</sub> &middot; 0.001), "
                 "V<sub>pp</sub> = 10<sup>(PAR + 3)/20</sup> &middot; 2 &middot; V<sub>rms</sub>."));
}

Page mixerPage(const std::string& file) {
    // The file name is a parameter; helpPages passes "Help_MixerFrequency.jpg". The text is fixed
    // and computes nothing.
    return page(
        file, "Which frequency to type for a mixer stage and the stages after it.",
        para("Vantrel does not translate frequencies along the chain: every stage has its own frequency box "
             "(MHz), and the frequency serves only to pick the part's specification. A database part's figures "
             "are loaded from the stored frequency nearest to the typed one; above the highest or below the "
             "lowest stored frequency Vantrel says so and uses the nearest stored data.") +
            para("A mixer converts its input frequency with the local oscillator (LO) frequency:") +
            formulas({"f<sub>out</sub> = f<sub>LO</sub> + f<sub>in</sub>&nbsp;&nbsp; or &nbsp;&nbsp;f<sub>out</sub> = "
                      "| f<sub>LO</sub> &minus; f<sub>in</sub> |"}) +
            symbols({{"f<sub>in</sub>", "frequency at the mixer's signal input"},
                     {"f<sub>LO</sub>", "local oscillator frequency"},
                     {"f<sub>out</sub>", "wanted output frequency (upper or lower sideband)"}}) +
            para("So work out the frequencies yourself. In transmit mode the row reads <b>Output Freq (MHz)</b>: "
                 "type each stage's output frequency, for the mixer the frequency it converts to. In receive "
                 "mode it reads <b>Input Freq (MHz)</b>: type each stage's input frequency, for the mixer the "
                 "frequency it receives. A transmit chain usually converts up (IF to RF), a receive chain down "
                 "(RF to IF).") +
            para("Mixer parts are stored per side: the device type <b>Mixer (Tx)</b> reads the transmit-side "
                 "specification of a part and <b>Mixer (Rx)</b> the receive-side one. Which frequency a part's "
                 "stored rows refer to is a property of the part data; check the part's data sheet. The "
                 "cascade treats a mixer like any stage: its conversion gain, OIP3, OP1dB and noise figure."));
}

Page customDevicesPage() {
    // Fixed text. It describes the custom part save and export that
    // FileCommands::file_save_temp_as_Click starts.
    return page(
        "Help_CustomDevices.jpg", "Keeping a stage's figures as a part of your own.",
        heading("Creating a custom part") +
            bullets({"Set up a stage: pick a part and adjust it, or type its figures (it becomes a Temp Part). "
                     "Its frequency box must hold the frequency the figures belong to.",
                     "Choose <b>File &gt; Save Custom Part As...</b> (Ctrl+S). The dialog asks for the stage "
                     "number and the part name, and for a part type: a stage whose device type is chosen keeps "
                     "that type; for a stage without one (a Temp Part typed from scratch) the type chosen in the "
                     "dialog is used. A type the lists do not know yet is added to the database after a short "
                     "description you are asked for.",
                     "Vantrel stores the stage's current figures in the parts database as a custom part: the part "
                     "with its supply voltage and current, and one specification set at the stage's frequency "
                     "(gain, OIP3, OP1dB, NF, Zin, Zout)."}) +
            heading("Names and frequencies that already exist") +
            bullets({"A standard part of the same name is never overwritten: Vantrel offers to save under a new "
                     "name (proposing \"C\" followed by the name) or to stop.",
                     "A custom part of the same name: Vantrel asks whether to save under a different name.",
                     "A specification set of that part at the same frequency: Vantrel asks whether to overwrite "
                     "it or to save it at a different frequency.",
                     "Saving the same part at several frequencies builds up its specification over frequency; "
                     "the lookup then takes the stored frequency nearest to the stage's."}) +
            heading("Where custom parts are kept") +
            para("In the parts database <i>Vantrel_Database.db</i> in the shared data folder, and after every save "
                 "also in the file <i>CustomDevices.Xml</i> in your own data folder (<i>Tessoral/Vantrel</i> in "
                 "your documents folder), which holds all custom parts with all their specification sets. When "
                 "a new parts database asks for it, Vantrel reads that file back into the database at start-up "
                 "and reports how many devices it imported. A database you may read but not write opens "
                 "read-only; custom parts cannot be saved then.") +
            para("A custom part appears in the part list of its device type like any other part."));
}

Page exportPage() {
    // Fixed text. The symbol table passes a first column 170 wide, because its labels such as
    // "Output Noise(dBm)" are longer than the symbols of the other pages.
    return page(
        "Help_ImportToExcel.jpg", "The chart's stage-by-stage figures as a spreadsheet.",
        para("The <b>Chart</b> tab draws, for every stage in use, the figures of the chain after that stage. "
             "While the chart holds at least one stage, the button <b>Write Chart Data to Excel</b> is shown. "
             "It writes a new workbook <i>ChartData1.xlsx</i> (then <i>ChartData2.xlsx</i>, ... : an existing "
             "file is never overwritten) into your own data folder (<i>Tessoral/Vantrel</i> in your documents "
             "folder) and opens it with the desktop's application for .xlsx files (for example a spreadsheet "
             "program of an office suite).") +
            heading("Layout of the sheet") +
            bullets({"Row 1: one column per stage in use from column B, in chain order, headed by its number "
                     "in that order, the device type and the part (for example \"2 Mixer - PartNumber\").",
                     "Column A: the six quantities; the values are numbers rounded to two decimals."}) +
            symbols({{"POUTRMS(dBm)", "rms output power after the stage, P<sub>out</sub>"},
                     {"POUTPEAK(dBm)", "peak output power, P<sub>out</sub> + PAR"},
                     {"OIP3(dBm)", "output IP3 of the cascade up to the stage"},
                     {"OP1dB(dBm)", "output P1dB of the cascade up to the stage"},
                     {"IMD(dBc)", "2 &middot; (P<sub>out</sub> &minus; 3 &minus; OIP3)"},
                     {"Output Noise(dBm)", "noise in the analysis bandwidth: 10 &middot; log<sub>10</sub>(BW) + NSD"}},
                    170) +
            para("In receive mode too the sheet holds output powers and output-referred intercepts. Vantrel "
                 "does not drive the spreadsheet program; the workbook is an ordinary file "
                 "you can keep, mail or open later."));
}

Page osPage() {
    // Fixed text; nothing on this page is read from the running system.
    return page(
        "Help_operating_system.jpg", "Vantrel is a Linux desktop program.",
        para("Vantrel is built and tested on <b>Debian 12</b> (64-bit). Building it needs CMake, a C++20 "
             "compiler, Qt 6.4 or later (Widgets, Print Support, Charts), SQLite 3 and libxlsxwriter; the "
             "scripts install them on Debian with apt-get. It runs in an X11 desktop session; on a Wayland "
             "desktop it runs through XWayland.") +
            bullets({"Build and start with the sample parts database: <i>bash scripts/run.sh</i>. Run all tests: "
                     "<i>bash scripts/test.sh</i>. Both install the Debian packages they need "
                     "(<i>scripts/install-deps.sh</i>, through apt-get, as root or with sudo).",
                     "Shared data folder: <i>$XDG_DATA_HOME/Tessoral/Vantrel</i> (default "
                     "<i>~/.local/share/Tessoral/Vantrel</i>), holding the parts database "
                     "<i>Vantrel_Database.db</i>. Your own data folder: <i>Tessoral/Vantrel</i> in your documents "
                     "folder, holding the scratch chain files and <i>CustomDevices.Xml</i>. "
                     "<i>scripts/run.sh</i> creates both. At start the program makes your own data folder when it "
                     "is missing, and says once which folder it could not make and what will not work without "
                     "it; it makes no shared data folder.",
                     "The help and reference pictures are in <i>Reference_Tables</i> beside the program.",
                     "Spreadsheet export needs an application for .xlsx files; printing uses the desktop's "
                     "printers (or prints to a PDF file)."}) +
            para("The program is single-threaded and light: any desktop computer that runs a current Linux "
                 "desktop runs Vantrel."));
}

Page screenPage() {
    // The window's size as the layout computes it, for 10 and 20 stages on a screen wide enough for both.
    const auto windowSize = [](int stages) {
        // A fresh form and chain used only for measuring, so the real main window is neither
        // resized nor laid out again.
        form::MainForm f;
        core::ChainState chain;
        // The screen size is made large enough that the layout fits both 10 and 20 stages without
        // limiting the window to the screen.
        f.screenWidth = 60000;
        f.screenHeight = 30000;
        // Only the window's size is wanted: the stage rows, which enable the stages, are not laid out.
        struct StagesLeftAsTheyAre : StageBypassSwitch {
            void toggleStageEnabled(int, bool) override {}
        } unchanged;
        MainWindowLayout layout(f, chain, unchanged);
        // The stage count goes in through the number-of-stages box as text, the way the user types
        // it, before the layout runs.
        f.Text_num_stage.setText(std::to_string(stages));
        layout.layoutMainWindow();
        // Converts twips to whole pixels, rounding to the nearest pixel: half the divisor is added
        // before the integer division, so a size of 3.5 pixels' worth of twips counts as 4.
        const auto px = [](int twips) { return (twips + TwipsPerPicturePixel / 2) / TwipsPerPicturePixel; };
        return std::pair<int, int>(px(f.width()), px(f.height()));
    };
    const auto ten = windowSize(10);
    const auto twenty = windowSize(20);
    // This single sample of 5 stages stands for every count below 10 in the text's claim that the
    // window "stays" that wide.
    const auto five = windowSize(5);
    // Integer division truncates the pitch, which is why the text says "about".
    const int pitch = MainWindowLayout::StageColumnPitch / TwipsPerPicturePixel;
    return page(
        "Help_ScreenResolution.jpg", "The main window's size and the screen it needs.",
        para("The main window sizes itself to the number of stages: one column of about " + std::to_string(pitch) +
             " pixels per stage (at 96 dpi). With 10 stages (the number at start-up) it is " +
             std::to_string(ten.first) + " &times; " + std::to_string(ten.second) + " pixels; with 20 stages " +
             std::to_string(twenty.first) + " &times; " + std::to_string(twenty.second) +
             " pixels; with fewer than 10 stages it stays " + std::to_string(five.first) + " pixels wide.") +
            bullets({"<b>Recommended: 1920 &times; 1080</b> or more, 100 % scaling: the start-up chain of 10 "
                     "stages fits with room for the picture viewer and the calculator.",
                     "At least <b>1280 &times; 720</b>: 10 stages fit side by side.",
                     "All 20 stages side by side need a screen at least " + std::to_string(twenty.first) +
                         " pixels wide (for example 2560 &times; 1440).",
                     "On a narrower screen the stage panel shows as many columns as fit and a scroll bar under "
                     "them moves through the others; the results do not depend on the screen."}) +
            para("With desktop scaling above 100 % the window takes correspondingly more of the screen; reduce "
                 "the scaling or the number of stages if it does not fit."));
}

Page bugListPage(const std::string& readmeText) {
    // The items arrive as HTML already escaped by bulletHtml, so they go into <li> without further
    // escaping. With no items, a fallback sentence replaces the list.
    const auto items = readmeLimitations(readmeText);
    std::string list = "<ul>";
    for (const std::string& i : items) list += "<li>" + i + "</li>";
    list += "</ul>";
    return page("Help_Vantrel_Bug_List.jpg", "Known limitations of this version.",
                para("These are the limitations the README of this version lists (section \"What the system does "
                     "not do\"):") +
                    (items.empty() ? para("The README of this installation lists none.") : list) +
                    para("The cascade uses fixed constants where a textbook might use others: &minus;" +
                         fixedText(core::ThermalNoiseDensity_dBmHz, 1) + " dBm/Hz for the thermal noise density, " +
                         core::formatGeneral(core::ThermalNoiseDensity_WHz, '.') + " W/Hz in the SFDR and " +
                         core::formatGeneral(core::SfdrSlope, '.') +
                         " for its slope; the Physical Constants page compares them with kT at 290 K."));
}

// ---- Topics whose device data is not supplied ------------------------------------------------------------

Page honestPage(const std::string& file, const std::string& about, const std::string& instead) {
    // Every placeholder page has the same subtitle and the same middle section; only the topic
    // text, the file name and the "what you can do" text differ.
    Page p;
    p.file = file;
    p.subtitle = "The data for this topic is not supplied with this version of Vantrel.";
    // The file name is printed in the text as the name under which a picture can be put into
    // Reference_Tables.
    p.introHtml = heading("What this topic is about") + para(about) + heading("What is supplied") +
                  para("No device data and no figures for this topic come with this version: its pictures "
                       "belonged to a particular product line, and none are reproduced or invented here. If "
                       "you have the original picture, put it into the folder <i>Reference_Tables</i> beside "
                       "the program under the name <i>" + file + "</i>; it then replaces this page.") +
                  heading("What you can do in Vantrel") + para(instead);
    return p;
}

// Appended to the "what you can do" text of most placeholder pages; four of the eleven leave it
// out because their topic is not about typing a device's figures.
const std::string typeFigures =
    "Enter the device's figures from its data sheet into a stage (frequency, Zin, Zout, power gain, OIP3, "
    "OP1dB, noise figure, supply voltage and current); the stage becomes a Temp Part and the cascade uses "
    "them at once. File &gt; Save Custom Part As keeps them as a custom part (How to Create and Save Custom "
    "Devices).";

std::vector<Page> honestPages() {
    // The order of this list does not matter: helpPages picks each page by its file name.
    return {
        honestPage("Help_KQ4471.jpg",
                   "The input and output impedances of the KQ4471/3/6 devices and how to enter "
                   "them in a stage.",
                   "Vantrel models a stage's impedances as the real values in its Zin and Zout boxes (ohms); they "
                   "set the stage's voltage gain and the mismatch to its neighbours (Interstage Impedance "
                   "Mismatch). " + typeFigures),
        honestPage("Help_DAC_OP1dB.jpg",
                   "What the OP1dB figure of a DAC stage stands for and which value to use for it.",
                   "Vantrel treats a DAC stage like any other: its OP1dB sets the stage's P1dB and peak backoffs "
                   "and takes part in the cascade's OP1dB (RMS Backoff, Peak Backoff). " + typeFigures),
        honestPage("Help_ModulatorGain.jpg",
                   "How the gain and noise figure of the IQ modulators of the original product line were "
                   "specified and entered.",
                   "An IQ modulator stage carries a power gain and a noise figure like any stage; the cascade "
                   "combines them as described on the How Vantrel Works page. " + typeFigures),
        honestPage("Help_IQModulatorVersions.jpg",
                   "The versions of the IQ modulators of the original product line and how they differ.",
                   "The parts database lists the IQ modulator parts it holds under the device types \"IQ-Mod\" "
                   "and \"IQ-ModPLL\"; their figures are those stored for each part. " + typeFigures),
        honestPage("Help_fileconversion15to16.jpg",
                   "Loading signal chain files written by Vantrel Rev. 1.5 into this version.",
                   "This version reads and writes signal chain files (*.sgc) in its own format: a marker line "
                   "\"Signal Chain\", the mode, the number of stages, each stage's device and figures, and the "
                   "chain inputs. The layout of Rev. 1.5 files is not documented here, so no conversion is "
                   "described; open the file with File &gt; Open Signal Chain, and where it does not load, "
                   "enter the chain again and save it."),
        honestPage("Help_KQ3319.jpg",
                   "Devices that combine several functions in one part (multi-function devices), such as the "
                   "KQ3319, and how to lay them out as stages.",
                   "Vantrel's stages each hold one function. Lay out a multi-function device as one stage per "
                   "function, each with the figures its data sheet gives for that function. " + typeFigures),
        honestPage("Simulating the KQR7702 Dual DGA-VGA and Low Pass Filter.jpg",
                   "How to simulate the KQR7702, a dual digital/voltage-controlled gain amplifier with a low-pass "
                   "filter, as stages of a chain.",
                   "Gain-controlled parts in the database (DGA/DSA and VGA/VVA) have one specification per gain "
                   "setting, chosen in the list that replaces the power-gain box; a filter is a stage of its "
                   "own. " + typeFigures),
        honestPage("Help_DualsSupplyCurrent.jpg",
                   "How the supply current of dual devices (two channels in one package) is counted.",
                   "Vantrel computes each stage's DC power as supply voltage &times; supply current / 1000 (V, "
                   "mA) and adds the stages' DC powers; it takes the current as stored or typed. Whether a dual "
                   "device's stored current covers one channel or both is a property of the part data, which "
                   "is not described here: check the data sheet and type the current that one stage draws."),
        honestPage("Help_Rload.jpg",
                   "The Rload element: a load resistor as a stage of the chain.",
                   "\"Rload\" is a device type of the parts database with a symbol of its own. Its effect in the "
                   "cascade is that of its stage figures (gain, impedances, intercepts, noise figure), as stored "
                   "for the part or typed. The notes on how the original product line used it are not "
                   "supplied."),
        honestPage("Help_DAC_VERSIONS_AND_GAIN.jpg",
                   "The versions of the DACs of the original product line and how their gain was defined.",
                   "A DAC stage carries a power gain like any stage; the value stored for a part or typed is what "
                   "the cascade uses. " + typeFigures),
        honestPage("Help_ContactUs.jpg",
                   "How to contact the makers of the original program.",
                   "No contact details are supplied with this version. For questions about this build, see the "
                   "README that comes with it."),
    };
}

// Joins a README bullet's lines and renders `code` in italics, escaping the rest.
std::string bulletHtml(const std::string& text) {
    // Backticks switch italics on and off; '<', '>' and '&' are escaped; every other character is
    // copied as it is. For example, "use `a<b` here" becomes "use <i>a&lt;b</i> here".
    std::string out;
    bool code = false;
    for (char ch : text) {
        switch (ch) {
            case '`':
                out += code ? "</i>" : "<i>";
                code = !code;
                break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += ch;
        }
    }
    // An unmatched backtick leaves italics open, so they are closed at the end and the HTML stays
    // well formed.
    if (code) out += "</i>";
    return out;
}

}  // namespace

// Collects the bullets of the README section headed exactly "## What the system does not do". A
// line starting "- " opens an item, indented lines continue it, and any other line ends it. The
// next "# " or "## " heading ends the scan. With no such section, the result is empty.
std::vector<std::string> readmeLimitations(const std::string& readmeText) {
    std::istringstream in(readmeText);
    std::vector<std::string> items;
    std::string line;
    bool inSection = false;
    std::string current;
    // Each finished item is converted to HTML once, when it is closed; an empty item is skipped.
    const auto flush = [&] {
        if (!current.empty()) items.push_back(bulletHtml(current));
        current.clear();
    };
    while (std::getline(in, line)) {
        // A trailing carriage return is dropped, so a README with CRLF line endings matches the
        // heading and the bullet prefixes.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Both heading levels count. A "### " line does not match here; it falls to the last
        // branch and only ends the current item.
        if (line.rfind("## ", 0) == 0 || line.rfind("# ", 0) == 0) {
            // The first heading after the section has started ends the scan, so a later section
            // with the same heading is never read.
            if (inSection) break;
            // Any other heading just moves past the section; the match is exact, so trailing text
            // or spaces on the heading line miss it.
            inSection = line == "## What the system does not do";
            continue;
        }
        if (!inSection) continue;
        // A new bullet closes the one before it; the "- " prefix is cut off.
        if (line.rfind("- ", 0) == 0) {
            flush();
            current = line.substr(2);
        } else if (!line.empty() && line[0] == ' ' && !current.empty()) {
            // An indented line is joined to the current item with one space and without its
            // leading spaces: "- Foo" then "  bar" gives "Foo bar". An indented "  - x" becomes
            // part of the item before it.
            current += " " + line.substr(line.find_first_not_of(' '));
        } else {
            // A blank or unindented line ends the current item; text after it is ignored until the
            // next "- ".
            flush();
        }
    }
    // Closes the last item when the section runs to the end of the text.
    flush();
    return items;
}

std::vector<Page> helpPages(const std::string& readmeText) {
    // The placeholder pages are built once; find returns a copy of the one whose file name
    // matches.
    const std::vector<Page> honest = honestPages();
    const auto find = [&](const std::string& file) {
        // A linear search over the eleven placeholder pages; the first page with that file name
        // wins.
        for (const Page& p : honest)
            if (p.file == file) return p;
        // A name not in the list gives an empty Page.
        return Page{};
    };
    // In Help menu order (one page per picture file).
    return {
        bugListPage(readmeText),
        aclrPage(),
        find("Help_KQ4471.jpg"),
        find("Help_DAC_OP1dB.jpg"),
        customDevicesPage(),
        howItWorks(),
        mismatchPage(),
        ip3Page(),
        find("Help_ModulatorGain.jpg"),
        find("Help_IQModulatorVersions.jpg"),
        find("Help_fileconversion15to16.jpg"),
        mixerPage("Help_MixerFrequency.jpg"),
        find("Help_KQ3319.jpg"),
        peakBackoffPage(),
        pepPage(),
        osPage(),
        screenPage(),
        rmsBackoffPage(),
        sfdrPage(),
        find("Simulating the KQR7702 Dual DGA-VGA and Low Pass Filter.jpg"),
        find("Help_DualsSupplyCurrent.jpg"),
        find("Help_Rload.jpg"),
        find("Help_DAC_VERSIONS_AND_GAIN.jpg"),
        voltageGainPage(),
        find("Help_ContactUs.jpg"),
        exportPage(),
    };
}

// The reference pages come first and the help pages after them, in helpPages' order.
std::vector<Page> allPicturePages(const std::string& readmeText) {
    std::vector<Page> all = reference::referencePages();
    // helpPages returns a temporary vector that lives through the loop. Each page is moved out of
    // it, so its HTML strings are not copied.
    for (Page& p : helpPages(readmeText)) all.push_back(std::move(p));
    return all;
}

}  // namespace vantrel::mainwindow
