/*
 * Builds and runs the calculator window: nine calculators, each a frame of number boxes, with a
 * drop-down that decides which frame is visible. The parallel arrays boxes_ and calcOfBox_ (box
 * index to calculator number) are also the index of rules_ and InvalidEntryFlag_, so a box's
 * validation rule, refused flag and calculator are all found by its position. Form_Load creates
 * the models and fills every box from them; Form_Unload drops the models, and commits do nothing
 * until the next load. Leaving a box commits it: validate, round, range-test, then store and
 * recompute on a copy of the models, and write the boxes only if no result was lost. The three
 * calculator-6 boxes have their own commits, and Enter moves the focus through one calculator's
 * usable boxes.
 */
#include "calculator/frmcalculator.h"

#include <algorithm>
#include <cmath>

#include "core/numbertext.h"
#include "form/locale.h"
#include "form/runtimeerror.h"

namespace vantrel::calculator {

using form::Alignment;
using form::MsgBoxIcon;
using form::TextBox;
using form::Twips;

namespace {

// Layout in twips: every box is BoxWidth wide (the binary box is wider) and BoxHeight high,
// captions sit CaptionDrop below their box's top, unit captions start at UnitLeft, and every frame
// is placed at FrameLeft/FrameTop.
constexpr Twips BoxWidth = 2200;
constexpr Twips BoxHeight = 285;
constexpr Twips CaptionDrop = 45;
constexpr Twips CaptionHeight = 195;
constexpr Twips UnitLeft = 5280;
constexpr Twips FrameLeft = 120;
constexpr Twips FrameTop = 600;

// The lower bounds of the noise-density modes: the density at a noise figure of 0 dB, rounded as the boxes
// show it (dBm/Hz) and in nV/rtHz.
constexpr double NoiseSDdBmFloor = -173.9;
// In nV/rtHz; noiseSDnVFloorInCaptionUnit converts it to whatever prefix the density caption shows
// before comparing.
constexpr double NoiseSDnVFloor = 0.453674132;
// The decimals the density box keeps of its number, and the smallest step they show.
constexpr std::int16_t NoiseSDnVDigits = 3;
// Equal to 10^-NoiseSDnVDigits; it is the lowest floor mode 18 uses, so a floor that rounds to 0
// in a large prefix still refuses a density of 0.
constexpr double NoiseSDnVStep = 0.001;

// The largest whole number the decimal box takes, and the largest value of a binary or hex text.
constexpr double DecimalLimit = 999999999999999.0;
// Binary and hex texts are refused only above this, so one worth exactly 1E15 passes there, while
// the decimal box stops at DecimalLimit, one below.
constexpr double BaseTextLimit = 1e15;

// Strips only space characters, not tabs; an empty or all-space text gives "". Example: "  101 "
// gives "101".
std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Blank means empty or spaces only, the same test the commits use to decide whether a box feeds a
// recompute.
bool nonBlank(const TextBox& box) {
    return !trimBlanks(box.text()).empty();
}

// The calculator reads the whole range of a double and refuses what it cannot show by its own rules.
double readNumber(const std::string& text) {
    // Any failure is expected as a form::RuntimeError; isDouble turns exactly that into false and
    // lets any other exception through.
    return core::parseNumber(text, form::numberLocale().decimalSeparator);
}

// Parses and discards the value, so callers that need the number parse a second time through
// readNumber or numberOf.
bool isDouble(const std::string& text) {
    try {
        readNumber(text);
        return true;
    } catch (const form::RuntimeError&) {
        return false;
    }
}

// The box's number once validation has accepted its text.
double numberOf(const TextBox& box) {
    // Parses the text again instead of keeping the value validation read, so it reads any rewrite
    // showNumber made; called on text that was never validated, it can still throw.
    return readNumber(box.text());
}

// Changes only the ASCII letters a-z; digits and any other bytes, non-ASCII ones too, stay as they
// are. Example: "ff0a" gives "FF0A".
std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// Built once on first use; entry n-1 is the list text of calculator n. The frame captions are a
// separate list in buildControls and need not match these texts.
const std::array<const char*, frmCalculator::CalculatorCount>& frmCalculator::calculatorTypeTexts() {
    static const std::array<const char*, CalculatorCount> texts = {"Vrms, Vpp, dBV, dBm, mW",
                                                                   "Linear and dB Gain",
                                                                   "EVM(%) to EVM(dB)",
                                                                   "VSWR to Return Loss",
                                                                   "mil to mm",
                                                                   "Decimal to Binary and Hex",
                                                                   "IP3 to IMD3",
                                                                   "IP2 to IMD2",
                                                                   "NF and NSD in 50 Ohms"};
    return texts;
}

// The order of boxes_ is load-bearing: index i gives tab index i + 1, calcOfBox_[i] is its
// calculator, and rules_ and InvalidEntryFlag_ are read at the same index, so adding a box means
// changing all of them in step. Both arrays are filled before buildControls, which looks boxes up
// through them.
frmCalculator::frmCalculator(form::Dialogs& dialogs) : Form("frmCalculator"), dialogs_(dialogs) {
    boxes_ = {&txtC1Resistance,
              &txtC1PeakEnvelopePowerToRmsRatio,
              &txtC1RmsVoltage,
              &txtC1PeakToPeakVoltage,
              &txtC1Voltage_dBV,
              &txtC1PowerdBm,
              &txtC1PowermW,
              &txtC2LinearPowerGain,
              &txtC2LinearVoltageGain,
              &txtC2GainInDb,
              &txtC3EVMPercent,
              &txtC3EVMdB,
              &txtC4VSWR,
              &txtC4ReturnLoss,
              &txtC5LengthInmm,
              &txtC5LengthInmil,
              &txtC6Decimal,
              &txtC6Binary,
              &txtC6Hex,
              &txtC7IP3,
              &txtC7FundPowerLevel,
              &txtC7IMD3dBc,
              &txtC7IMD3dBm,
              &txtC8IP2,
              &txtC8FundPowerLevel,
              &txtC8IMD2dBc,
              &txtC8IMD2dBm,
              &txtC9Resistance,
              &txtC9NoiseFigure,
              &txtC9NoiseSDdBm,
              &txtC9NoiseSDnV};
    // Counts per calculator: 7, 3, 2, 2, 2, 3, 4, 4 and 4 boxes, 31 in all, matching the 31
    // entries of boxes_ above.
    calcOfBox_ = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5,
                  6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9};
    buildControls();
    defineRules();
    wireHandlers();
    // Until Form_Load has run, models_ is empty and every commit returns at once.
    onLoad = [this] { Form_Load(); };
    onUnload = [this] { Form_Unload(); };
}

// The labels made at run time are held by unique_ptr in captions_ and unitLabels_ and go with the
// form.
frmCalculator::~frmCalculator() = default;

// 1-based, like calcOfBox_ and itemData_; 0 or any number above CalculatorCount throws
// errSubscriptOutOfRange.
form::Frame& frmCalculator::frame(int n) {
    form::Frame* frames[] = {&frameCalc01, &frameCalc02, &frameCalc03, &frameCalc04, &frameCalc05,
                             &frameCalc06, &frameCalc07, &frameCalc08, &frameCalc09};
    if (n < 1 || n > CalculatorCount) throw form::RuntimeError(form::errSubscriptOutOfRange);
    return *frames[n - 1];
}

// Matches by address with a linear search; -1 for a box outside boxes_. refuse, accept, commit and
// buildControls use the result as an index unchecked, so they must only be given boxes from
// boxes_.
int frmCalculator::indexOf(const TextBox& box) const {
    for (int i = 0; i < BoxCount; ++i)
        if (boxes_[static_cast<std::size_t>(i)] == &box) return i;
    return -1;
}

// Also accepts any control; for one that is not a listed box, such as the drop-down, it gives 0, a
// number no calculator has.
int frmCalculator::calculatorOf(const form::Control& control) const {
    for (int i = 0; i < BoxCount; ++i)
        if (boxes_[static_cast<std::size_t>(i)] == &control) return calcOfBox_[static_cast<std::size_t>(i)];
    return 0;
}

// False for a box outside boxes_ rather than an out-of-range read.
bool frmCalculator::InvalidEntryFlag(const TextBox& box) const {
    const int i = indexOf(box);
    return i >= 0 && InvalidEntryFlag_[static_cast<std::size_t>(i)];
}

// True while any box of calculator n is refused; commit checks it before storing, so no
// calculation runs on a calculator that still shows a refused entry.
bool frmCalculator::IsInvalidEntryFlagSet(int n) const {
    for (int i = 0; i < BoxCount; ++i)
        if (calcOfBox_[static_cast<std::size_t>(i)] == n && InvalidEntryFlag_[static_cast<std::size_t>(i)])
            return true;
    return false;
}

// The new label is owned by captions_; the reference returned stays valid when the vector grows,
// as only the unique_ptr moves, not the label.
form::Label& frmCalculator::addLabel(form::Control* container, const std::string& name,
                                     const std::string& caption, Twips left, Twips top, Twips width,
                                     Alignment alignment) {
    auto label = std::make_unique<form::Label>(this, name);
    label->setContainer(container);
    label->move(left, top, width, CaptionHeight);
    label->setAlignment(alignment);
    label->setCaption(caption);
    form::Label& ref = *label;
    captions_.push_back(std::move(label));
    return ref;
}

void frmCalculator::buildControls() {
    setCaption("Vantrel Calculator");
    move(0, 0, 8070, 5490);

    // The bold "Calculator :" heading beside the drop-down, which takes tab index 0 so the boxes
    // can start at 1.
    Label14.move(120, 180, 990, CaptionHeight);
    Label14.setCaption("Calculator :");
    form::FontSpec bold;
    bold.bold = true;
    Label14.setFont(bold);
    cboCalculatorType.move(1200, 120, 6855, 315);
    cboCalculatorType.setTabIndex(0);

    const char* frameCaptions[] = {"Vrms, Vpp, dBm, dBV Calculator",
                                   "Linear and dB Gain",
                                   "EVM(%) to EVM(dB)",
                                   "VSWR to Return Loss",
                                   "mil to mm",
                                   "Decimal to Binary and Hex",
                                   "IP3 to IMD3",
                                   "IP2 to IMD2",
                                   "NF and NSD in 50 Ohms"};
    // All nine frames share one place and size; only their visibility, set by showCalculatorFrame,
    // tells them apart.
    for (int n = 1; n <= CalculatorCount; ++n) {
        form::Frame& f = frame(n);
        f.setCaption(frameCaptions[n - 1]);
        f.move(FrameLeft, FrameTop, 7815, 4815);
    }

    struct Row {
        TextBox* box;
        const char* caption;
        Twips boxLeft, top, boxWidth;
    };
    // Caption column per calculator: Left and Width.
    const Twips captionLeft[] = {1200, 1200, 1200, 1200, 1200, 360, 120, 120, 75};
    const Twips captionWidth[] = {1635, 1635, 1635, 1635, 1635, 1635, 2715, 2715, 2805};
    const Row rows[] = {
        {&txtC1Resistance, "Resistance", 3000, 675, BoxWidth},
        {&txtC1PeakEnvelopePowerToRmsRatio, "PEP-to-RMS Ratio", 3000, 1155, BoxWidth},
        {&txtC1RmsVoltage, "RMS Voltage", 3000, 1635, BoxWidth},
        {&txtC1PeakToPeakVoltage, "Peak-to-Peak Voltage", 3000, 2115, BoxWidth},
        {&txtC1Voltage_dBV, "Volts in dBV", 3000, 2595, BoxWidth},
        {&txtC1PowerdBm, "Power in dBm", 3000, 3075, BoxWidth},
        {&txtC1PowermW, "Power in mW", 3000, 3555, BoxWidth},
        {&txtC2LinearPowerGain, "Linear Power Gain", 3000, 1275, BoxWidth},
        {&txtC2LinearVoltageGain, "Linear Voltage Gain", 3000, 1875, BoxWidth},
        {&txtC2GainInDb, "Gain in dB", 3000, 2475, BoxWidth},
        {&txtC3EVMPercent, "EVM(%)", 3000, 1440, BoxWidth},
        {&txtC3EVMdB, "EVM(dB)", 3000, 2040, BoxWidth},
        {&txtC4VSWR, "VSWR", 3000, 1440, BoxWidth},
        {&txtC4ReturnLoss, "Return Loss", 3000, 2040, BoxWidth},
        {&txtC5LengthInmm, "Length in mm", 3000, 1440, BoxWidth},
        {&txtC5LengthInmil, "Length in mil", 3000, 2040, BoxWidth},
        {&txtC6Decimal, "Decimal", 2160, 1440, BoxWidth},
        {&txtC6Binary, "Binary", 2160, 2040, 4605},
        {&txtC6Hex, "Hex", 2160, 2640, BoxWidth},
        {&txtC7IP3, "IP3", 3000, 1320, BoxWidth},
        {&txtC7FundPowerLevel, "Fundamental Power Level (per tone)", 3000, 1800, BoxWidth},
        {&txtC7IMD3dBc, "IMD3", 3000, 2280, BoxWidth},
        {&txtC7IMD3dBm, "IMD3", 3000, 2760, BoxWidth},
        {&txtC8IP2, "IP2", 3000, 1320, BoxWidth},
        {&txtC8FundPowerLevel, "Fundamental Power Level (per tone)", 3000, 1800, BoxWidth},
        {&txtC8IMD2dBc, "IMD2", 3000, 2280, BoxWidth},
        {&txtC8IMD2dBm, "IMD2", 3000, 2760, BoxWidth},
        {&txtC9Resistance, "Resistance", 3000, 1200, BoxWidth},
        {&txtC9NoiseFigure, "Noise Figure", 3000, 1680, BoxWidth},
        {&txtC9NoiseSDdBm, "Noise Spectral Density", 3000, 2160, BoxWidth},
        {&txtC9NoiseSDnV, "Noise Spectral Density", 3000, 2640, BoxWidth},
    };
    // Each box goes into its calculator's frame and gets tab index i + 1. Its caption's name drops
    // the box name's first three characters: a box named txtC4VSWR gives lblC4VSWRCaption.
    for (const Row& r : rows) {
        const int i = indexOf(*r.box);
        const int n = calcOfBox_[static_cast<std::size_t>(i)];
        form::Frame& f = frame(n);
        r.box->setContainer(&f);
        r.box->move(r.boxLeft, r.top, r.boxWidth, BoxHeight);
        r.box->setTabIndex(i + 1);
        form::Label& caption =
            addLabel(&f, "lbl" + r.box->name().substr(3) + "Caption", r.caption, captionLeft[n - 1],
                     r.top + CaptionDrop, captionWidth[n - 1], Alignment::Right);
        // Hidden together with its box, whose row is never shown.
        if (r.box == &txtC9Resistance) caption.setVisible(false);
    }

    // Unit captions: the named ones that the commits write or read, then the fixed ones.
    auto placeUnit = [](form::Label& l, form::Frame& f, const TextBox& box, Twips width, const char* text) {
        l.setContainer(&f);
        l.move(UnitLeft, box.top() + CaptionDrop, width, CaptionHeight);
        l.setCaption(text);
    };
    placeUnit(lblC1ResistanceUnits, frameCalc01, txtC1Resistance, 1995, "ohms");
    placeUnit(lblC1PeakEnvelopePowerToRmsRatioUnit, frameCalc01, txtC1PeakEnvelopePowerToRmsRatio, 1995,
              "dB");
    // This unit label is written with setText rather than setCaption; initDisplay later gives its
    // text a subscript tail.
    lblC1RmsVoltageUnits.place(&frameCalc01, UnitLeft, txtC1RmsVoltage.top() + CaptionDrop, 1995,
                               CaptionHeight);
    lblC1RmsVoltageUnits.setText("VRMS");
    placeUnit(lblC1PeakToPeakVoltageUnits, frameCalc01, txtC1PeakToPeakVoltage, 1995, "Vpp");
    placeUnit(lblC1PowermWUnits, frameCalc01, txtC1PowermW, 1995, "mW");
    // Starts in pV; showNoiseSDnV rewrites it as the model's unit plus "/rtHz", and
    // noiseSDnVFloorInCaptionUnit depends on that five-character suffix.
    placeUnit(lblC9NoiseSDnV, frameCalc09, txtC9NoiseSDnV, 1995, "pV/rtHz");

    struct Unit {
        TextBox* box;
        const char* name;
        const char* text;
        Twips width;
    };
    // These unit captions never change after placing, so they are kept only in unitLabels_ and not
    // as named members.
    const Unit units[] = {
        {&txtC1Voltage_dBV, "lblC1Voltage_dBVUnits", "dBV", 1995},
        {&txtC1PowerdBm, "lblC1PowerdBmUnits", "dBm", 1995},
        {&txtC2GainInDb, "lblC2GainInDbUnits", "dB", 555},
        {&txtC3EVMPercent, "lblC3EVMPercentUnits", "%", 555},
        {&txtC3EVMdB, "lblC3EVMdBUnits", "dB", 555},
        {&txtC4ReturnLoss, "lblC4ReturnLossUnits", "dB", 555},
        {&txtC5LengthInmm, "lblC5LengthInmmUnits", "mm", 555},
        {&txtC5LengthInmil, "lblC5LengthInmilUnits", "mil", 555},
        {&txtC7IP3, "RichTextBox1", "dBm", 1995},
        {&txtC7FundPowerLevel, "RichTextBox2", "dBm", 1995},
        {&txtC7IMD3dBc, "RichTextBox3", "dBc", 1995},
        {&txtC7IMD3dBm, "RichTextBox4", "dBm", 1995},
        {&txtC8IP2, "RichTextBox5", "dBm", 1995},
        {&txtC8FundPowerLevel, "RichTextBox6", "dBm", 1995},
        {&txtC8IMD2dBc, "RichTextBox7", "dBc", 1995},
        {&txtC8IMD2dBm, "RichTextBox8", "dBm", 1995},
        {&txtC9Resistance, "lblC9ResistanceUnits", "ohms", 1995},
        {&txtC9NoiseFigure, "lblC9NoiseFigureUnits", "dB", 1995},
        {&txtC9NoiseSDdBm, "lblC9NoiseSDdBmUnits", "dBm/Hz", 1995},
    };
    for (const Unit& u : units) {
        auto label = std::make_unique<form::Label>(this, u.name);
        // The frame is found from the box's calculator, so each unit lands in the frame its box is
        // in.
        placeUnit(*label, frame(calculatorOf(*u.box)), *u.box, u.width, u.text);
        if (u.box == &txtC9Resistance) label->setVisible(false);
        unitLabels_.push_back(std::move(label));
    }

    // Calculator 9 always works at its model's 50 ohms: the resistance row is never shown or entered.
    txtC9Resistance.setText("50");
    // Hidden and disabled, it gets no lost-focus commit in wireHandlers, so its value comes only
    // from the model.
    txtC9Resistance.setVisible(false);
    txtC9Resistance.setEnabled(false);
}

void frmCalculator::wireHandlers() {
    cboCalculatorType.onClick = [this] { cboCalculatorType_Click(); };
    // Every box gets the Enter handler; the lost-focus commit is chosen per box, and the
    // calculator-6 boxes use their own conversions in place of the rule-driven commit.
    for (TextBox* box : boxes_) {
        if (box == &txtC6Decimal)
            box->onLostFocus = [this] { commitDecimal(); };
        else if (box == &txtC6Binary)
            box->onLostFocus = [this] { commitBinary(); };
        else if (box == &txtC6Hex)
            box->onLostFocus = [this] { commitHex(); };
        else if (box != &txtC9Resistance)
            box->onLostFocus = [this, box] { commit(*box); };
        // Only Return is acted on; the key is passed by reference but left unchanged.
        box->onKeyPress = [this, box](int& key) {
            if (key == form::vbKeyReturn) enterPressed(*box);
        };
    }
}

// ---- Opening and closing ----

void frmCalculator::Form_Load() {
    // The models are new on each load, so figures entered before an unload are not kept.
    models_ = std::make_unique<CalculatorModels>();
    ClearInvalidEntryFlags();
    // Stacks frames 2 to 9 on frame 1's position, each keeping its own size.
    for (int n = 2; n <= CalculatorCount; ++n)
        frame(n).move(frameCalc01.left(), frameCalc01.top(), frame(n).width(), frame(n).height());
    loadCalculatorTypes();
    // Clears any refused colour left on a box from an earlier load, as the flags were just
    // cleared.
    for (TextBox* box : boxes_) box->setBackColor(form::vbWindowBackground);
    initDisplay();
    // Centres the window on the screen at its built size before showing it.
    move((screenWidth - width()) / 2, (screenHeight - height()) / 2, width(), height());
    activate();
}

// The window is about to be shown and become active: the focus starts in the list of calculators.
void frmCalculator::activate() {
    setVisible(true);
    // The focus is asked for only when the drop-down can take it.
    if (cboCalculatorType.isUsable()) cboCalculatorType.setFocus();
}

void frmCalculator::Form_Unload() {
    // Commits and the show helpers check models_ first or rely on it; after this the commits end
    // at once.
    models_.reset();
}

void frmCalculator::ClearInvalidEntryFlags() {
    InvalidEntryFlag_.fill(false);
}

// itemData_ maps a list index to a calculator number, here index + 1; cboCalculatorType_Click
// reads through it, so reordering the list needs only this mapping changed.
void frmCalculator::loadCalculatorTypes() {
    itemData_.clear();
    form::ComboBox::ItemList items;
    for (int n = 1; n <= CalculatorCount; ++n) {
        items.push_back(calculatorTypeTexts()[static_cast<std::size_t>(n - 1)]);
        itemData_.push_back(n);
    }
    cboCalculatorType.setItems(std::move(items));
    cboCalculatorType.setListIndex(0);
}

void frmCalculator::cboCalculatorType_Click() {
    const int i = cboCalculatorType.listIndex();
    // A list index of -1 (nothing chosen) or one past the list changes nothing.
    if (i < 0 || i >= static_cast<int>(itemData_.size())) return;
    showCalculatorFrame(itemData_[static_cast<std::size_t>(i)]);
}

void frmCalculator::showCalculatorFrame(int n) {
    // Exactly frame n is shown; a number outside 1..9 hides every frame.
    for (int k = 1; k <= CalculatorCount; ++k) frame(k).setVisible(k == n);
}

// The model gives the figure and its prefixed unit together, so the box and its unit label always
// change as a pair.
void frmCalculator::showRmsVoltage() {
    const PrefixedText t = models_->calc1.Display_RmsVoltage();
    txtC1RmsVoltage.setText(t.value);
    lblC1RmsVoltageUnits.setText(t.unit);
}

void frmCalculator::showPeakToPeakVoltage() {
    const PrefixedText t = models_->calc1.Display_PeakToPeakVoltage();
    txtC1PeakToPeakVoltage.setText(t.value);
    lblC1PeakToPeakVoltageUnits.setCaption(t.unit);
}

void frmCalculator::showPowermW() {
    const PrefixedText t = models_->calc1.Display_PowermW();
    txtC1PowermW.setText(t.value);
    lblC1PowermWUnits.setCaption(t.unit);
}

void frmCalculator::showNoiseSDnV() {
    const PrefixedText t = models_->calc9.Display_NoiseSDnV();
    txtC9NoiseSDnV.setText(t.value);
    // Example: a model unit "nV" gives the caption "nV/rtHz".
    lblC9NoiseSDnV.setCaption(t.unit + "/rtHz");
}

// Fills every box from the freshly made models; the calculator-1 readings with units go through
// the show helpers so their unit labels match.
void frmCalculator::initDisplay() {
    CalculatorModels& m = *models_;
    txtC1Resistance.setText(m.calc1.Display_Resistance());
    txtC1PeakEnvelopePowerToRmsRatio.setText(m.calc1.Display_PeakEnvelopePowerToRmsRatio());
    showRmsVoltage();
    showPeakToPeakVoltage();
    txtC1Voltage_dBV.setText(m.calc1.Display_Voltage_dBV());
    txtC1PowerdBm.setText(m.calc1.Display_PowerdBm());
    showPowermW();
    // "VRMS" reads as a V with the subscript RMS until a commit rewrites the caption.
    lblC1RmsVoltageUnits.setText("VRMS");
    lblC1RmsVoltageUnits.setSubscriptTail(2, 8, 30, 105);

    txtC2LinearPowerGain.setText(m.calc2.Display_LinearPowerGain());
    txtC2LinearVoltageGain.setText(m.calc2.Display_LinearVoltageGain());
    txtC2GainInDb.setText(m.calc2.Display_GainInDb());
    txtC3EVMPercent.setText(m.calc3.Display_EVMPercent());
    txtC3EVMdB.setText(m.calc3.Display_EVMdB());
    txtC4VSWR.setText(m.calc4.Display_VSWR());
    txtC4ReturnLoss.setText(m.calc4.Display_ReturnLoss());
    txtC5LengthInmm.setText(m.calc5.Display_LengthInmm());
    txtC5LengthInmil.setText(m.calc5.Display_LengthInmil());
    txtC6Decimal.setText(m.calc6.Display_Decimal());
    txtC6Binary.setText(m.calc6.Display_Binary());
    txtC6Hex.setText(m.calc6.Display_Hex());
    txtC7IP3.setText(m.calc7.Display_IP3());
    txtC7FundPowerLevel.setText(m.calc7.Display_FundPowerLevel());
    txtC7IMD3dBc.setText(m.calc7.Display_IMD3dBc());
    txtC7IMD3dBm.setText(m.calc7.Display_IMD3dBm());
    txtC8IP2.setText(m.calc8.Display_IP2());
    txtC8FundPowerLevel.setText(m.calc8.Display_FundPowerLevel());
    txtC8IMD2dBc.setText(m.calc8.Display_IMD2dBc());
    txtC8IMD2dBm.setText(m.calc8.Display_IMD2dBm());
    // Replaces the "50" set in buildControls with the model's own text for the resistance.
    txtC9Resistance.setText(m.calc9.Display_Resistance());
    txtC9NoiseFigure.setText(m.calc9.Display_NoiseFigure());
    txtC9NoiseSDdBm.setText(m.calc9.Display_NoiseSDdBm());
    showNoiseSDnV();
}

// ---- Validation ----

void frmCalculator::message(const std::string& text, MsgBoxIcon icon) {
    // Every message is OK-only with an empty title; the caller waits until it is closed.
    dialogs_.msgBox(text, form::MsgBoxButtons::OKOnly, icon, "");
}

// Colours the box and tells the user but does not set the refused flag; returning false lets
// validation return it directly, and refuse sets the flag.
bool frmCalculator::refuseWith(TextBox& box, const std::string& text) {
    box.setBackColor(colorRefused);
    message(text, MsgBoxIcon::Exclamation);
    return false;
}

bool frmCalculator::showNumber(TextBox& box, const std::string& text) {
    // The 15 digits of a number within a hair of the largest double round beyond it, to a text that would
    // not convert back when the box is read or left again.
    if (!isDouble(text)) return refuseWith(box, "Input value is too large");
    box.setText(text);
    return true;
}

// Example: 1234.5 shows as "1234.5" and 1E15 as "1E+15", following generalText.
bool frmCalculator::showNumber(TextBox& box, double number) {
    return showNumber(box, generalText(number));
}

// Worked examples: caption "pV/rtHz" gives unit "pV", getBaseValue(1, "pV") = 1E-12, so 1E-03 nV
// per pV and a floor of roundNum(453.674132, 3) = 453.674; caption "uV/rtHz" gives 1000 nV per uV,
// 0.000453674 rounds to 0 and the floor becomes 0.001.
double frmCalculator::noiseSDnVFloorInCaptionUnit() const {
    const std::string& caption = lblC9NoiseSDnV.caption();
    const std::string unit = caption.size() >= 5 ? caption.substr(0, caption.size() - 5) : "";
    // What one unit of the caption is in nV, as the store converts it.
    const double nVPerUnit = unit == "nV" ? 1.0 : calc_.getBaseValue(1.0, unit) * 1000 * 1000 * 1000;
    // The floor as the box would show it (three decimals of the caption's unit, as the rounding before the
    // test leaves the entry), so that the density shown for 0 dB passes when it is committed again; never
    // below one step of those decimals, as a density of 0 has no level.
    const double shown = calc_.roundNum(NoiseSDnVFloor / nVPerUnit, NoiseSDnVDigits);
    return std::max(shown, NoiseSDnVStep);
}

// Mode 1 only checks that the text parses. Modes 11, 12, 13 and 16 test a range and rewrite the
// box in general form; 17 and 18 test a floor and leave the text as typed; 14 and 15 check binary
// and hex digits; any other mode is a plain numeric check. The range tests are negations, so a NaN
// would be refused too.
bool frmCalculator::validate_txtNumeric(TextBox& box, int mode) {
    try {
        const std::string& text = box.text();
        if (mode == 1) return isDouble(text) ? true : refuseWith(box, "Value must be numeric");

        double number = 0;
        if (mode == 15) {
            // An empty text passes myIsHex, but readHexNumber then fails with error 13, which the
            // catch below reports with its description.
            if (!calc_.myIsHex(text)) return refuseWith(box, "Value must be Hex");
            number = calc_.readHexNumber(text);
        } else if (mode == 14) {
            // Only the binary digits are checked, not their value; an empty or all-space text
            // passes, and number stays 0.
            const std::string digits = trimBlanks(text);
            if (digits.find_first_not_of("01") != std::string::npos)
                return refuseWith(box, "Value must be Binary");
        } else {
            if (!isDouble(text)) return refuseWith(box, "Value must be numeric");
            number = readNumber(text);
        }

        switch (mode) {
            case 11:
                if (!(number > 0)) return refuseWith(box, "Value must be > 0");
                return showNumber(box, number);
            case 12:
                if (!(number >= 0)) return refuseWith(box, "Value must be >= 0");
                return showNumber(box, number);
            case 13:
                if (!(number > 1)) return refuseWith(box, "Value must be > 1");
                return showNumber(box, number);
            case 16:
                if (!(number <= 0)) return refuseWith(box, "Value must be <= 0");
                return showNumber(box, number);
            case 17:
                if (!(number >= NoiseSDdBmFloor))
                    return refuseWith(box, "Value must be >= " + generalText(NoiseSDdBmFloor));
                break;
            case 18: {
                // The box is read in the prefix its caption shows; the floor is a density in nV.
                const double floor = noiseSDnVFloorInCaptionUnit();
                if (!(number >= floor)) return refuseWith(box, "Value must be >= " + generalText(floor));
                break;
            }
            default:
                break;
        }
        return true;
    } catch (const form::RuntimeError& e) {
        // The catch only tells the user; the caller's refuse marks and colours the box.
        if (e.number() == form::errOverflow)
            message("Input value is too large", MsgBoxIcon::Exclamation);
        else
            message("Error in frmCalculator.validate_txtNumeric\r\n" + e.description(),
                    MsgBoxIcon::Exclamation);
        return false;
    }
}

void frmCalculator::refuse(TextBox& box) {
    // The flag blocks the calculator's stores until the box is accepted again.
    InvalidEntryFlag_[static_cast<std::size_t>(indexOf(box))] = true;
    box.setBackColor(colorRefused);
    if (!box.isUsable()) return;
    // Taking the focus back makes the box that was about to get it lose it again. Its commit would find
    // the calculator blocked, or refuse its own earlier entry once more and take the focus back in turn, so
    // two refused boxes would toss the focus and their messages back and forth: it is skipped.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(takingFocusBack_);
    box.setFocus();
}

// Clears the flag and shows the box as accepted; stores for its calculator may run again once no
// other box of it is flagged.
void frmCalculator::accept(TextBox& box) {
    InvalidEntryFlag_[static_cast<std::size_t>(indexOf(box))] = false;
    box.setBackColor(colorAccepted);
}

// A refused box whose text is back to the model's figure is accepted again without revalidation;
// otherwise nothing changes.
void frmCalculator::keepShownFigure(TextBox& box) {
    if (InvalidEntryFlag(box)) accept(box);
}

// ---- The entry commit sequence ----

// A box whose text (and unit caption) is what its model shows was not changed, and its commit ends before
// validating: a figure the model computed need not pass the box's own rounding or range test (a gain of
// 1E-06 in a box of 5 decimals, an IMD3 of +20 dBc where only levels <= 0 are typed), and a click through
// the box must not refuse it.
void frmCalculator::commit(TextBox& box) {
    // Returns at once with no models, or while refuse is pulling the focus back to another box.
    if (!models_ || takingFocusBack_) return;
    const int i = indexOf(box);
    const BoxRule& rule = rules_[static_cast<std::size_t>(i)];
    if (rule.unchanged()) return keepShownFigure(box);
    if (!validate_txtNumeric(box, 1)) return refuse(box);
    // Rounding is optional and its text is shown before the range test, so the mode judges the
    // rounded figure: a rounding that gives 0 then fails a mode that asks for > 0.
    if (rule.rounding && !showNumber(box, rule.rounding(numberOf(box)))) return refuse(box);
    if (!validate_txtNumeric(box, rule.mode)) return refuse(box);
    accept(box);
    // Accepted but not stored while any other box of the same calculator is still refused.
    if (IsInvalidEntryFlagSet(calcOfBox_[static_cast<std::size_t>(i)])) return;
    // Asked again because rounding may have turned the entry into exactly the figure the model
    // already shows, and then there is nothing to store.
    if (rule.unchanged()) return;
    // The store and the recomputes run on the model first, and the boxes are written only when every result
    // was kept: an entry that would leave a quantity with no finite value, or make one underflow to 0, is
    // refused like any other, the model put back and no other box touched.
    const CalculatorModels before = *models_;
    ResultLoss& results = resultsOf(calcOfBox_[static_cast<std::size_t>(i)]);
    // Cleared before the store, so a loss flagged here came from this entry alone.
    results.ClearResultLost();
    rule.store(numberOf(box));
    std::vector<const Dependent*> ran;
    // A box that an earlier recompute writes is non-blank by then (a shown value is never empty).
    std::vector<const TextBox*> filled;
    auto nonBlankNow = [&filled](const TextBox* b) {
        return nonBlank(*b) || std::find(filled.begin(), filled.end(), b) != filled.end();
    };
    // Dependents run in the order listed, so a later one may use the output of an earlier one; one
    // runs only when every input box is non-blank now or was written earlier in this pass.
    for (const Dependent& d : rule.dependents) {
        if (!std::all_of(d.inputs.begin(), d.inputs.end(), nonBlankNow)) continue;
        d.calc();
        ran.push_back(&d);
        filled.push_back(d.output);
    }
    // On a lost result, the models are put back and the box refused: refuseWith colours it and
    // shows the message, refuse flags it and takes the focus back; no other box has been written
    // yet.
    if (results.ResultLost()) {
        *models_ = before;
        refuseWith(box, "Input value is out of range");
        return refuse(box);
    }
    // Boxes are written only now, in the order their recomputes ran.
    if (rule.reshow) rule.reshow();
    for (const Dependent* d : ran) d->show();
}

// There is no case 6: the calculator-6 boxes are committed by commitDecimal, commitBinary and
// commitHex, which never call this; 6 or any other number throws errSubscriptOutOfRange.
ResultLoss& frmCalculator::resultsOf(int n) {
    CalculatorModels& m = *models_;
    switch (n) {
        case 1:
            return m.calc1;
        case 2:
            return m.calc2;
        case 3:
            return m.calc3;
        case 4:
            return m.calc4;
        case 5:
            return m.calc5;
        case 7:
            return m.calc7;
        case 8:
            return m.calc8;
        case 9:
            return m.calc9;
        default:
            throw form::RuntimeError(form::errSubscriptOutOfRange);
    }
}

void frmCalculator::commitDecimal() {
    if (!models_ || takingFocusBack_) return;
    TextBox& box = txtC6Decimal;
    if (models_->calc6.Display_Decimal() == box.text()) return keepShownFigure(box);
    if (!validate_txtNumeric(box, 1)) return refuse(box);
    // Mode 12 refuses negatives and rewrites the text in general form, which numberOf then reads.
    if (!validate_txtNumeric(box, 12)) return refuse(box);
    const double number = numberOf(box);
    // Example: 2.5 is refused as not whole; 3 goes on.
    if (std::trunc(number) != number) {
        message("Value must be a whole number", MsgBoxIcon::Exclamation);
        return refuse(box);
    }
    if (number > DecimalLimit) {
        message("Value cannot exceed " + generalText(DecimalLimit), MsgBoxIcon::None);
        return refuse(box);
    }
    accept(box);
    if (IsInvalidEntryFlagSet_C6()) return;
    clsCalc6_Dec_Binary_Hex& m = models_->calc6;
    // Checked again because mode 12 may have rewritten the text into the figure the model already
    // shows.
    if (m.Display_Decimal() == box.text()) return;
    m.mDecimal(number);
    // A blank entry updates the model's decimal but leaves the binary and hex boxes as they were.
    if (!nonBlank(box)) return;
    m.calcBinary_using_Decimal();
    txtC6Binary.setText(m.Display_Binary());
    m.calcHex_using_Decimal();
    txtC6Hex.setText(m.Display_Hex());
}

void frmCalculator::commitBinary() {
    if (!models_ || takingFocusBack_) return;
    TextBox& box = txtC6Binary;
    if (models_->calc6.Display_Binary() == box.text()) return keepShownFigure(box);
    // The binary text must also parse as a number in the user's locale before its digits are
    // checked.
    if (!validate_txtNumeric(box, 1)) return refuse(box);
    if (!validate_txtNumeric(box, 14)) return refuse(box);
    // Blanks around the digits are not part of the number: the model would read them as no number at all.
    box.setText(trimBlanks(box.text()));
    double value = 0;
    try {
        value = calc_.BinaryToDecimal(box.text());
    } catch (const form::RuntimeError&) {
        // BinaryToDecimal fails only beyond 1024 significant digits; HUGE_VAL makes such a text
        // fail the size test below like any other too-large value.
        value = HUGE_VAL;
    }
    // Example: fifty 1s are 2^50 - 1, about 1.13E15, and are refused; forty-nine 1s are 2^49 - 1,
    // about 5.6E14, and pass.
    if (value > BaseTextLimit) {
        message("Binary Value is too large.", MsgBoxIcon::None);
        return refuse(box);
    }
    accept(box);
    if (IsInvalidEntryFlagSet_C6()) return;
    clsCalc6_Dec_Binary_Hex& m = models_->calc6;
    if (m.Display_Binary() == box.text()) return;
    m.mBinary(box.text());
    if (!nonBlank(box)) return;
    m.calcDecimal_using_Binary();
    txtC6Decimal.setText(m.Display_Decimal());
    m.calcHex_using_Binary();
    txtC6Hex.setText(m.Display_Hex());
}

void frmCalculator::commitHex() {
    if (!models_ || takingFocusBack_) return;
    TextBox& box = txtC6Hex;
    if (models_->calc6.Display_Hex() == box.text()) return keepShownFigure(box);
    if (!validate_txtNumeric(box, 15)) return refuse(box);
    // Validation has already failed texts of more than 16 significant digits, so HexToDecimal's 0
    // for them is never tested here. Example: thirteen Fs (2^52 - 1) are refused, twelve (2^48 -
    // 1) pass.
    if (calc_.HexToDecimal(box.text()) > BaseTextLimit) {
        message("Hex Value is too large.", MsgBoxIcon::None);
        return refuse(box);
    }
    accept(box);
    // Upper-cased before the comparison with the model, so "ff" entered where the model shows "FF"
    // stores nothing.
    box.setText(upperAscii(box.text()));
    if (IsInvalidEntryFlagSet_C6()) return;
    clsCalc6_Dec_Binary_Hex& m = models_->calc6;
    if (m.Display_Hex() == box.text()) return;
    m.mHex(box.text());
    if (!nonBlank(box)) return;
    m.calcDecimal_using_Hex();
    txtC6Decimal.setText(m.Display_Decimal());
    m.calcBinary_using_Hex();
    txtC6Binary.setText(m.Display_Binary());
}

// The cycle is the calculator's usable boxes in boxes_ order, wrapping from the last to the first.
// A box not in the cycle sends the focus to the first one, and a lone box keeps it. Moving the
// focus makes the box lose it, which runs its commit.
void frmCalculator::enterPressed(TextBox& box) {
    const int n = calculatorOf(box);
    std::vector<TextBox*> cycle;
    for (int i = 0; i < BoxCount; ++i) {
        TextBox* b = boxes_[static_cast<std::size_t>(i)];
        if (calcOfBox_[static_cast<std::size_t>(i)] == n && b->isUsable()) cycle.push_back(b);
    }
    if (cycle.empty()) return;
    auto it = std::find(cycle.begin(), cycle.end(), &box);
    TextBox* next = (it == cycle.end() || it + 1 == cycle.end()) ? cycle.front() : *(it + 1);
    if (next != &box) next->setFocus();
}

}  // namespace vantrel::calculator
