/*
 * Colours, fills and searches the boxes of one stage column of the main window. The "not taken"
 * mark exists only as a box's colour pair, red background with yellow text. highlightEntry,
 * markEntryNotTaken, isMarkedNotTaken and entryChanged all read and write that same state, and
 * resetStageFieldColors leaves it in place. displayStageSpec copies a stage's record into its
 * boxes, the two list helpers search a StageList, and setStagePicture maps a device type through
 * stagePictureTemplate to a template picture on the form.
 */
#include "core/stagedisplay.h"

#include <algorithm>
#include <utility>

#include "core/numbers.h"
#include "core/numbertext.h"
#include "form/runtimeerror.h"

namespace vantrel::core {

using form::TextBox;

void highlightEntry(TextBox& box, bool warn) {
    if (warn) {
        box.setBackColor(form::colorRed);
        box.setForeColor(form::colorYellow);
    } else {
        box.setBackColor(form::vbWindowBackground);
        box.setForeColor(form::colorBlack);
    }
}

// Unmarking changes colours only when the box shows the mark right now, so colouring set elsewhere
// is left alone. The text goes back to the window text colour, not the black that
// highlightEntry(box, false) sets.
void markEntryNotTaken(TextBox& box, bool mark) {
    if (mark) {
        highlightEntry(box, true);
    } else if (isMarkedNotTaken(box)) {
        box.setBackColor(form::vbWindowBackground);
        box.setForeColor(form::vbWindowText);
    }
}

// The mark is recognised only by this exact colour pair, so a box highlighted by
// highlightEntry(box, true) for any reason also reads as marked.
bool isMarkedNotTaken(const TextBox& box) {
    return box.backColor() == form::colorRed && box.foreColor() == form::colorYellow;
}

void entryChanged(TextBox& box) {
    if (!isMarkedNotTaken(box)) return;
    bool converts = true;
    // Only a RuntimeError from parseNumber counts as "does not convert"; any other exception
    // leaves the function.
    try {
        parseNumber(box.text());
    } catch (const form::RuntimeError&) {
        converts = false;
    }
    // Example: a marked box that the user edits to "abc" stays marked, and one edited to "12"
    // converts and is unmarked; when code rewrote the box, it is unmarked whatever its text.
    if (converts || !box.changedByUser()) markEntryNotTaken(box, false);
}

void resetStageFieldColors(form::MainForm& f, ChainState& chain, int stage, bool tempPart) {
    checkStageIndex(chain, stage);
    // A box still holding an entry that was not taken keeps its mark: its text was not rewritten.
    for (TextBox* t : {&f.Text_Zin(stage), &f.Text_Zout(stage), &f.Text_Pgain(stage), &f.Text_OIP3(stage),
                       &f.Text_OP1dB(stage), &f.Text_NF(stage), &f.Text_Vcc(stage), &f.Text_Isup(stage)})
        if (!isMarkedNotTaken(*t)) t->setBackColor(form::vbWindowBackground);
    // The two computed boxes turn light grey unconditionally, even when they carry the mark.
    f.Text_Vgain(stage).setBackColor(form::colorLightGrey);
    f.Text_Pout_Stage(stage).setBackColor(form::colorLightGrey);
    chain.StageDevices[static_cast<std::size_t>(stage)].TempPart = tempPart;
}

void displayStageSpec(form::MainForm& f, const ChainState& chain, int stage, GainBoxOrder order) {
    checkStageIndex(chain, stage);
    const StageSpec& s = chain.StageSpecs[static_cast<std::size_t>(stage)];
    // Each value is rounded to one decimal before formatting; for example, 12.345 becomes 12.3
    // before formatGeneral turns it into text.
    auto show = [](TextBox& box, double v) { box.setText(formatGeneral(roundTo(v, 1))); };
    show(f.Text_Zin(stage), s.Zin);
    show(f.Text_Zout(stage), s.Zout);
    if (order == GainBoxOrder::PowerFirst) {
        show(f.Text_Pgain(stage), s.PowerGain);
        show(f.Text_Vgain(stage), s.VoltageGain);
    } else {
        show(f.Text_Vgain(stage), s.VoltageGain);
        show(f.Text_Pgain(stage), s.PowerGain);
    }
    // The mode is compared case-sensitively with "Tx"; any other value, including an empty one,
    // takes the input-referred branch.
    if (chain.TxRxMode == "Tx") {
        show(f.Text_OIP3(stage), s.OIP3);
        show(f.Text_OP1dB(stage), s.OP1dB);
    } else {
        // These two values skip the one-decimal rounding that show applies.
        f.Text_OIP3(stage).setText(formatGeneral(calcStageInputReferred(chain, stage, "IP3")));
        f.Text_OP1dB(stage).setText(formatGeneral(calcStageInputReferred(chain, stage, "P1dB")));
    }
    show(f.Text_NF(stage), s.NF);
    show(f.Text_Vcc(stage), s.Vcc);
    show(f.Text_Isup(stage), s.Isup);
}

int findInStageList(const std::string& text, const StageList& list) {
    // Only the first Count items are searched, and Count is clamped to the vector size, so a Count
    // larger than Items cannot index past the end.
    const int n = std::min<int>(list.Count, static_cast<int>(list.Items.size()));
    for (int k = 0; k < n; ++k)
        if (list.Items[static_cast<std::size_t>(k)] == text) return k;
    return -1;
}

int findValueInStageList(double value, const StageList& list) {
    const int n = std::min<int>(list.Count, static_cast<int>(list.Items.size()));
    // The search starts at 1, and 0 is also the not-found result. Example: with value 1.5 and
    // items {"", "1.0", "1.50"}, it returns 2; with no match it returns 0.
    for (int k = 1; k < n; ++k)
        if (parseNumber(list.Items[static_cast<std::size_t>(k)]) == value) return k;
    return 0;
}

std::string stagePictureTemplate(const std::string& t) {
    static const std::pair<const char*, const char*> table[] = {
        {"ADC", "PicADC"},
        {"Amp", "PicAmp"},
        {"Atten", "PicAtten"},
        {"BPF", "PicBPF"},
        {"DAC", "PicDAC"},
        {"Device", "PicBlank"},
        {"Temp Part", "PicBlank"},
        {"DGA/DSA", "PicDGA"},
        {"Dual ADC", "PicDuADC"},
        {"Dual DAC", "PicDuDAC"},
        {"HPF", "PicHPF"},
        {"IQ-Dmod", "PicDmod"},
        {"IQ-Mod", "PicMod"},
        {"LPF", "PicLPF"},
        {"Mixer (Tx)", "PicMixer"},
        {"Mixer (Rx)", "PicMixer"},
        {"VGA/VVA", "PicVGA"},
        {"Match", "PicMatch"},
        {"IF SAW", "PicSAW"},
        {"RF SAW Tx", "PicSAW"},
        {"RF SAW Rx", "PicSAW"},
        {"Balun 1:1", "PicBalun1to1"},
        {"Balun 1:2", "PicBalun1to2"},
        {"Balun 1:4", "PicBalun1to4"},
        {"Balun 1:9", "PicBalun1to9"},
        {"Balun 9:1", "PicBalun9to1"},
        {"Balun 4:1", "PicBalun4to1"},
        {"Balun 2:1", "PicBalun2to1"},
        {"Switch", "PicSwitch1to2"},
        {"IQ-DModPll", "DMODPLL"},
        {"IQ-ModPLL", "IQMODPLL"},
        {"MixerPll(Rx)", "MixerPLL"},
        {"MixerPll(Tx)", "MixerPLL"},
        {"IF Rcvr", "PicIFRcvr"},
        {"Dual IF Rcvr", "PicDUALIFRcvr"},
        {"Quad IF Rcvr", "PicQUADIFRcvr"},
        {"Rload", "PicRload"},
    };
    for (const auto& [type, box] : table)
        if (t == type) return box;
    return {};
}

void setStagePicture(form::MainForm& f, const std::string& deviceType, form::PictureBox& picture) {
    std::string name = stagePictureTemplate(deviceType);
    if (name.empty()) return;
    // A null template pointer leaves picture as it was, just as an unknown type does.
    if (form::PictureBox* tmpl = f.templatePicture(name)) picture.setPicture(tmpl->picture());
}

}  // namespace vantrel::core
