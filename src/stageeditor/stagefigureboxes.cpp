/*
 * Handles focus, keystrokes and leaving for a stage column's figure boxes (impedances, noise
 * figure, supply) and gain boxes (power gain, OIP3, OP1dB), and sends focus away from the
 * output-only boxes. Enter or leaving parses the text and ignores a value that matches the stored
 * figure; otherwise commitFigure sets the part to Temp Part, stores the value, re-reads the
 * stage's fields, and on a refused entry restores a StageBefore snapshot. finishCommit then
 * recalculates when the spec is valid and resets the field colours. In receive mode, intercept and
 * compression entries are input-referred and get converted before they are stored.
 */
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "form/runtimeerror.h"
#include "stageeditor/stageeditor.h"

namespace vantrel::stageeditor {

using core::StageSpec;
using form::RuntimeError;

namespace {

// Pairs a StageSpec member pointer with the message shown when a negative value is typed into that
// box.
struct FigureMember {
    double StageSpec::*field;
    const char* signMessage;
};

FigureMember member(FigureBox b) {
    switch (b) {
        case FigureBox::Zin:
            return {&StageSpec::Zin, "Input Impedance must be a positive value"};
        case FigureBox::Zout:
            return {&StageSpec::Zout, "Output Impedance must be a positive value"};
        case FigureBox::NF:
            return {&StageSpec::NF, "Noise Figure must be a positive value"};
        case FigureBox::Vcc:
            return {&StageSpec::Vcc, "Supply Voltage must be a positive value"};
        case FigureBox::Isup:
            return {&StageSpec::Isup, "Supply Current must be a positive value"};
    }
    // Reached only for a value outside the five named FigureBox cases; it returns NF with an empty
    // message.
    return {&StageSpec::NF, ""};
}

double StageSpec::*gainField(GainBox b) {
    switch (b) {
        case GainBox::Pgain:
            return &StageSpec::PowerGain;
        case GainBox::OIP3:
            return &StageSpec::OIP3;
        case GainBox::OP1dB:
            return &StageSpec::OP1dB;
    }
    return &StageSpec::PowerGain;
}

// Called only for OIP3 and OP1dB, because every caller handles Pgain before this point, so
// anything other than OIP3 means "P1dB".
const char* referralKind(GainBox b) {
    return b == GainBox::OIP3 ? "IP3" : "P1dB";
}

// The text shows the stored figure (as written by a file, the database or Escape), not a new entry.
bool showsStoredValue(const std::string& text, double stored) {
    try {
        double v = core::parseNumber(text);
        // Matches either the exact stored figure or its roundTo(stored, 1) form, so a box showing
        // the rounded display of a stored value still counts as unchanged.
        return v == stored || v == core::roundTo(stored, 1);
    } catch (const RuntimeError&) {
        return false;
    }
}

void selectFirst20(form::TextBox& box) {
    box.setSelStart(0);
    // Selects 20 characters from the start, which covers the whole of any shorter text so the user
    // can type over it.
    box.setSelLength(20);
}

// A text that does not convert is not taken: the stage goes on with its figure, and the box says so until
// its text converts or is rewritten. The empty boxes of a stage never read hold no entry.
void markNotTaken(form::TextBox& box, const StageSpec& spec) {
    // An empty box on a stage whose spec was never read gets no mark; any other unconvertible text
    // does.
    if (box.text().empty() && !spec.SpecRead) return;
    core::markEntryNotTaken(box, true);
}

}  // namespace

form::TextBox& StageEditor::figureBoxControl(FigureBox b, int i) {
    switch (b) {
        case FigureBox::Zin:
            return form_.Text_Zin(i);
        case FigureBox::Zout:
            return form_.Text_Zout(i);
        case FigureBox::NF:
            return form_.Text_NF(i);
        case FigureBox::Vcc:
            return form_.Text_Vcc(i);
        case FigureBox::Isup:
            return form_.Text_Isup(i);
    }
    return form_.Text_NF(i);
}

form::TextBox& StageEditor::gainBoxControl(GainBox b, int i) {
    switch (b) {
        case GainBox::Pgain:
            return form_.Text_Pgain(i);
        case GainBox::OIP3:
            return form_.Text_OIP3(i);
        case GainBox::OP1dB:
            return form_.Text_OP1dB(i);
    }
    return form_.Text_Pgain(i);
}

void StageEditor::selectTempPartEntry(int i) {
    // Every loaded part list holds "Temp Part" at position 1; a list not loaded yet is left alone.
    form::ComboBox& part = form_.Combo_part(i);
    if (part.listCount() > 1) part.setListIndex(1);
}

StageEditor::StageBefore StageEditor::stageBefore(int i) {
    form::MainForm& f = form_;
    StageBefore b;
    // The records are copied by value so restoreStage can write them back after the commit has
    // changed them.
    b.spec = chain_.StageSpecs[static_cast<std::size_t>(i)];
    b.device = chain_.StageDevices[static_cast<std::size_t>(i)];
    b.partIndex = f.Combo_part(i).listIndex();
    // The texts are kept in stageFigureBoxes order, and restoreStage depends on that order to put
    // each text back in its box.
    for (form::TextBox* box : stageFigureBoxes(i)) b.texts.push_back(box->text());
    b.pgainVisible = f.Text_Pgain(i).visible();
    b.gainComboVisible = f.Combo_gain(i).visible();
    b.gainComboEnabled = f.Combo_gain(i).enabled();
    return b;
}

std::vector<form::TextBox*> StageEditor::stageFigureBoxes(int i) {
    form::MainForm& f = form_;
    // Includes the output-only Text_Vgain, so a restore also puts back the voltage gain that was
    // on display.
    return {&f.Text_Zin(i),   &f.Text_Zout(i), &f.Text_Pgain(i), &f.Text_Vgain(i), &f.Text_OIP3(i),
            &f.Text_OP1dB(i), &f.Text_NF(i),   &f.Text_Vcc(i),   &f.Text_Isup(i)};
}

void StageEditor::restoreStage(int i, const StageBefore& b, const std::function<void()>& showStored) {
    form::MainForm& f = form_;
    chain_.StageSpecs[static_cast<std::size_t>(i)] = b.spec;
    chain_.StageDevices[static_cast<std::size_t>(i)] = b.device;
    // Each restore step runs on its own, so one that fails, such as setting the combo index, does
    // not stop the others.
    auto quietly = [](auto&& statement) {
        try {
            statement();
        } catch (const RuntimeError&) {
        }
    };
    quietly([&] {
        // The saved index is applied again only if it still falls inside the combo's current list.
        if (b.partIndex >= 0 && b.partIndex < f.Combo_part(i).listCount())
            f.Combo_part(i).setListIndex(b.partIndex);
    });
    const std::vector<form::TextBox*> boxes = stageFigureBoxes(i);
    for (std::size_t k = 0; k < boxes.size() && k < b.texts.size(); ++k)
        quietly([&] { boxes[k]->setText(b.texts[k]); });
    quietly([&] {
        f.Text_Pgain(i).setVisible(b.pgainVisible);
        f.Combo_gain(i).setVisible(b.gainComboVisible);
        f.Combo_gain(i).setEnabled(b.gainComboEnabled);
    });
    // The entry's own box shows what the record holds, as Escape would.
    quietly(showStored);
    // The intake recalculated with what it had read; the results go back to the stage as it was.
    quietly([&] { core_.recalculateChain(); });
}

template <class Store>
bool StageEditor::commitFigure(int i, Store store, bool endOnFailure,
                               const std::function<void()>& showStored) {
    core::checkStageIndex(chain_, i);
    StageSpec& spec = chain_.StageSpecs[static_cast<std::size_t>(i)];
    // The stage before the entry: an entry that the stage cannot take (a figure that overflows) is refused as
    // a whole and leaves the stage, its part and its validity as they were.
    const StageBefore before = stageBefore(i);
    bool refused = false;
    // run returns false to stop the && chain. With endOnFailure false, a failure is ignored and
    // the chain goes on; with it true, a type mismatch ends the chain silently, and any other
    // error shows the numeric-data message and marks the entry refused.
    auto run = [&](auto&& statement) {
        try {
            statement();
            return true;
        } catch (const RuntimeError& e) {
            if (!endOnFailure) return true;
            if (e.number() != form::errTypeMismatch) {
                showNumericDataMessage();
                refused = true;
            }
            return false;
        }
    };
    // The steps run in order and short-circuit: the part becomes Temp Part before the store, and
    // the re-read comes last so it reads the stored value.
    const bool done =
        run([&] { chain_.StageDevices[static_cast<std::size_t>(i)].PartNumber = "Temp Part"; }) &&
        run([&] { selectTempPartEntry(i); }) && run(store) && run([&] {
            bool groupRefused = false;
            // The spec from before the entry is passed in, and groupRefused reports whether the
            // re-read refused a figure group; SpecValid is updated only when it did not.
            const bool valid = core_.readStageSpecFromFields(i, &before.spec, &groupRefused);
            if (groupRefused)
                refused = true;
            else
                spec.SpecValid = valid;
        });
    if (refused) {
        restoreStage(i, before, showStored);
        return false;
    }
    // With endOnFailure false the commit counts as done even if a step failed, so the caller goes
    // on to finishCommit unless the re-read refused the entry.
    return done || !endOnFailure;
}

void StageEditor::finishCommit(int i, bool secondRecalcMessage) {
    // Only a valid spec triggers the recalculation, while the field colours are reset in either
    // case and a failure there is dropped.
    if (chain_.StageSpecs[static_cast<std::size_t>(i)].SpecValid) {
        try {
            core_.recalculateChain();
        } catch (const RuntimeError&) {
            if (secondRecalcMessage) showNumericDataMessage();
        }
    }
    try {
        core::resetStageFieldColors(form_, chain_, i, true);
    } catch (const RuntimeError&) {
    }
}

void StageEditor::refreshVoltageGainBox(int i) {
    const StageSpec& s = chain_.StageSpecs[static_cast<std::size_t>(i)];
    // The voltage-gain box is output-only, so it is rewritten here from the recalculated
    // VoltageGain after an entry that changes it.
    form_.Text_Vgain(i).setText(core::formatGeneral(core::roundTo(s.VoltageGain, 1)));
}

// ---- Zin, Zout, NF, Vcc, Isup ----

void StageEditor::figureGotFocus(FigureBox b, int i) {
    figureBoxControl(b, i).selectAll();
}

void StageEditor::figureKeyPress(FigureBox b, int i, int& keyAscii) {
    core::checkStageIndex(chain_, i);
    form::TextBox& box = figureBoxControl(b, i);
    const FigureMember m = member(b);
    StageSpec& spec = chain_.StageSpecs[static_cast<std::size_t>(i)];
    if (keyAscii == form::vbKeyEscape) {
        box.setText(core::formatGeneral(spec.*m.field));
        return;
    }
    if (keyAscii != form::vbKeyReturn) return;

    // leadingNumber catches a minus sign even when the rest of the text does not parse, and Enter
    // refuses every negative value, even one that equals the stored figure.
    if (core::leadingNumber(box.text()) < 0) {
        dialogs_.msgBox(m.signMessage, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical, "");
        selectFirst20(box);
        return;
    }
    double v = 0;
    try {
        v = core::parseNumber(box.text());
    } catch (const RuntimeError& e) {
        markNotTaken(box, spec);
        if (e.number() != form::errTypeMismatch) showNumericDataMessage();
        return;
    }
    // A value equal to the stored figure after roundTo(…, 1) does nothing once the spec has been
    // read; before that, even an unchanged value is committed.
    if (v == core::roundTo(spec.*m.field, 1) && spec.SpecRead) return;
    // Enter commits with endOnFailure false, so a failing step is skipped rather than ending the
    // commit, unlike in figureValidate.
    if (!commitFigure(
            i, [&] { spec.*m.field = v; }, false, [&] { box.setText(core::formatGeneral(spec.*m.field)); }))
        return;
    finishCommit(i, true);
    try {
        // Voltage gain comes from Zin, Zout and power gain, so the box is refreshed only after an
        // impedance entry and only when the other two figures are non-zero.
        if ((b == FigureBox::Zin && spec.PowerGain != 0 && spec.Zout != 0) ||
            (b == FigureBox::Zout && spec.Zin != 0 && spec.PowerGain != 0))
            refreshVoltageGainBox(i);
    } catch (const RuntimeError&) {
    }
}

void StageEditor::figureValidate(FigureBox b, int i, bool& cancel) {
    core::checkStageIndex(chain_, i);
    form::TextBox& box = figureBoxControl(b, i);
    const FigureMember m = member(b);
    StageSpec& spec = chain_.StageSpecs[static_cast<std::size_t>(i)];
    const std::string text = box.text();

    if (core::leadingNumber(text) < 0) {
        // A negative figure that the record already holds (from a file or the database) never keeps the
        // focus; a newly typed one is refused here, once, and the focus stays.
        if (showsStoredValue(text, spec.*m.field)) return;
        dialogs_.msgBox(m.signMessage, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical, "");
        selectFirst20(box);
        // Setting cancel keeps the focus in the box until the user corrects the value.
        cancel = true;
        return;
    }
    double v = 0;
    try {
        v = core::parseNumber(text);
    } catch (const RuntimeError& e) {
        markNotTaken(box, spec);
        if (e.number() != form::errTypeMismatch) showNumericDataMessage();
        return;
    }
    if (v == core::roundTo(spec.*m.field, 1) && spec.SpecRead) return;
    if (!commitFigure(
            i, [&] { spec.*m.field = v; }, true, [&] { box.setText(core::formatGeneral(spec.*m.field)); }))
        return;
    finishCommit(i, true);
    try {
        if ((b == FigureBox::Zin && spec.PowerGain != 0 && spec.Zout != 0) ||
            (b == FigureBox::Zout && spec.Zin != 0 && spec.PowerGain != 0))
            refreshVoltageGainBox(i);
    } catch (const RuntimeError&) {
    }
}

// ---- power gain, intercept, compression ----

void StageEditor::gainGotFocus(GainBox b, int i) {
    form::TextBox& box = gainBoxControl(b, i);
    if (b == GainBox::Pgain) {
        // The flag is one-shot: every focus on a power-gain box clears it, whether or not it was
        // set.
        if (PgainCaretAtEnd) {
            box.setSelStart(static_cast<int>(box.text().size()));
            box.setSelLength(0);
        } else {
            box.selectAll();
        }
        PgainCaretAtEnd = false;
        return;
    }
    box.selectAll();
}

namespace {
// Whether v is a new entry for the box; nullopt when the box does nothing in this mode.
std::optional<bool> isNewEntry(const core::ChainState& chain, GainBox b, int i, double v) {
    const StageSpec& s = chain.StageSpecs[static_cast<std::size_t>(i)];
    // Power gain is compared with its stored figure in every mode, and on a spec that has not been
    // read any value counts as new.
    if (b == GainBox::Pgain) return v != core::roundTo(s.PowerGain, 1) || !s.SpecRead;
    const double stored = b == GainBox::OIP3 ? s.OIP3 : s.OP1dB;
    if (chain.TxRxMode == "Tx") return v != core::roundTo(stored, 1) || !s.SpecRead;
    // In receive mode the box shows an input-referred figure, so the entry is compared exactly
    // with that computed value and not with the stored output-referred one.
    if (chain.TxRxMode == "Rx") return core::calcStageInputReferred(chain, i, referralKind(b)) != v;
    // A mode other than "Tx" or "Rx" gives nullopt, and both handlers then ignore the entry.
    return std::nullopt;
}
}  // namespace

void StageEditor::gainKeyPress(GainBox b, int i, int& keyAscii) {
    core::checkStageIndex(chain_, i);
    form::TextBox& box = gainBoxControl(b, i);
    StageSpec& spec = chain_.StageSpecs[static_cast<std::size_t>(i)];
    if (keyAscii == form::vbKeyEscape) {
        showStoredGain(b, i);
        return;
    }
    if (keyAscii != form::vbKeyReturn) return;

    double v = 0;
    std::optional<bool> isNew;
    try {
        v = core::parseNumber(box.text());
        isNew = isNewEntry(chain_, b, i, v);
    } catch (const RuntimeError&) {
        // Unlike the figure boxes, Enter on a gain box shows no numeric-data message for text that
        // does not parse.
        markNotTaken(box, spec);
        return;
    }
    if (!isNew || !*isNew) return;
    if (!commitFigure(
            i, [&] { storeGainEntry(b, i, v); }, false, [&] { showStoredGain(b, i); }))
        return;
    // After Enter, a failed second recalculation is reported only for the intercept and
    // compression boxes, not for power gain.
    finishCommit(i, b != GainBox::Pgain);
    if (b == GainBox::Pgain) {
        try {
            if (spec.Zin != 0 && spec.Zout != 0) refreshVoltageGainBox(i);
        } catch (const RuntimeError&) {
        }
    }
}

void StageEditor::gainValidate(GainBox b, int i, bool&) {
    core::checkStageIndex(chain_, i);
    form::TextBox& box = gainBoxControl(b, i);
    StageSpec& spec = chain_.StageSpecs[static_cast<std::size_t>(i)];
    double v = 0;
    std::optional<bool> isNew;
    try {
        v = core::parseNumber(box.text());
        isNew = isNewEntry(chain_, b, i, v);
    } catch (const RuntimeError& e) {
        markNotTaken(box, spec);
        // On leaving, only the power-gain box reports a parse failure other than a type mismatch.
        if (b == GainBox::Pgain && e.number() != form::errTypeMismatch) showNumericDataMessage();
        return;
    }
    if (!isNew || !*isNew) return;
    if (!commitFigure(
            i, [&] { storeGainEntry(b, i, v); }, true, [&] { showStoredGain(b, i); }))
        return;
    finishCommit(i, true);
    if (b == GainBox::Pgain) {
        try {
            if (spec.Zin != 0 && spec.Zout != 0) refreshVoltageGainBox(i);
        } catch (const RuntimeError&) {
        }
    }
}

void StageEditor::showStoredGain(GainBox b, int i) {
    form::TextBox& box = gainBoxControl(b, i);
    const StageSpec& spec = chain_.StageSpecs[static_cast<std::size_t>(i)];
    if (b == GainBox::Pgain || chain_.TxRxMode == "Tx")
        box.setText(core::formatGeneral(spec.*gainField(b)));
    else if (chain_.TxRxMode == "Rx")
        box.setText(core::formatGeneral(core::calcStageInputReferred(chain_, i, referralKind(b))));
}

void StageEditor::storeGainEntry(GainBox b, int i, double v) {
    StageSpec& spec = chain_.StageSpecs[static_cast<std::size_t>(i)];
    // The entry is written into the record before the conversion, which receives the chain state
    // holding it; the converted figure then replaces it.
    spec.*gainField(b) = v;
    // A receive-mode entry is input-referred: the record keeps the output-referred figure.
    if (b != GainBox::Pgain && chain_.TxRxMode == "Rx") {
        double out = core::calcStageOutputReferred(chain_, i, referralKind(b));
        // A non-finite conversion is raised as an overflow, which refuses the entry on leaving and
        // is skipped as a failed step on Enter.
        if (!std::isfinite(out)) throw RuntimeError(form::errOverflow);
        spec.*gainField(b) = out;
    }
}

// ---- output-only boxes ----

void StageEditor::outputGotFocus(OutputBox b, int i) {
    form::MainForm& f = form_;
    auto focusEntry = [&](form::Control& c) {
        try {
            c.setFocus();
            return true;
        } catch (const RuntimeError&) {
            return false;
        }
    };
    // The focus goes where the user can act, then the message says why.
    if (b == OutputBox::Pout) {
        // For Pout, the focus tries Text_Pin, then the stage's power-gain box, then its gain
        // combo, and stops at the first that accepts it; the other output boxes skip Text_Pin.
        if (!focusEntry(f.Text_Pin) && !focusEntry(f.Text_Pgain(i))) focusEntry(f.Combo_gain(i));
    } else if (!focusEntry(f.Text_Pgain(i))) {
        focusEntry(f.Combo_gain(i));
    }
    const char* text = "";
    const char* title = "";
    switch (b) {
        case OutputBox::Vgain:
            text =
                "Output Only Field. Please enter Power Gain. Voltage Gain will be calculated from "
                "the specified impedances.";
            title = "Voltage Gain (dB)";
            break;
        case OutputBox::Pout:
            text = "To adjust RF Power, use the Input Power Box.";
            title = "Pout (dBm)";
            break;
        case OutputBox::RmsBackoff:
            text = "Output Only Field";
            title = "RMS Backoff (dB)";
            break;
        case OutputBox::PeakBackoff:
            text = "Output Only Field";
            title = "Peak Backoff (dB)";
            break;
    }
    // The message comes after the focus has moved, so once it closes the caret is already in an
    // entry box.
    dialogs_.msgBox(text, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::None, title);
}

}  // namespace vantrel::stageeditor
