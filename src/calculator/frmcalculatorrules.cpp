// What each box's commit does beyond the common steps: its range test, its rounding, how it tells an
// unchanged entry, how it stores, and which quantities follow it, in order.
#include "calculator/frmcalculator.h"

namespace vantrel::calculator {

using form::TextBox;

void frmCalculator::defineRules() {
    // The models are made at load; every rule reaches them through models_ when it runs.
    auto m = [this]() -> CalculatorModels& { return *models_; };
    // Finds the box's slot in rules_ through indexOf, so each box given to it must be one of the
    // 31, at a position 0..30.
    auto rule = [this](TextBox& box) -> BoxRule& { return rules_[static_cast<std::size_t>(indexOf(box))]; };

    // ---- Calculator 1 ----
    auto& c1R = txtC1Resistance;
    auto& c1Pep = txtC1PeakEnvelopePowerToRmsRatio;
    auto& c1Vrms = txtC1RmsVoltage;
    auto& c1Vpp = txtC1PeakToPeakVoltage;
    auto& c1dBV = txtC1Voltage_dBV;
    auto& c1dBm = txtC1PowerdBm;
    auto& c1W = txtC1PowermW;
    // Power in dBm from the RMS voltage and the resistance; both boxes must be non-blank before it
    // runs.
    const Dependent pdBm{{&c1Vrms, &c1R},
                         &c1dBm,
                         [m] { m().calc1.calcPowerdBm_using_rmsVoltage_Resistance(); },
                         [this, m] { txtC1PowerdBm.setText(m().calc1.Display_PowerdBm()); }};
    // Power in dBm from the power box, used only when that box itself is committed.
    const Dependent pdBmFromW{{&c1W},
                              &c1dBm,
                              [m] { m().calc1.calcPowerdBm_using_PowermW(); },
                              [this, m] { txtC1PowerdBm.setText(m().calc1.Display_PowerdBm()); }};
    // Watts always come from the dBm in the model, so wherever a list also changes the dBm, this
    // step comes after that change.
    const Dependent pW{
        {&c1dBm}, &c1W, [m] { m().calc1.calcPowermW_using_PowerdBm(); }, [this] { showPowermW(); }};
    // Peak-to-peak voltage follows the RMS voltage and the PEP-to-RMS ratio.
    const Dependent vpp{{&c1Vrms, &c1Pep},
                        &c1Vpp,
                        [m] { m().calc1.calcPeakToPeakVoltage_using_rmsVoltage_PEPToRmsRatio(); },
                        [this] { showPeakToPeakVoltage(); }};
    const Dependent dBV{{&c1Vrms},
                        &c1dBV,
                        [m] { m().calc1.calcVoltage_dBV_using_rmsVoltage(); },
                        [this, m] { txtC1Voltage_dBV.setText(m().calc1.Display_Voltage_dBV()); }};
    // The three routes back to the RMS voltage. Each one opens its commit's list, so the
    // voltage-based steps after it read the new RMS voltage.
    const Dependent vrmsFromVpp{{&c1Vpp, &c1Pep},
                                &c1Vrms,
                                [m] { m().calc1.calcRmsVoltage_using_PeakToPeakVoltage_PEPToRmsRatio(); },
                                [this] { showRmsVoltage(); }};
    const Dependent vrmsFromdBV{{&c1dBV},
                                &c1Vrms,
                                [m] { m().calc1.calcRmsVoltage_using_VoltagedBV(); },
                                [this] { showRmsVoltage(); }};
    const Dependent vrmsFromdBm{{&c1R, &c1dBm},
                                &c1Vrms,
                                [m] { m().calc1.calcRmsVoltage_using_Resistance_PowerdBm(); },
                                [this] { showRmsVoltage(); }};

    // Resistance changes no voltage, only the power: dBm is recomputed first, then watts from that
    // new dBm.
    rule(c1R) = {11,
                 [m](double v) { return m().calc1.ApplyRounding_Resistance(v); },
                 [m, &c1R] { return m().calc1.Display_Resistance() == c1R.text(); },
                 [m](double v) { m().calc1.Resistance(v); },
                 nullptr,
                 {pdBm, pW}};
    // The ratio only links the two voltages, so only the peak-to-peak voltage follows it.
    rule(c1Pep) = {12,
                   [m](double v) { return m().calc1.ApplyRounding_PeakEnvelopePowerToRmsRatio(v); },
                   [m, &c1Pep] { return m().calc1.Display_PeakEnvelopePowerToRmsRatio() == c1Pep.text(); },
                   [m](double v) { m().calc1.PeakEnvelopePowerToRmsRatio(v); },
                   nullptr,
                   {vpp}};
    // A voltage of 0 has no level in dBV or dBm (the models' logarithm would show 0 dBm and 1 mW for it): the
    // two voltages take only values above 0, like the power in watts.
    rule(c1Vrms) = {11,
                    nullptr,
                    [this, m, &c1Vrms] {
                        // The entry is unchanged only if both the digits and the prefix match. The
                        // same digits under another prefix in the caption count as a new value.
                        const PrefixedText t = m().calc1.Display_RmsVoltage();
                        return t.value == c1Vrms.text() && t.unit == lblC1RmsVoltageUnits.text();
                    },
                    [this, m](double v) { m().calc1.Set_RmsVoltage(v, lblC1RmsVoltageUnits.text()); },
                    [this] { showRmsVoltage(); },
                    {pdBm, pW, vpp, dBV}};
    // The RMS voltage is rebuilt from the new peak-to-peak voltage first; the dBm, watts and dBV
    // steps then read that RMS voltage.
    rule(c1Vpp) = {
        11,
        nullptr,
        [this, m, &c1Vpp] {
            const PrefixedText t = m().calc1.Display_PeakToPeakVoltage();
            return t.value == c1Vpp.text() && t.unit == lblC1PeakToPeakVoltageUnits.caption();
        },
        [this, m](double v) { m().calc1.Set_PeakToPeakVoltage(v, lblC1PeakToPeakVoltageUnits.caption()); },
        [this] { showPeakToPeakVoltage(); },
        {vrmsFromVpp, pdBm, pW, dBV}};
    // From dBV: the RMS voltage first, then dBm from it and the resistance, then watts from that
    // dBm, and last the peak-to-peak voltage.
    rule(c1dBV) = {10,
                   [m](double v) { return m().calc1.ApplyRounding_Voltage_dBV(v); },
                   [m, &c1dBV] { return m().calc1.Display_Voltage_dBV() == c1dBV.text(); },
                   [m](double v) { m().calc1.Voltage_dBV(v); },
                   nullptr,
                   {vrmsFromdBV, pdBm, pW, vpp}};
    // The committed dBm is not recomputed. The RMS voltage comes from it and the resistance, the
    // watts straight from it, then the two voltage-based steps.
    rule(c1dBm) = {10,
                   [m](double v) { return m().calc1.ApplyRounding_PowerdBm(v); },
                   [m, &c1dBm] { return m().calc1.Display_PowerdBm() == c1dBm.text(); },
                   [m](double v) { m().calc1.PowerdBm(v); },
                   nullptr,
                   {vrmsFromdBm, pW, vpp, dBV}};
    // From watts: dBm first, then the RMS voltage from the resistance and that dBm, then the two
    // quantities that follow the RMS voltage. pW is left out because watts is the committed box.
    rule(c1W) = {11,
                 nullptr,
                 [this, m, &c1W] {
                     // Same test as the voltages: the digits and the caption's prefix must both
                     // match.
                     const PrefixedText t = m().calc1.Display_PowermW();
                     return t.value == c1W.text() && t.unit == lblC1PowermWUnits.caption();
                 },
                 [this, m](double v) { m().calc1.Set_PowerW(v, lblC1PowermWUnits.caption()); },
                 [this] { showPowermW(); },
                 {pdBmFromW, vrmsFromdBm, vpp, dBV}};

    // One recompute: its model member, the box it writes and how.
    struct Step {
        // Run by the commit as calc and then show, once the committed box passes the non-blank
        // check.
        std::function<void()> calc;
        TextBox* output;
        std::function<void()> show;
    };
    // A rule whose dependents each need only the committed box to be non-blank.
    auto simple = [&rule](TextBox& box, int mode, std::function<std::string(double)> rounding,
                          std::function<std::string()> display, std::function<void(double)> store,
                          std::vector<Step> recomputes) {
        // Every field of the rule is overwritten, so the last call made for a box is the one that
        // counts. A later direct assignment, as for the noise density box, must come after it.
        BoxRule& r = rule(box);
        r.mode = mode;
        r.rounding = std::move(rounding);
        // display is captured by value, so the lambda stays usable after defineRules returns. The
        // box is a member of the window.
        r.unchanged = [&box, display] { return display() == box.text(); };
        r.store = std::move(store);
        // No reshow: the box keeps the rounded text of its entry.
        r.reshow = nullptr;
        r.dependents.clear();
        // Each step becomes a Dependent whose only required input is the committed box itself.
        for (Step& step : recomputes)
            r.dependents.push_back({{&box}, step.output, std::move(step.calc), std::move(step.show)});
    };
    // Recompute through `calc`, then write `display` into `box`.
    auto then = [](std::function<void()> calc, TextBox& box, std::function<std::string()> display) {
        // The show step writes display()'s text straight into the box. No unit caption is touched.
        return Step{std::move(calc), &box, [&box, display] { box.setText(display()); }};
    };

    // ---- Calculator 2 ----
    auto c2Gp = [m] { return m().calc2.Display_LinearPowerGain(); };
    // These getters reach the models only through m, so they can be built here before any model
    // exists.
    auto c2Gv = [m] { return m().calc2.Display_LinearVoltageGain(); };
    auto c2dB = [m] { return m().calc2.Display_GainInDb(); };
    // A linear gain of 0 has no value in dB (the logarithm would show 0 dB for it): above 0 only.
    simple(
        txtC2LinearPowerGain, 11, [m](double v) { return m().calc2.ApplyRounding_LinearPowerGain(v); }, c2Gp,
        [m](double v) { m().calc2.LinearPowerGain(v); },
        {then([m] { m().calc2.calcLinearVoltageGain_using_LinearPowerGain(); }, txtC2LinearVoltageGain, c2Gv),
         then([m] { m().calc2.calcGainInDb_using_LinearPowerGain(); }, txtC2GainInDb, c2dB)});
    // The voltage gain feeds both other boxes, power gain first.
    simple(
        txtC2LinearVoltageGain, 11, [m](double v) { return m().calc2.ApplyRounding_LinearVoltageGain(v); },
        c2Gv, [m](double v) { m().calc2.LinearVoltageGain(v); },
        {then([m] { m().calc2.calcLinearPowerGain_using_LinearVoltageGain(); }, txtC2LinearPowerGain, c2Gp),
         then([m] { m().calc2.calcGainInDb_using_LinearVoltageGain(); }, txtC2GainInDb, c2dB)});
    // A gain in dB is refreshed in both linear boxes, each from the dB value and not from each
    // other.
    simple(
        txtC2GainInDb, 10, [m](double v) { return m().calc2.ApplyRounding_GainInDb(v); }, c2dB,
        [m](double v) { m().calc2.GainInDb(v); },
        {then([m] { m().calc2.calcLinearPowerGain_using_GainInDb(); }, txtC2LinearPowerGain, c2Gp),
         then([m] { m().calc2.calcLinearVoltageGain_using_GainInDb(); }, txtC2LinearVoltageGain, c2Gv)});

    // ---- Calculators 3, 4 and 5 ----
    auto c3Pct = [m] { return m().calc3.Display_EVMPercent(); };
    auto c3dB = [m] { return m().calc3.Display_EVMdB(); };
    // Each EVM form only rewrites the other one.
    simple(
        txtC3EVMPercent, 11, [m](double v) { return m().calc3.ApplyRounding_EVMPercent(v); }, c3Pct,
        [m](double v) { m().calc3.EVMPercent(v); },
        {then([m] { m().calc3.calcEVMdB_using_EVMPercent(); }, txtC3EVMdB, c3dB)});
    simple(
        txtC3EVMdB, 10, [m](double v) { return m().calc3.ApplyRounding_EVMdB(v); }, c3dB,
        [m](double v) { m().calc3.EVMdB(v); },
        {then([m] { m().calc3.calcEVMPercent_using_EVMdB(); }, txtC3EVMPercent, c3Pct)});

    auto c4Vswr = [m] { return m().calc4.Display_VSWR(); };
    auto c4RL = [m] { return m().calc4.Display_ReturnLoss(); };
    // VSWR uses its own range-test mode, 13.
    simple(
        txtC4VSWR, 13, [m](double v) { return m().calc4.ApplyRounding_VSWR(v); }, c4Vswr,
        [m](double v) { m().calc4.VSWR(v); },
        {then([m] { m().calc4.calcReturnLoss_using_VSWR(); }, txtC4ReturnLoss, c4RL)});
    simple(
        txtC4ReturnLoss, 11, [m](double v) { return m().calc4.ApplyRounding_ReturnLoss(v); }, c4RL,
        [m](double v) { m().calc4.ReturnLoss(v); },
        {then([m] { m().calc4.calcVSWR_using_ReturnLoss(); }, txtC4VSWR, c4Vswr)});

    auto c5mm = [m] { return m().calc5.Display_LengthInmm(); };
    auto c5mil = [m] { return m().calc5.Display_LengthInmil(); };
    // Both lengths share mode 12; each rewrites only the other.
    simple(
        txtC5LengthInmm, 12, [m](double v) { return m().calc5.ApplyRounding_LengthInmm(v); }, c5mm,
        [m](double v) { m().calc5.LengthInmm(v); },
        {then([m] { m().calc5.calcLengthInmil_using_LengthInmm(); }, txtC5LengthInmil, c5mil)});
    simple(
        txtC5LengthInmil, 12, [m](double v) { return m().calc5.ApplyRounding_LengthInmil(v); }, c5mil,
        [m](double v) { m().calc5.LengthInmil(v); },
        {then([m] { m().calc5.calcLengthInmm_using_LengthInmil(); }, txtC5LengthInmm, c5mm)});

    // ---- Calculators 7 and 8: every recompute needs the committed box and the fundamental level ----
    auto twoInput = [&rule](TextBox& box, TextBox& other, int mode,
                            std::function<std::string(double)> rounding, std::function<std::string()> display,
                            std::function<void(double)> store, std::vector<Step> recomputes) {
        // Builds the same rule as simple, except that each dependent also needs `other` to be
        // non-blank.
        BoxRule& r = rule(box);
        r.mode = mode;
        r.rounding = std::move(rounding);
        r.unchanged = [&box, display] { return display() == box.text(); };
        r.store = std::move(store);
        r.reshow = nullptr;
        r.dependents.clear();
        for (Step& step : recomputes)
            r.dependents.push_back({{&box, &other}, step.output, std::move(step.calc), std::move(step.show)});
    };

    auto c7IP3 = [m] { return m().calc7.Display_IP3(); };
    auto c7F = [m] { return m().calc7.Display_FundPowerLevel(); };
    auto c7dBc = [m] { return m().calc7.Display_IMD3dBc(); };
    auto c7dBm = [m] { return m().calc7.Display_IMD3dBm(); };
    // Both IMD3 figures follow IP3 and the fundamental level. The IP3 commit and the
    // fundamental-level commit share this list.
    const auto c7FromIP3 = std::vector<Step>{
        then([m] { m().calc7.calcIMD3dBc_using_IP3_FundPowerLevel(); }, txtC7IMD3dBc, c7dBc),
        then([m] { m().calc7.calcIMD3dBm_using_IP3_FundPowerLevel(); }, txtC7IMD3dBm, c7dBm)};
    twoInput(
        txtC7IP3, txtC7FundPowerLevel, 10, [m](double v) { return m().calc7.ApplyRounding_IP3(v); }, c7IP3,
        [m](double v) { m().calc7.IP3(v); }, c7FromIP3);
    // For the fundamental level the required partner is the IP3 box. Committing it rewrites both
    // IMD3 boxes.
    twoInput(
        txtC7FundPowerLevel, txtC7IP3, 10,
        [m](double v) { return m().calc7.ApplyRounding_FundPowerLevel(v); }, c7F,
        [m](double v) { m().calc7.FundPowerLevel(v); }, c7FromIP3);
    // IP3 is recomputed from the dBc figure and the fundamental level, and the IMD3 dBm from the
    // same pair. The IP3 box need not be filled in.
    twoInput(
        txtC7IMD3dBc, txtC7FundPowerLevel, 16, [m](double v) { return m().calc7.ApplyRounding_IMD3dBc(v); },
        c7dBc, [m](double v) { m().calc7.IMD3dBc(v); },
        {then([m] { m().calc7.calcIP3_using_IMD3dBc_FundPowerLevel(); }, txtC7IP3, c7IP3),
         then([m] { m().calc7.calcIMD3dBm_using_IMD3dBc_FundPowerLevel(); }, txtC7IMD3dBm, c7dBm)});
    // From the IMD3 level in dBm: IP3 first, then the dBc figure, both paired with the fundamental
    // level.
    twoInput(
        txtC7IMD3dBm, txtC7FundPowerLevel, 10, [m](double v) { return m().calc7.ApplyRounding_IMD3dBm(v); },
        c7dBm, [m](double v) { m().calc7.IMD3dBm(v); },
        {then([m] { m().calc7.calcIP3_using_IMD3dBm_FundPowerLevel(); }, txtC7IP3, c7IP3),
         then([m] { m().calc7.calcIMD3dBc_using_IMD3dBm_FundPowerLevel(); }, txtC7IMD3dBc, c7dBc)});

    auto c8IP2 = [m] { return m().calc8.Display_IP2(); };
    auto c8F = [m] { return m().calc8.Display_FundPowerLevel(); };
    auto c8dBc = [m] { return m().calc8.Display_IMD2dBc(); };
    auto c8dBm = [m] { return m().calc8.Display_IMD2dBm(); };
    // The mirror of calculator 7 for the second-order products: IP2 and the fundamental level feed
    // both IMD2 boxes.
    const auto c8FromIP2 = std::vector<Step>{
        then([m] { m().calc8.calcIMD2dBc_using_IP2_FundPowerLevel(); }, txtC8IMD2dBc, c8dBc),
        then([m] { m().calc8.calcIMD2dBm_using_IP2_FundPowerLevel(); }, txtC8IMD2dBm, c8dBm)};
    twoInput(
        txtC8IP2, txtC8FundPowerLevel, 10, [m](double v) { return m().calc8.ApplyRounding_IP2(v); }, c8IP2,
        [m](double v) { m().calc8.IP2(v); }, c8FromIP2);
    twoInput(
        txtC8FundPowerLevel, txtC8IP2, 10,
        [m](double v) { return m().calc8.ApplyRounding_FundPowerLevel(v); }, c8F,
        [m](double v) { m().calc8.FundPowerLevel(v); }, c8FromIP2);
    // The dBc figure and the fundamental level give IP2 and the IMD2 level in dBm.
    twoInput(
        txtC8IMD2dBc, txtC8FundPowerLevel, 16, [m](double v) { return m().calc8.ApplyRounding_IMD2dBc(v); },
        c8dBc, [m](double v) { m().calc8.IMD2dBc(v); },
        {then([m] { m().calc8.calcIP2_using_IMD2dBc_FundPowerLevel(); }, txtC8IP2, c8IP2),
         then([m] { m().calc8.calcIMD2dBm_using_IMD2dBc_FundPowerLevel(); }, txtC8IMD2dBm, c8dBm)});
    twoInput(
        txtC8IMD2dBm, txtC8FundPowerLevel, 10, [m](double v) { return m().calc8.ApplyRounding_IMD2dBm(v); },
        c8dBm, [m](double v) { m().calc8.IMD2dBm(v); },
        {then([m] { m().calc8.calcIP2_using_IMD2dBm_FundPowerLevel(); }, txtC8IP2, c8IP2),
         then([m] { m().calc8.calcIMD2dBc_using_IMD2dBm_FundPowerLevel(); }, txtC8IMD2dBc, c8dBc)});

    // ---- Calculator 9 ----
    auto c9NF = [m] { return m().calc9.Display_NoiseFigure(); };
    auto c9dBm = [m] { return m().calc9.Display_NoiseSDdBm(); };
    // The noise figure gives the density in dBm/Hz through a plain text write. The other density
    // goes through showNoiseSDnV, which also sets its caption.
    simple(
        txtC9NoiseFigure, 12, [m](double v) { return m().calc9.ApplyRounding_NoiseFigure(v); }, c9NF,
        [m](double v) { m().calc9.NoiseFigure(v); },
        {then([m] { m().calc9.calcNoiseSDdBm_using_NoiseFigure(); }, txtC9NoiseSDdBm, c9dBm),
         Step{[m] { m().calc9.calcNoiseSDnV_using_NoiseFigure(); }, &txtC9NoiseSDnV,
              [this] { showNoiseSDnV(); }}});
    // The dBm/Hz density is rewritten as a noise figure and as the prefixed density.
    simple(
        txtC9NoiseSDdBm, 17, [m](double v) { return m().calc9.ApplyRounding_NoiseSDdBm(v); }, c9dBm,
        [m](double v) { m().calc9.NoiseSDdBm(v); },
        {then([m] { m().calc9.calcNoiseFigure_using_NoiseSDdBm(); }, txtC9NoiseFigure, c9NF),
         Step{[m] { m().calc9.calcNoiseSDnV_using_NoiseSDdBm(); }, &txtC9NoiseSDnV,
              [this] { showNoiseSDnV(); }}});
    // The density box is typed in the prefix its caption shows; the caption is the only record of that
    // prefix, so the box and caption keep what was typed until another box rewrites them.
    simple(
        txtC9NoiseSDnV, 18, [m](double v) { return m().calc9.ApplyRounding_NoiseSDnV(v); }, nullptr,
        [this, m](double v) {
            // The caption reads as the unit followed by "/rtHz", five characters. For example, a
            // caption "nV/rtHz" stores the number with the unit "nV".
            const std::string& caption = lblC9NoiseSDnV.caption();
            // A caption shorter than five characters gives an empty unit.
            const std::string unit = caption.size() >= 5 ? caption.substr(0, caption.size() - 5) : "";
            m().calc9.Set_NoiseSDnV(v, unit);
        },
        {then([m] { m().calc9.calcNoiseSDdBm_using_NoiseSDnV(); }, txtC9NoiseSDdBm, c9dBm),
         then([m] { m().calc9.calcNoiseFigure_using_NoiseSDnV(); }, txtC9NoiseFigure, c9NF)});
    // simple got no display getter for this box, so its unchanged test is replaced here. This
    // assignment must follow the simple call, which would otherwise overwrite it.
    rule(txtC9NoiseSDnV).unchanged = [this, m] {
        const PrefixedText t = m().calc9.Display_NoiseSDnV();
        // Unchanged only if the digits match and the caption is exactly the model's unit followed
        // by "/rtHz".
        return t.value == txtC9NoiseSDnV.text() && t.unit + "/rtHz" == lblC9NoiseSDnV.caption();
    };
}

}  // namespace vantrel::calculator
