#pragma once
// The RF calculator window: nine converters, one frame each, chosen in a drop-down list. Each box commits
// its entry when it loses the focus: validated, stored in its converter's model, and the quantities that
// depend on it recomputed and shown. Enter moves to the next box of the same converter.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculator/clscalc1_vrms_vpp_dbv_dbm_mw.h"
#include "calculator/clscalc2_linear_db_gain.h"
#include "calculator/clscalc3_evmpercent_evmdb.h"
#include "calculator/clscalc4_vswr_returnloss.h"
#include "calculator/clscalc5_mil_mm.h"
#include "calculator/clscalc6_dec_binary_hex.h"
#include "calculator/clscalc7_ip3_imd3.h"
#include "calculator/clscalc8_ip2_imd2.h"
#include "calculator/clscalc9_nf_nsd.h"
#include "calculator/clscalculator.h"
#include "calculator/richcaption.h"
#include "form/controls.h"
#include "form/dialogs.h"
#include "form/form.h"

namespace vantrel::calculator {

// Background of a box whose last entry was refused, and of one accepted by a commit.
inline constexpr form::Color colorRefused = 0x00FFFF;
inline constexpr form::Color colorAccepted = 0xFFFFFF;

// The nine models, alive from the window's load to its unload.
struct CalculatorModels {
    clsCalc1_Vrms_Vpp_dBV_dBm_mW calc1;
    clsCalc2_Linear_dB_Gain calc2;
    clsCalc3_EVMPercent_EVMdB calc3;
    clsCalc4_VSWR_ReturnLoss calc4;
    clsCalc5_mil_mm calc5;
    clsCalc6_Dec_Binary_Hex calc6;
    clsCalc7_IP3_IMD3 calc7;
    clsCalc8_IP2_IMD2 calc8;
    clsCalc9_NF_NSD calc9;
};

class frmCalculator : public form::Form {
public:
    // Message boxes go through `dialogs`, with the application's title.
    explicit frmCalculator(form::Dialogs& dialogs);
    ~frmCalculator() override;

    form::Label Label14{this, "Label14"};
    form::ComboBox cboCalculatorType{this, "cboCalculatorType", -1, form::ComboStyle::DropDownList};
    form::Frame frameCalc01{this, "frameCalc01"};
    form::Frame frameCalc02{this, "frameCalc02"};
    form::Frame frameCalc03{this, "frameCalc03"};
    form::Frame frameCalc04{this, "frameCalc04"};
    form::Frame frameCalc05{this, "frameCalc05"};
    form::Frame frameCalc06{this, "frameCalc06"};
    form::Frame frameCalc07{this, "frameCalc07"};
    form::Frame frameCalc08{this, "frameCalc08"};
    form::Frame frameCalc09{this, "frameCalc09"};

    // Calculator 1: resistance (ohms), PEP-to-RMS ratio (dB), RMS and peak-to-peak voltage and power in the
    // unit their captions show, dBV, dBm.
    form::TextBox txtC1Resistance{this, "txtC1Resistance"};
    form::TextBox txtC1PeakEnvelopePowerToRmsRatio{this, "txtC1PeakEnvelopePowerToRmsRatio"};
    form::TextBox txtC1RmsVoltage{this, "txtC1RmsVoltage"};
    form::TextBox txtC1PeakToPeakVoltage{this, "txtC1PeakToPeakVoltage"};
    form::TextBox txtC1Voltage_dBV{this, "txtC1Voltage_dBV"};
    form::TextBox txtC1PowerdBm{this, "txtC1PowerdBm"};
    form::TextBox txtC1PowermW{this, "txtC1PowermW"};
    // Calculator 2: linear power gain, linear voltage gain, gain in dB.
    form::TextBox txtC2LinearPowerGain{this, "txtC2LinearPowerGain"};
    form::TextBox txtC2LinearVoltageGain{this, "txtC2LinearVoltageGain"};
    form::TextBox txtC2GainInDb{this, "txtC2GainInDb"};
    // Calculator 3: EVM in % and in dB.
    form::TextBox txtC3EVMPercent{this, "txtC3EVMPercent"};
    form::TextBox txtC3EVMdB{this, "txtC3EVMdB"};
    // Calculator 4: VSWR and return loss (dB).
    form::TextBox txtC4VSWR{this, "txtC4VSWR"};
    form::TextBox txtC4ReturnLoss{this, "txtC4ReturnLoss"};
    // Calculator 5: length in mm and in mil.
    form::TextBox txtC5LengthInmm{this, "txtC5LengthInmm"};
    form::TextBox txtC5LengthInmil{this, "txtC5LengthInmil"};
    // Calculator 6: a whole number 0..999999999999999 in decimal, binary and hex digits.
    form::TextBox txtC6Decimal{this, "txtC6Decimal"};
    form::TextBox txtC6Binary{this, "txtC6Binary"};
    form::TextBox txtC6Hex{this, "txtC6Hex"};
    // Calculator 7: IP3 (dBm), fundamental level per tone (dBm), IMD3 in dBc and in dBm.
    form::TextBox txtC7IP3{this, "txtC7IP3"};
    form::TextBox txtC7FundPowerLevel{this, "txtC7FundPowerLevel"};
    form::TextBox txtC7IMD3dBc{this, "txtC7IMD3dBc"};
    form::TextBox txtC7IMD3dBm{this, "txtC7IMD3dBm"};
    // Calculator 8: IP2 (dBm), fundamental level per tone (dBm), IMD2 in dBc and in dBm.
    form::TextBox txtC8IP2{this, "txtC8IP2"};
    form::TextBox txtC8FundPowerLevel{this, "txtC8FundPowerLevel"};
    form::TextBox txtC8IMD2dBc{this, "txtC8IMD2dBc"};
    form::TextBox txtC8IMD2dBm{this, "txtC8IMD2dBm"};
    // Calculator 9: the hidden, disabled resistance (50 ohms), noise figure (dB), noise density in dBm/Hz
    // and in the unit `lblC9NoiseSDnV` shows.
    form::TextBox txtC9Resistance{this, "txtC9Resistance"};
    form::TextBox txtC9NoiseFigure{this, "txtC9NoiseFigure"};
    form::TextBox txtC9NoiseSDdBm{this, "txtC9NoiseSDdBm"};
    form::TextBox txtC9NoiseSDnV{this, "txtC9NoiseSDnV"};

    // Unit captions that the commits read back or write.
    form::Label lblC1ResistanceUnits{this, "lblC1ResistanceUnits"};
    form::Label lblC1PeakEnvelopePowerToRmsRatioUnit{this, "lblC1PeakEnvelopePowerToRmsRatioUnit"};
    RichCaption lblC1RmsVoltageUnits{this, "lblC1RmsVoltageUnits"};  // "VRMS" with RMS as a subscript
    form::Label lblC1PeakToPeakVoltageUnits{this, "lblC1PeakToPeakVoltageUnits"};
    form::Label lblC1PowermWUnits{this, "lblC1PowermWUnits"};
    form::Label lblC9NoiseSDnV{this, "lblC9NoiseSDnV"};  // the density's unit followed by "/rtHz"

    // Number of calculators and of boxes.
    static constexpr int CalculatorCount = 9;
    static constexpr int BoxCount = 31;

    // The 31 boxes in TabIndex order (TabIndex = position + 1).
    const std::array<form::TextBox*, BoxCount>& boxes() const { return boxes_; }
    // The frame of calculator n (1..9).
    form::Frame& frame(int n);
    // The calculator (1..9) a box belongs to; 0 for a control that is not a box of this window.
    int calculatorOf(const form::Control& box) const;

    // True while the box's last commit was refused.
    bool InvalidEntryFlag(const form::TextBox& box) const;
    // The OR of the flags of calculator n's boxes (calculator 9 includes its hidden resistance box).
    bool IsInvalidEntryFlagSet(int n) const;
    bool IsInvalidEntryFlagSet_C1() const { return IsInvalidEntryFlagSet(1); }
    bool IsInvalidEntryFlagSet_C2() const { return IsInvalidEntryFlagSet(2); }
    bool IsInvalidEntryFlagSet_C3() const { return IsInvalidEntryFlagSet(3); }
    bool IsInvalidEntryFlagSet_C4() const { return IsInvalidEntryFlagSet(4); }
    bool IsInvalidEntryFlagSet_C5() const { return IsInvalidEntryFlagSet(5); }
    bool IsInvalidEntryFlagSet_C6() const { return IsInvalidEntryFlagSet(6); }
    bool IsInvalidEntryFlagSet_C7() const { return IsInvalidEntryFlagSet(7); }
    bool IsInvalidEntryFlagSet_C8() const { return IsInvalidEntryFlagSet(8); }
    bool IsInvalidEntryFlagSet_C9() const { return IsInvalidEntryFlagSet(9); }

    // The models while the window is loaded, nullptr otherwise.
    const CalculatorModels* models() const { return models_.get(); }

    // The texts of the combo's items, calculators 1 to 9.
    static const std::array<const char*, CalculatorCount>& calculatorTypeTexts();

private:
    // What one box's commit needs beyond the common steps.
    struct Dependent {
        std::vector<form::TextBox*> inputs;  // boxes that must be non-blank
        form::TextBox* output = nullptr;     // the box the result is written into
        std::function<void()> calc;          // recomputes the quantity in the model
        std::function<void()> show;          // writes the result's box (and its unit caption)
    };
    struct BoxRule {
        int mode = 10;                                // validation mode of the range test
        std::function<std::string(double)> rounding;  // empty: the text is not rounded
        std::function<bool()> unchanged;              // the model already shows the box's text
        std::function<void(double)> store;            // stores the box's number in the model
        std::function<void()> reshow;                 // empty, or shows the stored value in the box again
        std::vector<Dependent> dependents;            // recomputed in this order
    };

    void buildControls();
    void wireHandlers();
    void defineRules();
    void Form_Load();
    void Form_Unload();
    void activate();
    void ClearInvalidEntryFlags();
    void loadCalculatorTypes();
    void cboCalculatorType_Click();
    void showCalculatorFrame(int n);
    void initDisplay();
    void showRmsVoltage();
    void showPeakToPeakVoltage();
    void showPowermW();
    void showNoiseSDnV();

    bool validate_txtNumeric(form::TextBox& box, int mode);
    // The lower bound of the noise density box (its density at 0 dB noise figure) in the unit its caption
    // shows, at the box's three decimals and at least 0.001.
    double noiseSDnVFloorInCaptionUnit() const;
    bool refuseWith(form::TextBox& box, const std::string& message);
    // Writes a number's text into the box; refuses it with the overflow message when the text would not
    // convert back.
    bool showNumber(form::TextBox& box, const std::string& text);
    bool showNumber(form::TextBox& box, double number);
    void message(const std::string& text, form::MsgBoxIcon icon);
    void refuse(form::TextBox& box);
    void accept(form::TextBox& box);
    // Leaving a box that shows its model's figure: nothing to commit; a refused one is accepted as it stands.
    void keepShownFigure(form::TextBox& box);
    int indexOf(const form::TextBox& box) const;

    void commit(form::TextBox& box);
    // The model of calculator n (1..9, not 6) as far as lost results go.
    ResultLoss& resultsOf(int n);
    void commitDecimal();
    void commitBinary();
    void commitHex();
    void enterPressed(form::TextBox& box);

    form::Label& addLabel(form::Control* container, const std::string& name, const std::string& caption,
                          form::Twips left, form::Twips top, form::Twips width, form::Alignment alignment);

    form::Dialogs& dialogs_;
    clsCalculator calc_;
    std::unique_ptr<CalculatorModels> models_;
    std::array<form::TextBox*, BoxCount> boxes_{};
    std::array<int, BoxCount> calcOfBox_{};
    std::array<bool, BoxCount> InvalidEntryFlag_{};
    std::array<BoxRule, BoxCount> rules_{};
    std::vector<int> itemData_;
    bool takingFocusBack_ = false;  // a refusal is moving the focus back to its box
    std::vector<std::unique_ptr<form::Label>> captions_;
    std::vector<std::unique_ptr<form::Label>> unitLabels_;
};

}  // namespace vantrel::calculator
