#include "core/signalchain.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/cascade.h"
#include "core/chartservices.h"
#include "core/mainwindowservices.h"
#include "core/numbers.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "form/runtimeerror.h"

namespace vantrel::core {

using form::RuntimeError;

namespace {

std::string shown(double v, int decimals) {
    return formatGeneral(roundTo(v, decimals));
}

// A figure that would overflow is an error (6) rather than an infinity in a record.
double finite(double v) {
    if (!std::isfinite(v)) throw RuntimeError(form::errOverflow);
    return v;
}

double pow10Checked(double exponent) {
    return finite(std::pow(10.0, exponent));
}

// A receive-mode entry is stored output-referred; beside a gain so large that the entry is lost in the sum,
// the record could no longer give back what the box shows. Agreement is judged at the box's own precision:
// the figure given back, shown at one decimal as the box shows it again, reads as the entry does (so that a
// figure shown that way is taken again when the stage is re-read), or it differs by no more than rounding
// (an entry of more decimals, or the 15 digits of a large figure).
double outputReferred(double typed, double gain, double shift) {
    const double stored = finite((typed + gain) + shift);
    const double back = (stored - gain) - shift;
    if (roundTo(back, 1) != roundTo(typed, 1) &&
        !(std::fabs(back - typed) <= std::max(1e-9, std::fabs(typed) * 1e-14)))
        throw RuntimeError(form::errOverflow);
    return stored;
}

// A warning level that holds no number counts as 0 dB.
double warningLevel(const form::TextBox& box) {
    try {
        return parseNumber(box.text());
    } catch (const RuntimeError&) {
        return 0;
    }
}

}  // namespace

SignalChain::SignalChain(form::MainForm& form, ChainState& chain, form::Dialogs& dialogs,
                         MainWindowServices& mainWindow, ChartServices& charts)
    : form_(form), chain_(chain), dialogs_(dialogs), mainWindow_(mainWindow), charts_(charts) {}

void SignalChain::recalculateChain() {
    form::MainForm& f = form_;
    StepInputs in;
    in.bandwidthHz = parseNumber(f.Text_Analysis_Bandwidth.text()) * 1000000;
    in.bandwidthDb = 10 * log10OrZero(in.bandwidthHz);
    in.par = parseNumber(f.Text_Peak_to_Average_Ratio.text());
    const double minSn = parseNumber(f.Text_Min_SN_For_Demodulation.text());
    if (f.Text_Pin.text().empty()) {
        highlightEntry(f.Text_Pin, true);
        return;
    }
    in.pin = parseNumber(f.Text_Pin.text());
    highlightEntry(f.Text_Pin, false);
    in.rmsWarning = warningLevel(f.Text_RMS_Backoff_Warning);
    in.peakWarning = warningLevel(f.Text_Peak_Backoff_Warning);

    const bool isTx = chain_.TxRxMode == "Tx";
    const int n =
        std::min<int>({chain_.NumStages, chain_.MaxStages, static_cast<int>(chain_.StageSpecs.size()),
                       static_cast<int>(chain_.StageDevices.size()), f.Label_stage.count()});
    bool first = true;
    for (int i = 0; i < n; ++i) {
        if (isStageInUse(chain_, i) && chain_.StageDevices[static_cast<std::size_t>(i)].Enabled) {
            cascadeStage(i, first, isTx, in);
            first = false;
        }
    }
    if (first) {
        blankResults();
        ChartPoints.Clear();
        ChartPoints.mbIsTxMode = isTx;
        charts_.setChartMarkerSizeSet(false);
    } else {
        cascadeVoltages(chain_, in.par);
        showResults(in, minSn);
    }
    mainWindow_.loadChartData();
    chain_.ChainModified = true;
}

void SignalChain::cascadeStage(int stage, bool first, bool isTx, const StepInputs& in) {
    form::MainForm& f = form_;
    const StageSpec s = chain_.StageSpecs[static_cast<std::size_t>(stage)];
    cascadeStep(chain_, s, first, in.pin, in.par);
    const CascadeResult& c = chain_.Cascade;

    const double rms = isTx ? c.RmsBackoff : c.RmsBackoff + 1;
    const double peak = isTx ? c.PeakBackoff : c.PeakBackoff + 1;
    form::TextBox& rmsBox = f.Text_RMS_Backoff(stage);
    form::TextBox& peakBox = f.Text_Peak_Backoff_Stage(stage);
    rmsBox.setText(shown(rms, 1));
    peakBox.setText(shown(peak, 1));
    f.Text_Pout_Stage(stage).setText(shown(isTx ? c.OutputPower : c.InputPower, first ? 1 : 2));
    rmsBox.setBackColor(rms < in.rmsWarning ? form::colorRed : form::colorLightGrey);
    peakBox.setBackColor(peak < in.peakWarning ? form::colorRed : form::colorLightGrey);

    if (first) {
        ChartPoints.Clear();
        ChartPoints.mbIsTxMode = isTx;
    }
    ChartData p;
    p.msPartType = f.Combo_devType(stage).text();
    p.msPartNr = f.Combo_part(stage).text();
    p.mdPRMS_dBm = roundTo(c.OutputPower, 2);
    p.mdPPEAK_dBm = roundTo(c.OutputPower + in.par, 2);
    p.mdIP3_dBm = roundTo(c.OIP3, 2);
    p.mdP1dB_dBm = roundTo(c.OP1dB, 2);
    p.mdIMD_dBc = roundTo(2 * (c.OutputPower - 3 - c.OIP3), 2);
    p.mdNoise_dBm = roundTo(in.bandwidthDb + c.NoiseDensity, 2);
    ChartPoints.Add(p);
}

void SignalChain::blankResults() {
    form::MainForm& f = form_;
    for (form::Label* l :
         {&f.Label_casc_gain, &f.Label_Casc_IMD, &f.Label_casc_Pout, &f.Label_casc_IP3Out,
          &f.Label_casc_IP3In, &f.Label_casc_P1Out, &f.Label_casc_P1In, &f.Label_casc_NF, &f.Label_casc_nd,
          &f.Label_casc_Pconsm, &f.Label_Casc_ACLR, &f.Label_Casc_SFDR, &f.Label_casc_Vorms,
          &f.Label_Casc_Vopp, &f.Label_Casc_nd_nv_per_rt_hz, &f.Label_casc_SNR, &f.Label_casc_Noise_Floor_dBm,
          &f.Label_Casc_Rx_Sensitivity, &f.Label_Casc_Voltage_Gain})
        l->setCaption("");
}

void SignalChain::showResults(const StepInputs& in, double minSn) {
    form::MainForm& f = form_;
    CascadeResult& c = chain_.Cascade;
    f.Label_casc_gain.setCaption(shown(c.PowerGain, 2));
    f.Label_Casc_Voltage_Gain.setCaption(shown(c.VoltageGain, 2));
    f.Label_casc_Pout.setCaption(shown(c.OutputPower, 2));
    f.Label_casc_P1Out.setCaption(shown(c.OP1dB, 2));
    f.Label_casc_P1In.setCaption(formatGeneral(calcCascadeInputReferred(chain_, "P1dB")));
    f.Label_casc_IP3Out.setCaption(shown(c.OIP3, 2));
    f.Label_casc_IP3In.setCaption(formatGeneral(calcCascadeInputReferred(chain_, "IP3")));
    f.Label_casc_NF.setCaption(shown(c.NF, 2));
    f.Label_casc_nd.setCaption(shown(c.NoiseDensity, 1));
    f.Label_casc_Pconsm.setCaption(shown(c.DcPower, 2));

    computeChainSummary(c, in.pin, in.bandwidthHz, in.par, minSn);
    f.Label_Casc_ACLR.setCaption(shown(c.ACLR, 0));
    f.Label_Casc_IMD.setCaption(shown(c.IMD, 1));
    f.Label_casc_SNR.setCaption(shown(c.SNR, 1));
    f.Label_Casc_SFDR.setCaption(shown(c.SFDR, 1));
    f.Label_Casc_Rx_Sensitivity.setCaption(shown(c.RxSensitivity, 1));
    f.Label_casc_Noise_Floor_dBm.setCaption(shown(c.NoiseFloor, 1));

    // The unit is chosen on the unrounded value; the value is then rounded without the 32-bit limit.
    std::string nvUnit = "nV/rtHz";
    if (c.NoiseVoltageDensity >= 1000 && c.NoiseVoltageDensity < 1000000) {
        c.NoiseVoltageDensity /= 1000;
        nvUnit = "uV/rtHz";
    }
    if (c.NoiseVoltageDensity >= 1000000) {
        c.NoiseVoltageDensity /= 1000000;
        nvUnit = "mV/rtHz";
    }
    f.Label_unit_nd_nv_per_rt_hz.setCaption(nvUnit);
    f.Label_Casc_nd_nv_per_rt_hz.setCaption(formatGeneral(roundToUnlimited(c.NoiseVoltageDensity, 1)));

    // Both voltages take the scale that Vpp selects; the tests run in this order on the scaled values.
    std::string vrmsUnit = "Vrms", vppUnit = "Vpp";
    if (c.Vpp >= 0.001 && c.Vpp < 1) {
        c.Vpp *= 1000;
        c.Vrms *= 1000;
        vrmsUnit = "mVrms";
        vppUnit = "mVpp";
    }
    if (c.Vpp >= 0.000001 && c.Vpp < 0.001) {
        c.Vpp *= 1000000;
        c.Vrms *= 1000000;
        vrmsUnit = "uVrms";
        vppUnit = "uVpp";
    }
    if (c.Vpp < 0.000001) {
        c.Vpp *= 1e9;
        c.Vrms *= 1e9;
        vrmsUnit = "nVrms";
        vppUnit = "nVpp";
    }
    f.Label_unit_Vorms.setCaption(vrmsUnit);
    f.Label_unit_Vopp.setCaption(vppUnit);
    f.Label_casc_Vorms.setCaption(shown(c.Vrms, 2));
    f.Label_Casc_Vopp.setCaption(shown(c.Vpp, 2));
}

void showStageFigureError(form::Dialogs& dialogs, const RuntimeError& e, int stage, const std::string& group) {
    const std::string crlf = "\r\n";
    dialogs.msgBox("Unexpected run-time error '" + formatGeneral(e.number()) + "':" + crlf + "  " +
                       e.description() + crlf + crlf +
                       "Encountered when reading custom specifications from stage " + formatGeneral(stage + 1) +
                       "." + crlf + crlf + "Please check your " + "entries for " + group + ".",
                   form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "Unexpected Run-time Error");
}

void SignalChain::reportIntakeError(const RuntimeError& e, int stage, const std::string& group) {
    showStageFigureError(dialogs_, e, stage, group);
}

bool SignalChain::readStageSpecFromFields(int stage, const StageSpec* beforeEntry, bool* refused) {
    if (refused) *refused = false;
    checkStageIndex(chain_, stage);
    form::MainForm& f = form_;
    if (f.Text_Pin.text().empty()) return false;
    double pin = parseNumber(f.Text_Pin.text());
    for (int j = stage - 1; j >= 0; --j) {
        if (chain_.StageSpecs[static_cast<std::size_t>(j)].SpecValid) {
            pin = chain_.StageSpecs[static_cast<std::size_t>(j)].OutputPower;
            break;
        }
    }
    StageSpec& s = chain_.StageSpecs[static_cast<std::size_t>(stage)];
    const StageSpec atStart = s;
    const StageSpec& before = beforeEntry ? *beforeEntry : atStart;
    s.InputPower = pin;
    if (!s.SpecRead) displayStageSpec(f, chain_, stage);

    const std::string& type = chain_.StageDevices[static_cast<std::size_t>(stage)].DeviceType;
    form::ComboBox& gainCombo = f.Combo_gain(stage);
    if ((type == "VGA/VVA" || type == "DGA/DSA") && gainCombo.visible()) {
        f.Text_Pgain(stage).setText(gainCombo.text());
        f.Text_Pgain(stage).setVisible(true);
        gainCombo.setVisible(false);
        gainCombo.setEnabled(false);
    }

    // Each statement of a step runs on its own: a failing one leaves its field as it was and the next
    // statement goes on with the values in the record.
    // A step that fails for any other reason than a box holding no number (a figure whose linear form
    // overflows, an impedance ratio without a root) is refused as a whole: its figures, dB and linear, go
    // back to what they were before the entry, so that no result is computed from a figure that was refused
    // or from a linear figure that no longer matches its dB one. Its boxes show the figures kept again, so
    // that what the boxes show is what the chain uses and leaving the box does not refuse it once more.
    bool ok = true;
    std::string failedGroup;
    auto show = [&](form::TextBox& box, double v) { box.setText(shown(v, 1)); };
    auto showReferred = [&](form::TextBox& box, double stored, const char* kind) {
        if (chain_.TxRxMode == "Tx")
            show(box, stored);
        else
            box.setText(formatGeneral(calcStageInputReferred(chain_, stage, kind)));
    };
    struct Group {
        std::initializer_list<double StageSpec::*> fields;
        std::function<void()> showKept;
    };
    auto step = [&](const char* group, const Group& kept,
                    std::initializer_list<std::function<void()>> statements) {
        bool groupRefused = false;
        for (const auto& statement : statements) {
            try {
                statement();
            } catch (const RuntimeError& e) {
                ok = false;
                failedGroup = group;
                if (e.number() != form::errTypeMismatch) {
                    groupRefused = true;
                    reportIntakeError(e, stage, group);
                }
            }
        }
        if (groupRefused) {
            if (refused) *refused = true;
            for (double StageSpec::*field : kept.fields) s.*field = before.*field;
            try {
                if (kept.showKept) kept.showKept();
            } catch (const RuntimeError&) {
            }
        }
        s.SpecRead = true;
    };
    auto read = [](const form::TextBox& box) { return parseNumber(box.text()); };
    const bool rx = chain_.TxRxMode == "Rx";

    step("Power Gain",
         {{&StageSpec::PowerGain, &StageSpec::PowerGainLin}, [&] { show(f.Text_Pgain(stage), s.PowerGain); }},
         {[&] { s.PowerGain = read(f.Text_Pgain(stage)); },
          [&] { s.PowerGainLin = pow10Checked(s.PowerGain / 10); }});
    step("Zin, Zout, and Power Gain",
         {{&StageSpec::Zin, &StageSpec::Zout, &StageSpec::VoltageGain},
          [&] {
              show(f.Text_Zin(stage), s.Zin);
              show(f.Text_Zout(stage), s.Zout);
          }},
         {[&] { s.Zin = read(f.Text_Zin(stage)); }, [&] { s.Zout = read(f.Text_Zout(stage)); },
          [&] {
              if (s.Zin == 0 || s.Zout == 0) return;
              const double ratio = s.Zin / s.Zout;
              if (ratio < 0)
                  throw RuntimeError(form::errInvalidProcedureCall);  // square root of a negative ratio
              s.VoltageGain = finite(s.PowerGain - 20 * log10OrZero(std::sqrt(ratio)));
              f.Text_Vgain(stage).setText(shown(s.VoltageGain, 1));
          }});
    step("Input Power and Power Gain", {{&StageSpec::OutputPower}, nullptr},
         {[&] { s.OutputPower = finite(s.InputPower + s.PowerGain); }});
    // In receive mode only a value just read is input-referred; it is converted before it is stored, and a
    // failed read keeps the stored output-referred figure.
    step("IP3", {{&StageSpec::OIP3, &StageSpec::OIP3_W}, [&] { showReferred(f.Text_OIP3(stage), s.OIP3, "IP3"); }},
         {[&] {
              double v = read(f.Text_OIP3(stage));
              if (rx) v = outputReferred(v, s.PowerGain, 0);
              s.OIP3 = v;
          },
          [&] { s.OIP3_W = pow10Checked((s.OIP3 - 30) / 10); }});
    step("P1dB",
         {{&StageSpec::OP1dB, &StageSpec::OP1dB_W}, [&] { showReferred(f.Text_OP1dB(stage), s.OP1dB, "P1dB"); }},
         {[&] {
              double v = read(f.Text_OP1dB(stage));
              if (rx) v = outputReferred(v, s.PowerGain, -1);
              s.OP1dB = v;
          },
          [&] { s.OP1dB_W = pow10Checked((s.OP1dB - 30) / 10); }});
    step("Noise Figure", {{&StageSpec::NF, &StageSpec::NoiseFactor}, [&] { show(f.Text_NF(stage), s.NF); }},
         {[&] { s.NF = read(f.Text_NF(stage)); }, [&] { s.NoiseFactor = pow10Checked(s.NF / 10); }});
    step("Voltage and Current Supplies",
         {{&StageSpec::Vcc, &StageSpec::Isup, &StageSpec::DcPower},
          [&] {
              show(f.Text_Vcc(stage), s.Vcc);
              show(f.Text_Isup(stage), s.Isup);
          }},
         {[&] { s.Vcc = read(f.Text_Vcc(stage)); }, [&] { s.Isup = read(f.Text_Isup(stage)); },
          [&] { s.DcPower = finite(s.Isup / 1000 * s.Vcc); }});

    const bool result = ok;
    try {
        recalculateChain();
    } catch (const RuntimeError& e) {
        if (e.number() != form::errTypeMismatch) reportIntakeError(e, stage, failedGroup);
    }
    return result;
}

}  // namespace vantrel::core
