#pragma once
// Display helpers of a stage column that the core, the device library and the stage editor share:
// warning highlight, stage box colours and mark, writing a record into its boxes, list look-ups and the
// device symbol. None of them recalculates or catches errors.
#include <cstdint>
#include <string>

#include "core/chainstate.h"
#include "form/mainform.h"

namespace vantrel::core {

// warn: background red (&HFF) and yellow text (&HFFFF); otherwise the window colour and black text.
void highlightEntry(form::TextBox& box, bool warn);

// An entry not taken: a box whose text the program does not use (not a number, so the stage or chain goes
// on with what it had) shows the warning highlight of highlightEntry; unmarked it has the window colour and
// the window text colour again.
void markEntryNotTaken(form::TextBox& box, bool mark);
bool isMarkedNotTaken(const form::TextBox& box);
// A Change of a box that may be marked: the mark goes when the text converts, or when code rewrote the box.
void entryChanged(form::TextBox& box);

// Editable figure boxes of the stage to the window colour (a box marked as an entry not taken keeps its
// mark), Text_Vgain and Text_Pout_Stage light grey, then
// StageDevices(stage).TempPart = tempPart. Backoff boxes, Text_freq and text colours are left alone.
void resetStageFieldColors(form::MainForm& form, ChainState& chain, int stage, bool tempPart);

// Writes StageSpecs(stage) into the stage's figure boxes, each rounded to 1 decimal in the general format;
// in any mode other than "Tx" the IP3/P1dB boxes show the input-referred values. Changes no record.
// Zin and Zout come first, then the two gains in the given order (the intake writes power gain first, the
// parts look-up voltage gain first), then IP3, P1dB, NF, Vcc and Isup. Used by every writer of these boxes
// that writes them all at once without failure traps.
enum class GainBoxOrder { PowerFirst, VoltageFirst };
void displayStageSpec(form::MainForm& form, const ChainState& chain, int stage,
                      GainBoxOrder order = GainBoxOrder::PowerFirst);

// Index of the first of the list's Count items equal to text (exact, case-sensitive), or -1.
int findInStageList(const std::string& text, const StageList& list);

// Index of the first item 1..Count-1 whose strict number value (user's locale) equals value, else 0
// (item 0, the blank placeholder, is never compared). An item that is not a number: RuntimeError 13.
int findValueInStageList(double value, const StageList& list);

// Copies the symbol of the device type's template picture of the main window into picture. "Device" and
// "Temp Part" give the blank symbol; a type without a symbol (or whose template is missing) leaves it as it
// was.
void setStagePicture(form::MainForm& form, const std::string& deviceType, form::PictureBox& picture);

// The name of the template picture box of a device type, or "" when the type has no symbol.
std::string stagePictureTemplate(const std::string& deviceType);

}  // namespace vantrel::core
