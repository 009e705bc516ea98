#include "stageeditor/stageoperations.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>

#include "core/numbers.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "form/colors.h"
#include "form/runtimeerror.h"

namespace vantrel::stageeditor {

namespace {

// A failing step is skipped and the operation goes on: a database or control failure must not leave a
// stage half cleared (records kept behind emptied boxes) or the stage combos silenced for good.
void step(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

std::string shown(double v) {
    return core::formatGeneral(core::roundTo(v, 1));
}

bool isGainControlled(const std::string& type) {
    return type == "VGA/VVA" || type == "DGA/DSA";
}

}  // namespace

StageOperations::StageOperations(form::MainForm& form, core::ChainState& chain, core::SignalChain& core,
                                 StageEditor& editor, core::ChainFile& chainFile,
                                 devicelib::DeviceLists& deviceLists, devicelib::SpecLookup& specLookup,
                                 devicelib::StageComboFlags& flags)
    : form_(form),
      chain_(chain),
      core_(core),
      editor_(editor),
      chainFile_(chainFile),
      deviceLists_(deviceLists),
      specLookup_(specLookup),
      flags_(flags) {}

bool StageOperations::validStage(int stage) const {
    return stage >= 0 && stage < chain_.MaxStages && stage < static_cast<int>(chain_.StageSpecs.size()) &&
           stage < static_cast<int>(chain_.StageDevices.size()) && stage < form_.Label_stage.count();
}

void StageOperations::clearStage(int stage, bool keepDevice) {
    if (!validStage(stage)) return;
    form::MainForm& f = form_;
    const std::size_t si = static_cast<std::size_t>(stage);
    devicelib::ComboEventsSilenced silenced(flags_);
    if (!keepDevice) {
        step([&] {
            if (f.Combo_devType(stage).listCount() > 0) f.Combo_devType(stage).setListIndex(0);
        });
        step([&] { deviceLists_.loadStagePartList(devicelib::NoDeviceType, stage); });
        // A box the user emptied, marked as not taken, is empty already: clearing does not change its text,
        // and so does not take the mark away by itself.
        step([&] {
            f.Text_freq(stage).setText("");
            core::markEntryNotTaken(f.Text_freq(stage), false);
        });
    }
    step([&] {
        for (form::TextBox* box :
             {&f.Text_Zin(stage), &f.Text_Zout(stage), &f.Text_Pgain(stage), &f.Text_Vgain(stage),
              &f.Text_OIP3(stage), &f.Text_OP1dB(stage), &f.Text_Pout_Stage(stage)})
            box->setText("");
        f.Text_RMS_Backoff(stage).setText("");
        f.Text_RMS_Backoff(stage).setBackColor(form::colorLightGrey);
        f.Text_Peak_Backoff_Stage(stage).setText("");
        f.Text_Peak_Backoff_Stage(stage).setBackColor(form::colorLightGrey);
        for (form::TextBox* box : {&f.Text_NF(stage), &f.Text_Isup(stage), &f.Text_Vcc(stage)})
            box->setText("");
        // The same for an emptied figure box.
        for (form::TextBox* box : {&f.Text_Zin(stage), &f.Text_Zout(stage), &f.Text_Pgain(stage),
                                   &f.Text_OIP3(stage), &f.Text_OP1dB(stage), &f.Text_NF(stage),
                                   &f.Text_Isup(stage), &f.Text_Vcc(stage)})
            core::markEntryNotTaken(*box, false);
    });
    step([&] { f.Text_Pgain(stage).setVisible(stage < chain_.NumStages); });
    step([&] {
        f.Combo_gain(stage).setVisible(false);
        f.Combo_gain(stage).clear();
    });
    core::StageDevice& d = chain_.StageDevices[si];
    d.TempPart = false;
    d.Reserved = 0;
    d.Frequency = 0;
    d.SelectedGain = 0;
    d.GainChosen = false;
    if (!keepDevice) {
        d.PartNumber = devicelib::NoPartNumber;
        d.DeviceType = devicelib::NoDeviceType;
    }
    core::initStageSpec(chain_, stage);
    // The next lookup of the cleared stage is a new one, out-of-range message and all.
    chain_.LastRangeLookup[si].reset();
    step([&] { core::resetStageFieldColors(f, chain_, stage, false); });
    if (!keepDevice) {
        step([&] { core::setStagePicture(f, devicelib::NoDeviceType, f.StagePic(stage)); });
        step([&] { core_.recalculateChain(); });
    }
    step([&] { editor_.toggleStageEnabled(stage, true); });
}

void StageOperations::copyStageGainList(int fromStage, int toStage) {
    if (!validStage(fromStage) || !validStage(toStage)) return;
    step([&] {
        form::ComboBox& combo = form_.Combo_gain(toStage);
        combo.clear();
        const core::StageList list = chain_.StageGainLists[static_cast<std::size_t>(fromStage)];
        chain_.StageGainLists[static_cast<std::size_t>(toStage)] = list;
        const int n = std::min<int>(list.Count, static_cast<int>(list.Items.size()));
        combo.setItems(form::ComboBox::ItemList(list.Items.begin(), list.Items.begin() + std::max(n, 0)));
    });
}

void StageOperations::copyStage(int fromStage, int toStage) {
    if (!validStage(fromStage) || !validStage(toStage)) return;
    form::MainForm& f = form_;
    // Copies: the source's records may be the target's own.
    const core::StageSpec s = chain_.StageSpecs[static_cast<std::size_t>(fromStage)];
    const core::StageDevice d = chain_.StageDevices[static_cast<std::size_t>(fromStage)];
    const int t = toStage;

    step([&] { f.Text_freq(t).setText(core::formatGeneral(d.Frequency)); });
    step([&] {
        f.Text_Zin(t).setText(shown(s.Zin));
        f.Text_Zout(t).setText(shown(s.Zout));
        f.Text_Pgain(t).setText(shown(s.PowerGain));
        f.Text_Vgain(t).setText(shown(s.VoltageGain));
    });
    step([&] {
        if (chain_.TxRxMode == "Tx") {
            f.Text_OIP3(t).setText(shown(s.OIP3));
            f.Text_OP1dB(t).setText(shown(s.OP1dB));
        } else if (chain_.TxRxMode == "Rx") {
            f.Text_OIP3(t).setText(
                core::formatGeneral(core::calcStageInputReferred(chain_, fromStage, "IP3")));
            f.Text_OP1dB(t).setText(
                core::formatGeneral(core::calcStageInputReferred(chain_, fromStage, "P1dB")));
        }
    });
    step([&] {
        f.Text_NF(t).setText(shown(s.NF));
        f.Text_Isup(t).setText(shown(s.Isup));
        f.Text_Vcc(t).setText(shown(s.Vcc));
    });
    if (isGainControlled(d.DeviceType) && d.PartNumber != devicelib::TempPartName) {
        // A column beyond the chain stays hidden; the layout shows its gain entry when the chain grows.
        step([&] {
            f.Text_Pgain(t).setVisible(false);
            f.Combo_gain(t).setVisible(t < chain_.NumStages);
        });
        copyStageGainList(fromStage, t);
        if (d.Frequency != 0) {
            step([&] {
                specLookup_.loadStageGainList(t, d.PartNumber, d.Frequency);
                f.Combo_gain(t).setListIndex(core::findValueInStageList(
                    d.SelectedGain, chain_.StageGainLists[static_cast<std::size_t>(t)]));
            });
        }
    } else {
        step([&] {
            f.Combo_gain(t).setVisible(false);
            f.Text_Pgain(t).setVisible(t < chain_.NumStages);
        });
    }
    core::StageDevice& target = chain_.StageDevices[static_cast<std::size_t>(t)];
    target.TempPart = d.TempPart;
    target.Reserved = d.Reserved;
    target.Frequency = d.Frequency;
    target.SelectedGain = d.SelectedGain;
    target.GainChosen = d.GainChosen;
    target.PartNumber = d.PartNumber;
    target.DeviceType = d.DeviceType;
    if (d.DeviceType == devicelib::TempPartName || d.PartNumber == devicelib::TempPartName)
        step([&] { core::resetStageFieldColors(f, chain_, t, true); });
    chain_.StageSpecs[static_cast<std::size_t>(t)] = s;
    {
        devicelib::ComboEventsSilenced silenced(flags_);
        step([&] {
            f.Combo_devType(t).setListIndex(core::findInStageList(
                d.DeviceType, chain_.StageDeviceTypeLists[static_cast<std::size_t>(fromStage)]));
        });
        step([&] { deviceLists_.loadStagePartList(d.DeviceType, t); });
        step([&] {
            f.Combo_part(t).setListIndex(
                core::findInStageList(d.PartNumber, chain_.StagePartLists[static_cast<std::size_t>(t)]));
        });
        chain_.StageDevices[static_cast<std::size_t>(t)].PartNumber = d.PartNumber;
    }
    step([&] { core::setStagePicture(f, d.DeviceType, f.StagePic(t)); });
    step([&] { core_.recalculateChain(); });
}

void StageOperations::insertStage(int position) {
    if (!validStage(position)) return;
    // With every place taken, the shift would overwrite the last stage: it is not dropped silently.
    const int lastIndex = chain_.MaxStages - 1;
    if (chain_.NumStages >= chain_.MaxStages && validStage(lastIndex) &&
        core::isStageInUse(chain_, lastIndex))
        return;
    // Any last stage in use makes room: one only looked up or read is in the cascade as much as a valid one,
    // and the shift would otherwise push it into the hidden place beyond the chain.
    const int last = chain_.NumStages - 1;
    if (last >= 0 && validStage(last) && core::isStageInUse(chain_, last) &&
        chain_.NumStages < chain_.MaxStages) {
        step([&] {
            form_.Text_num_stage.setText(core::formatGeneral(chain_.NumStages + 1));
            editor_.applyNumberOfStages();
        });
    }
    const int top = std::min<int>(chain_.NumStages, chain_.MaxStages - 1);
    for (int j = top; j >= position + 1; --j) {
        if (validStage(j - 1) && core::isStageInUse(chain_, j - 1)) {
            copyStage(j - 1, j);
            clearStage(j - 1, false);
        } else {
            clearStage(j, false);
        }
    }
}

void StageOperations::removeStage(int position) {
    if (!validStage(position)) return;
    clearStage(position, false);
    const int top = std::min<int>(chain_.NumStages, chain_.MaxStages - 1);
    for (int k = position; k <= top; ++k) {
        if (k + 1 < chain_.MaxStages && validStage(k + 1) && core::isStageInUse(chain_, k + 1)) {
            copyStage(k + 1, k);
            clearStage(k + 1, false);
        } else {
            clearStage(k, false);
        }
    }
}

bool StageOperations::clearAllStages(BackupFailure failure) {
    const std::string& backup = chain_.BackupChainFile;
    if (!chainFile_.isBeingRead(backup)) {
        bool saved = false;
        step([&] { saved = chainFile_.writeScratchFile(backup); });
        // Undo would otherwise bring back an older backup in place of the chain cleared.
        if (!saved && failure == BackupFailure::Refuse) {
            step([&] { chainFile_.reportWriteFailure("The stages were not cleared."); });
            return false;
        }
        if (saved)
            backupMissing_.clear();
        else
            dropBackup();
    } else if (!restoringBackup_) {
        // File > Open of the backup itself: it holds an older chain, not the one cleared now.
        backupMissing_ = "The file " + backup + " was itself the file being opened.";
    }
    for (int i = 0; i < chain_.MaxStages; ++i) clearStage(i, false);
    chain_.UndoChainFileName = chain_.ChainFileName;
    chain_.UndoChainFilePath = chain_.ChainFilePath;
    chain_.ChainFileName.clear();
    chain_.ChainFilePath.clear();
    step([&] { form_.setCaption(core::WindowTitle); });
    form::MainForm& f = form_;
    step([&] {
        for (form::Label* l : {&f.Label_casc_SNR, &f.Label_Casc_SFDR, &f.Label_casc_Vorms, &f.Label_Casc_Vopp,
                               &f.Label_Casc_nd_nv_per_rt_hz, &f.Label_Casc_Voltage_Gain})
            l->setCaption("");
    });
    return true;
}

void StageOperations::dropBackup() {
    backupMissing_ = chainFile_.lastWriteFailure();
    if (backupMissing_.empty()) backupMissing_ = "The file " + chain_.BackupChainFile + " was not written.";
    if (backupMissing_.back() != '.') backupMissing_ += '.';
    // The mark alone would do while this run lasts; the file goes too, where the folder lets it, so that
    // nothing is left that looks like a backup of the chain just cleared.
    std::error_code ec;
    if (!chain_.BackupChainFile.empty()) std::filesystem::remove(chain_.BackupChainFile, ec);
}

void StageOperations::undoClearAllStages() {
    if (!backupMissing_.empty()) {
        step([&] {
            core_.dialogs().msgBox(
                "Error: The chain last cleared could not be kept for Undo: " + backupMissing_ +
                    " Nothing was restored.",
                form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical, core::WindowTitle);
        });
        return;
    }
    const std::string name = chain_.UndoChainFileName;
    const std::string path = chain_.UndoChainFilePath;
    // After a read that failed the chain shown is not the backup's: naming the undo's file over it would let
    // Save write this chain into that file.
    core::ChainReadResult read = core::ChainReadResult::Failed;
    {
        struct Restoring {
            bool& flag;
            ~Restoring() { flag = false; }
        } restoring{restoringBackup_};
        restoringBackup_ = true;
        read = chainFile_.readSignalChainFile(chain_.BackupChainFile);
    }
    if (read != core::ChainReadResult::Read) return;
    chain_.ChainFileName = name;
    chain_.ChainFilePath = path;
    form_.setCaption(std::string(core::WindowTitle) + " - " + chain_.ChainFileName);
}

}  // namespace vantrel::stageeditor
