#pragma once
// The main window's named controls. Handlers live in the subsystems; this only creates the controls with
// their designed properties and containment.
#include <memory>
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/form.h"

namespace vantrel::form {

inline constexpr int MainFormStageColumns = 20;  // control arrays of the stage panel

class MainForm : public Form {
public:
    MainForm();

    // Tabs and their frames.
    TabStrip SSTabMain;
    Frame frameStages;
    Frame frameChart;
    Frame frameSelectionTables;

    // Stage panel: one column of 18 controls per stage.
    Frame Frame_stage_fields;
    ControlArray<Label> Label_stage;
    ControlArray<PictureBox> StagePic;
    ControlArray<ComboBox> Combo_devType;
    ControlArray<ComboBox> Combo_part;
    ControlArray<TextBox> Text_freq;
    ControlArray<TextBox> Text_Zin;
    ControlArray<TextBox> Text_Zout;
    ControlArray<TextBox> Text_Pgain;
    ControlArray<ComboBox> Combo_gain;
    ControlArray<TextBox> Text_Vgain;
    ControlArray<TextBox> Text_OIP3;
    ControlArray<TextBox> Text_OP1dB;
    ControlArray<TextBox> Text_Pout_Stage;
    ControlArray<TextBox> Text_RMS_Backoff;
    ControlArray<TextBox> Text_Peak_Backoff_Stage;
    ControlArray<TextBox> Text_NF;
    ControlArray<TextBox> Text_Vcc;
    ControlArray<TextBox> Text_Isup;
    // Row captions 0..12 left of the columns; 13 is the "Selection Table:" caption.
    ControlArray<Label> lblStageColName;
    ScrollBar HScroll_stages;
    CommandButton Cmd_rePos;

    // Hidden template pictures from which the stage symbols are copied.
    PictureBox PicBlank, PicAmp, PicAtten, PicBPF, PicHPF, PicLPF, PicSAW, PicMatch, PicBalun1to1, PicBalun1to2,
        PicBalun1to4, PicBalun1to9, PicBalun2to1, PicBalun4to1, PicBalun9to1, PicSwitch1to2, PicDGA, PicVGA,
        PicMixer, PicMod, PicDmod, PicDAC, PicDuDAC, PicADC, PicDuADC, PicIFRcvr, PicDUALIFRcvr, PicQUADIFRcvr,
        PicRload, DMODPLL, IQMODPLL, MixerPLL;

    Label Label_mode;
    CommandButton ModeControl;
    PictureBox Image_TSL_icon;

    // Chain input panel.
    Frame Frame_input;
    Label Label_c_num_Stage, Label_c_Pin, Label_c_Analysis_Bandwidth, Label_c_Peak_to_Average_Ratio,
        Label_c_RMS_Backoff_Warning, Label_c_Peak_Backoff_Warning, Label_C_min_SN_for_Demodulation;
    TextBox Text_num_stage, Text_Pin, Text_Analysis_Bandwidth, Text_Peak_to_Average_Ratio,
        Text_RMS_Backoff_Warning, Text_Peak_Backoff_Warning, Text_Min_SN_For_Demodulation;
    ControlArray<Label> lblInputUnit;

    // Cascade results: caption, value and unit label per row.
    Frame Frame_cascade;
    Label Label_C_Pout, Label_casc_Pout, Label_unit_Pout;
    Label Label_C_Vorms, Label_casc_Vorms, Label_unit_Vorms;
    Label Label_C_Vopp, Label_Casc_Vopp, Label_unit_Vopp;
    Label Label_C_P1Out, Label_casc_P1Out, Label_unit_P1Out;
    Label Label_C_P1In, Label_casc_P1In, Label_unit_P1In;
    Label Label_C_gain, Label_casc_gain, Label_unit_gain;
    Label Label_C_Voltage_Gain, Label_Casc_Voltage_Gain, Label_Unit_Voltage_Gain;
    Label Label_C_NF, Label_casc_NF, Label_unit_nf;
    Label Label_c_nd, Label_casc_nd, Label_unit_nd;
    Label Label_C_nd_nv_per_rt_hz, Label_Casc_nd_nv_per_rt_hz, Label_unit_nd_nv_per_rt_hz;
    Label Label_c_Noise_Floor_dBm, Label_casc_Noise_Floor_dBm, Label_unit_Noise_Floor_dBm;
    Label Label_C_SNR, Label_casc_SNR, Label_unit_snr;
    Label Label_C_Rx_Sensitivity, Label_Casc_Rx_Sensitivity, Label_unit_Rx_Sensitivity;
    Label Label_C_IP3Out, Label_casc_IP3Out, Label_unit_IP3Out;
    Label Label_C_IP3In, Label_casc_IP3In, Label_unit_IP3In;
    Label Label_C_IMD, Label_Casc_IMD, Label_unit_IMD;
    Label Label_C_SFDR, Label_Casc_SFDR, Label_unit_sfdr;
    Label Label_C_ACLR, Label_Casc_ACLR, Label_unit_aclr;
    Label Label_C_Pconsm, Label_casc_Pconsm, Label_unit_pconsm;

    // Chart tab.
    Chart MSChart1;
    CommandButton btnWriteChartDataToExcel;
    CommandButton btnWriteChartDataToDB;
    ComboBox cboChartType;
    TextBox txtChartLabelFontSize;

    // Selection-tables tab.
    Grid gridSelectionTable;
    ComboBox cboSelectionTable;

    // Menu bar, left to right: File, Stage, Reference Data, Tools, Mode, Help. An item's parent menu is set;
    // a caption "-" is a separator line; shortcut texts such as "Ctrl+N".
    MenuItem file{this, "file"};
    MenuItem file_Print{this, "file_Print"}, file_new_chain{this, "file_new_chain"},
        file_open_stages{this, "file_open_stages"}, file_sep1{this, "file_sep1"},
        file_save_stages{this, "file_save_stages"}, file_save_stages_as{this, "file_save_stages_as"},
        file_sep2{this, "file_sep2"}, file_save_temp_as{this, "file_save_temp_as"}, file_sep3{this, "file_sep3"},
        file_exit{this, "file_exit"};
    MenuItem Stage{this, "Stage"};
    MenuItem Stage_Increment{this, "Stage_Increment"}, Decrement_Stage{this, "Decrement_Stage"},
        stage_insert{this, "stage_insert"}, stage_copy{this, "stage_copy"}, div7{this, "div7"},
        stage_remove{this, "stage_remove"}, div10{this, "div10"}, stage_clear{this, "stage_clear"},
        stage_clear_all{this, "stage_clear_all"}, div9{this, "div9"},
        stage_undo_clear_all{this, "stage_undo_clear_all"};
    // Its 17 picture items are in pictureMenuItems.
    MenuItem ref_data{this, "ref_data"};
    MenuItem mnuTools{this, "mnuTools"};
    MenuItem mnuToolsCalculator{this, "mnuToolsCalculator"};
    MenuItem mode{this, "mode"};
    MenuItem mode_tx{this, "mode_tx"}, mode_rx{this, "mode_rx"}, mode_togg{this, "mode_togg"};
    // help_about, then 25 picture items (in pictureMenuItems).
    MenuItem Help{this, "Help"};
    MenuItem help_about{this, "help_about"};
    // The Reference Data menu's 17 and the Help menu's 25 picture items, in menu order; each is also found
    // by its name (find).
    std::vector<std::unique_ptr<MenuItem>> pictureMenuItems;

    // The template picture box that shows the symbol of a picture name, or nullptr.
    PictureBox* templatePicture(const std::string& name);
    // The menu item of that name, or nullptr.
    MenuItem* menuItem(const std::string& name);

private:
    void setUpMenus();
};

}  // namespace vantrel::form
