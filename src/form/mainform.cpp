/*
 * The MainForm constructor builds the main window: a tab control holding three frames, the
 * per-stage columns, the hidden template pictures, the input and analysis panels, and the chart
 * and selection-table controls. It then assigns the tab order and builds the menus. Each member is
 * created with its own name, and the constructor places it with setContainer and move, all in
 * twips. menuItem and templatePicture look a control up by name through Form::find and return it
 * only when it has the expected kind.
 */
#include "form/mainform.h"

namespace vantrel::form {

namespace {
// The number of stage columns: every per-stage control array has this many elements, and the
// layout and tab-order loops run over all of them.
constexpr int N = MainFormStageColumns;

// Shared setup for the caption, value and unit labels of the input and analysis panels.
void placeLabel(Label& l, Control& container, const std::string& caption, Twips left, Twips top, Twips width,
                Twips height, Alignment a, BorderStyle b, Color back) {
    l.setContainer(&container);
    l.setCaption(caption);
    l.move(left, top, width, height);
    l.setAlignment(a);
    l.setBorderStyle(b);
    l.setBackColor(back);
}
}  // namespace

// Each control is created with its own name as the program refers to it.
#define NAMED(n) n(this, #n)
// ARRAY builds a control array of count elements, indexed from 0, that all share one name.
#define ARRAY(n, count) n(this, #n, count)

// SSTabMain receives its three tab captions; Image_TSL_icon and the two drop-down-list combos use
// the explicit form to pass index -1 together with a kind or a combo style.
MainForm::MainForm()
    : Form("frmMain"),
      SSTabMain(this, "SSTabMain", {"Table", "Chart", "Device Selection"}),
      NAMED(frameStages),
      NAMED(frameChart),
      NAMED(frameSelectionTables),
      NAMED(Frame_stage_fields),
      ARRAY(Label_stage, N),
      ARRAY(StagePic, N),
      ARRAY(Combo_devType, N),
      ARRAY(Combo_part, N),
      ARRAY(Text_freq, N),
      ARRAY(Text_Zin, N),
      ARRAY(Text_Zout, N),
      ARRAY(Text_Pgain, N),
      ARRAY(Combo_gain, N),
      ARRAY(Text_Vgain, N),
      ARRAY(Text_OIP3, N),
      ARRAY(Text_OP1dB, N),
      ARRAY(Text_Pout_Stage, N),
      ARRAY(Text_RMS_Backoff, N),
      ARRAY(Text_Peak_Backoff_Stage, N),
      ARRAY(Text_NF, N),
      ARRAY(Text_Vcc, N),
      ARRAY(Text_Isup, N),
      ARRAY(lblStageColName, 14),
      NAMED(HScroll_stages),
      NAMED(Cmd_rePos),
      NAMED(PicBlank), NAMED(PicAmp), NAMED(PicAtten), NAMED(PicBPF), NAMED(PicHPF), NAMED(PicLPF),
      NAMED(PicSAW), NAMED(PicMatch), NAMED(PicBalun1to1), NAMED(PicBalun1to2), NAMED(PicBalun1to4),
      NAMED(PicBalun1to9), NAMED(PicBalun2to1), NAMED(PicBalun4to1), NAMED(PicBalun9to1), NAMED(PicSwitch1to2),
      NAMED(PicDGA), NAMED(PicVGA), NAMED(PicMixer), NAMED(PicMod), NAMED(PicDmod), NAMED(PicDAC),
      NAMED(PicDuDAC), NAMED(PicADC), NAMED(PicDuADC), NAMED(PicIFRcvr), NAMED(PicDUALIFRcvr),
      NAMED(PicQUADIFRcvr), NAMED(PicRload), NAMED(DMODPLL), NAMED(IQMODPLL), NAMED(MixerPLL),
      NAMED(Label_mode),
      NAMED(ModeControl),
      Image_TSL_icon(this, "Image_TSL_icon", -1, ControlKind::Image),
      NAMED(Frame_input),
      NAMED(Label_c_num_Stage), NAMED(Label_c_Pin), NAMED(Label_c_Analysis_Bandwidth),
      NAMED(Label_c_Peak_to_Average_Ratio), NAMED(Label_c_RMS_Backoff_Warning), NAMED(Label_c_Peak_Backoff_Warning),
      NAMED(Label_C_min_SN_for_Demodulation),
      NAMED(Text_num_stage), NAMED(Text_Pin), NAMED(Text_Analysis_Bandwidth), NAMED(Text_Peak_to_Average_Ratio),
      NAMED(Text_RMS_Backoff_Warning), NAMED(Text_Peak_Backoff_Warning), NAMED(Text_Min_SN_For_Demodulation),
      ARRAY(lblInputUnit, 6),
      NAMED(Frame_cascade),
      NAMED(Label_C_Pout), NAMED(Label_casc_Pout), NAMED(Label_unit_Pout),
      NAMED(Label_C_Vorms), NAMED(Label_casc_Vorms), NAMED(Label_unit_Vorms),
      NAMED(Label_C_Vopp), NAMED(Label_Casc_Vopp), NAMED(Label_unit_Vopp),
      NAMED(Label_C_P1Out), NAMED(Label_casc_P1Out), NAMED(Label_unit_P1Out),
      NAMED(Label_C_P1In), NAMED(Label_casc_P1In), NAMED(Label_unit_P1In),
      NAMED(Label_C_gain), NAMED(Label_casc_gain), NAMED(Label_unit_gain),
      NAMED(Label_C_Voltage_Gain), NAMED(Label_Casc_Voltage_Gain), NAMED(Label_Unit_Voltage_Gain),
      NAMED(Label_C_NF), NAMED(Label_casc_NF), NAMED(Label_unit_nf),
      NAMED(Label_c_nd), NAMED(Label_casc_nd), NAMED(Label_unit_nd),
      NAMED(Label_C_nd_nv_per_rt_hz), NAMED(Label_Casc_nd_nv_per_rt_hz), NAMED(Label_unit_nd_nv_per_rt_hz),
      NAMED(Label_c_Noise_Floor_dBm), NAMED(Label_casc_Noise_Floor_dBm), NAMED(Label_unit_Noise_Floor_dBm),
      NAMED(Label_C_SNR), NAMED(Label_casc_SNR), NAMED(Label_unit_snr),
      NAMED(Label_C_Rx_Sensitivity), NAMED(Label_Casc_Rx_Sensitivity), NAMED(Label_unit_Rx_Sensitivity),
      NAMED(Label_C_IP3Out), NAMED(Label_casc_IP3Out), NAMED(Label_unit_IP3Out),
      NAMED(Label_C_IP3In), NAMED(Label_casc_IP3In), NAMED(Label_unit_IP3In),
      NAMED(Label_C_IMD), NAMED(Label_Casc_IMD), NAMED(Label_unit_IMD),
      NAMED(Label_C_SFDR), NAMED(Label_Casc_SFDR), NAMED(Label_unit_sfdr),
      NAMED(Label_C_ACLR), NAMED(Label_Casc_ACLR), NAMED(Label_unit_aclr),
      NAMED(Label_C_Pconsm), NAMED(Label_casc_Pconsm), NAMED(Label_unit_pconsm),
      NAMED(MSChart1),
      NAMED(btnWriteChartDataToExcel),
      NAMED(btnWriteChartDataToDB),
      cboChartType(this, "cboChartType", -1, ComboStyle::DropDownList),
      NAMED(txtChartLabelFontSize),
      NAMED(gridSelectionTable),
      cboSelectionTable(this, "cboSelectionTable", -1, ComboStyle::DropDownList) {
    // onResize is still empty at this point, so this resize of the form raises no Resize.
    setCaption("Vantrel Rev. 1.8");
    move(0, 0, 19200, 10800);

    // Tabs: the three frames fill the tab control's page.
    SSTabMain.move(0, 45, 19200, 10500);
    // All three frames fill the same rectangle on the tab page; only frameStages stays visible,
    // and the other two are hidden just below.
    for (Frame* f : {&frameStages, &frameChart, &frameSelectionTables}) {
        f->setContainer(&SSTabMain);
        f->move(60, 360, 19080, 10080);
    }
    frameChart.setVisible(false);
    frameSelectionTables.setVisible(false);

    // Stage panel, as designed; the window layout moves and sizes it.
    Frame_stage_fields.setContainer(&frameStages);
    // The width of 16300 twips is ten times the 1630-twip column pitch used for the stage columns
    // below.
    Frame_stage_fields.move(1670, 0, 16300, 5800);
    HScroll_stages.setContainer(&frameStages);
    // The scroll bar starts hidden and disabled with Max 0, so there is nothing to scroll until it
    // is set up again.
    HScroll_stages.move(1670, 5660, 16300, 255);
    HScroll_stages.setVisible(false);
    HScroll_stages.setEnabled(false);
    HScroll_stages.setMax(0);

    // Stage column i sits at left i × 1630 and is 1640 wide, so neighbouring columns overlap by 10
    // twips; for example, Stage 3 (i = 2) starts at 3260. Row r of the column takes tops[r] and
    // heights[r], so the three arrays must keep the same length and order.
    for (int i = 0; i < N; ++i) {
        Control* column[] = {&Label_stage(i),    &StagePic(i),        &Combo_devType(i),  &Combo_part(i),
                             &Text_freq(i),      &Text_Zin(i),        &Text_Zout(i),      &Text_Pgain(i),
                             &Combo_gain(i),     &Text_Vgain(i),      &Text_OIP3(i),      &Text_OP1dB(i),
                             &Text_Pout_Stage(i), &Text_RMS_Backoff(i), &Text_Peak_Backoff_Stage(i), &Text_NF(i),
                             &Text_Vcc(i),       &Text_Isup(i)};
        const Twips tops[] = {0, 280, 1100, 1420, 1760, 2060, 2360, 2660, 2645, 2960, 3260, 3560, 3860, 4160, 4460,
                              4760, 5060, 5360};
        const Twips heights[] = {300, 840, 315, 315, 285, 285, 285, 285, 315, 285, 285, 285, 285, 285, 285, 285, 285, 285};
        // The loop length comes from column alone, so tops and heights must have at least as many
        // entries as column does.
        for (std::size_t r = 0; r < std::size(column); ++r) {
            column[r]->setContainer(&Frame_stage_fields);
            column[r]->move(i * 1630, tops[r], 1640, heights[r]);
        }
        Label& head = Label_stage(i);
        // Headings count from 1: column 0 is captioned "Stage 1".
        head.setCaption("Stage " + std::to_string(i + 1));
        head.setAlignment(Alignment::Center);
        head.setBorderStyle(BorderStyle::FixedSingle);
        head.setFont({"Arial", 9.75, true});
        head.setBackColor(colorStageEnabled);
        StagePic(i).setBackColor(vbWindowBackground);
        Combo_gain(i).setVisible(false);
        // Boxes for computed values are grey and have no tab stop; they still get tab indexes
        // below, but nextInTabOrder skips them because it requires a tab stop.
        for (TextBox* grey : {&Text_Vgain(i), &Text_Pout_Stage(i), &Text_RMS_Backoff(i), &Text_Peak_Backoff_Stage(i)}) {
            grey->setBackColor(colorLightGrey);
            grey->setTabStop(false);
        }
        for (TextBox* t : {&Text_freq(i), &Text_Zin(i), &Text_Zout(i), &Text_Pgain(i), &Text_Vgain(i), &Text_OIP3(i),
                           &Text_OP1dB(i), &Text_Pout_Stage(i), &Text_RMS_Backoff(i), &Text_Peak_Backoff_Stage(i),
                           &Text_NF(i), &Text_Vcc(i), &Text_Isup(i)})
            t->setAlignment(Alignment::Center);
        // Placeholder texts shown before a device or part is chosen.
        Combo_devType(i).setText("Device");
        Combo_part(i).setText("PartNumber");
    }

    // Row captions (caption index order; the mode switch rewrites 0, 5, 6, 10 and 11).
    const char* rowCaptions[] = {"Freq (MHz)",        "Zin (Ohms)",       "Zout (Ohms)",        "Voltage Gain (dB)",
                                 "Power Gain (dB)",   "OIP3 (dBm)",       "OP1dB (dBm)",        "Noise Figure (dB)",
                                 "Voltage (V)",       "Current (mA)",     "Pout (dBm)",         "P1dB Backoff (dB)",
                                 "Peak Backoff (dB)", "Selection Table:"};
    // captionTops follows caption index order, not screen order. Power Gain (index 4, top 2700)
    // sits above Voltage Gain (index 3, top 3000), matching Text_Pgain at 2660 and Text_Vgain at
    // 2960. Pout and the two backoff captions (indexes 10 to 12) fall between OIP3 and Noise
    // Figure.
    const Twips captionTops[] = {1800, 2100, 2400, 3000, 2700, 3300, 3600, 4800, 5100, 5400, 3900, 4200, 4500, 120};
    // The 14 captions fill all of lblStageColName; index 13 goes to the selection-tables frame,
    // and every other caption goes to the stage frame beside the stage rows.
    for (int k = 0; k < 14; ++k) {
        Label& l = lblStageColName(k);
        l.setContainer(k == 13 ? &frameSelectionTables : &frameStages);
        l.setCaption(rowCaptions[k]);
        l.move(k == 0 ? 75 : 80, captionTops[k], 1550, 210);
        l.setAlignment(Alignment::Right);
        l.setFont({"Arial", 8.25, true});
    }

    // The condense button is placed at the bottom of the stage frame and starts hidden.
    Cmd_rePos.setContainer(&frameStages);
    Cmd_rePos.setCaption("Condense Stage Spec Display");
    Cmd_rePos.move(0, 7800, 2415, 375);
    Cmd_rePos.setVisible(false);

    // Template pictures lie in the stage frame below its visible part.
    PictureBox* templates[] = {&PicBlank,      &PicAmp,        &PicAtten,      &PicBPF,        &PicHPF,
                               &PicLPF,        &PicSAW,        &PicMatch,      &PicBalun1to1,  &PicBalun1to2,
                               &PicBalun1to4,  &PicBalun1to9,  &PicBalun2to1,  &PicBalun4to1,  &PicBalun9to1,
                               &PicSwitch1to2, &PicDGA,        &PicVGA,        &PicMixer,      &PicMod,
                               &PicDmod,       &PicDAC,        &PicDuDAC,      &PicADC,        &PicDuADC,
                               &PicIFRcvr,     &PicDUALIFRcvr, &PicQUADIFRcvr, &PicRload,
                               &DMODPLL,       &IQMODPLL,      &MixerPLL};
    int t = 0;
    for (PictureBox* p : templates) {
        p->setContainer(&Frame_stage_fields);
        // Templates are laid out ten per row, starting at top 6240 with rows 900 twips apart,
        // below the panel's 5800-twip height. For example, t = 12 (PicBalun2to1) lands in column 2
        // of the second row: left 3260, top 7140.
        p->move((t % 10) * 1630, 6240 + (t / 10) * 900, 1640, 840);
        // The symbol's picture key: "Amp", "Balun1to4", ...; the PLL symbols carry their own names.
        p->setPicture(p->name().rfind("Pic", 0) == 0 ? p->name().substr(3) : p->name());
        ++t;
    }

    // The mode label and the toggle button sit in the margin to the left of the stage panel.
    Label_mode.setContainer(&frameStages);
    Label_mode.move(170, 1060, 1395, 270);
    Label_mode.setCaption("Transmit Mode");
    Label_mode.setAlignment(Alignment::Center);
    Label_mode.setBorderStyle(BorderStyle::FixedSingle);
    Label_mode.setFont({"MS Sans Serif", 8.25, true});
    ModeControl.setContainer(&frameStages);
    ModeControl.move(170, 1400, 1395, 315);
    ModeControl.setCaption("Toggle Tx/Rx");
    ModeControl.setFont({"MS Sans Serif", 8.25, true});
    // The logo image sits near the bottom of the stage frame.
    Image_TSL_icon.setContainer(&frameStages);
    Image_TSL_icon.move(0, 9000, 2850, 855);
    Image_TSL_icon.setPicture("Logo");

    // Chain input panel.
    Frame_input.setContainer(&frameStages);
    // The input panel lies below the stage panel, starting at the same left edge of 1670.
    Frame_input.setCaption("Input");
    Frame_input.setBackColor(colorFrameGrey);
    Frame_input.move(1670, 6100, 3500, 2000);
    struct InputRow {
        Label* caption;
        const char* text;
        TextBox* box;
        const char* value;
        const char* unit;
    };
    const InputRow inputs[] = {
        {&Label_c_num_Stage, "Number of Stages ", &Text_num_stage, "10", nullptr},
        {&Label_c_Pin, "Input Power ", &Text_Pin, "0", "dBm"},
        {&Label_c_Analysis_Bandwidth, "Analysis Bandwidth ", &Text_Analysis_Bandwidth, "1", "MHz"},
        {&Label_c_Peak_to_Average_Ratio, "PEP-to-RMS Ratio ", &Text_Peak_to_Average_Ratio, "0", "dB"},
        {&Label_c_RMS_Backoff_Warning, "P1dB Backoff Warning ", &Text_RMS_Backoff_Warning, "10", "dB"},
        {&Label_c_Peak_Backoff_Warning, "Peak Backoff Warning ", &Text_Peak_Backoff_Warning, "1", "dB"},
        {&Label_C_min_SN_for_Demodulation, "Min S/N for Demod ", &Text_Min_SN_For_Demodulation, "10", "dB"},
    };
    // row counts every input row, including the first one, which has no unit; it gives both the
    // vertical position and the unit label index.
    int row = 0;
    for (const InputRow& r : inputs) {
        // Rows are 240 twips apart from 200 down; for example, the last row (row 6, Min S/N) sits
        // at top 1640.
        Twips top = 200 + row * 240;
        // Only the Min S/N caption is 250 twips high; every other caption is 285.
        placeLabel(*r.caption, Frame_input, r.text, 100, top, 1900, r.caption == &Label_C_min_SN_for_Demodulation ? 250 : 285,
                   Alignment::Right, BorderStyle::FixedSingle, vbWindowBackground);
        r.box->setContainer(&Frame_input);
        r.box->move(2000, top, 700, 255);
        r.box->setAlignment(Alignment::Center);
        r.box->setText(r.value);
        // The unit label index is row - 1 because only the first row, Number of Stages, has no
        // unit: rows 1 to 6 map to lblInputUnit 0 to 5, exactly the six labels created.
        if (r.unit) {
            Label& u = lblInputUnit(row - 1);
            placeLabel(u, Frame_input, r.unit, 2750, top, 650, 255, Alignment::Left, BorderStyle::None, colorFrameGrey);
        }
        ++row;
    }

    // Cascade results.
    Frame_cascade.setContainer(&frameStages);
    // The analysis panel sits to the right of the input panel on the same top line, 6100.
    Frame_cascade.setCaption("Analysis");
    Frame_cascade.setBackColor(colorFrameGrey);
    Frame_cascade.move(5300, 6100, 8700, 2000);
    struct ResultRow {
        Label* caption;
        const char* text;
        Label* value;
        Label* unit;
        const char* unitText;
    };
    // Three columns of up to seven rows each; the all-null entries pad the two shorter columns and
    // are skipped in the layout loop.
    const ResultRow columns[3][7] = {
        {{&Label_C_Pout, "Output Power (rms) ", &Label_casc_Pout, &Label_unit_Pout, "dBm"},
         {&Label_C_Vorms, "Output Voltage (rms) ", &Label_casc_Vorms, &Label_unit_Vorms, "Vrms"},
         {&Label_C_Vopp, "Output Voltage (pp) ", &Label_Casc_Vopp, &Label_unit_Vopp, "Vpp"},
         {&Label_C_P1Out, "OP1dB ", &Label_casc_P1Out, &Label_unit_P1Out, "dBm"},
         {&Label_C_P1In, "IP1dB ", &Label_casc_P1In, &Label_unit_P1In, "dBm"},
         {&Label_C_gain, "Power Gain ", &Label_casc_gain, &Label_unit_gain, "dB"},
         {&Label_C_Voltage_Gain, "Voltage Gain ", &Label_Casc_Voltage_Gain, &Label_Unit_Voltage_Gain, "dB"}},
        {{&Label_C_NF, "Noise Figure ", &Label_casc_NF, &Label_unit_nf, "dB"},
         {&Label_c_nd, "Output NSD ", &Label_casc_nd, &Label_unit_nd, "dBm/Hz"},
         {&Label_C_nd_nv_per_rt_hz, "Output NSD ", &Label_Casc_nd_nv_per_rt_hz, &Label_unit_nd_nv_per_rt_hz, "nV/rtHz"},
         {&Label_c_Noise_Floor_dBm, "Output Noise Floor ", &Label_casc_Noise_Floor_dBm, &Label_unit_Noise_Floor_dBm, "dBm"},
         {&Label_C_SNR, "SNR ", &Label_casc_SNR, &Label_unit_snr, "dB"},
         {&Label_C_Rx_Sensitivity, "Input Rx Sensitivity ", &Label_Casc_Rx_Sensitivity, &Label_unit_Rx_Sensitivity, "dBm"},
         {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {{&Label_C_IP3Out, "OIP3 (Po/2 per tone) ", &Label_casc_IP3Out, &Label_unit_IP3Out, "dBm"},
         {&Label_C_IP3In, "IIP3 (Pin/2 per tone) ", &Label_casc_IP3In, &Label_unit_IP3In, "dBm"},
         {&Label_C_IMD, "IMD (Po/2 per tone) ", &Label_Casc_IMD, &Label_unit_IMD, "dB"},
         {&Label_C_SFDR, "SFDR ", &Label_Casc_SFDR, &Label_unit_sfdr, "dB"},
         {&Label_C_ACLR, "ACLR (est.) ", &Label_Casc_ACLR, &Label_unit_aclr, "dB"},
         {&Label_C_Pconsm, "Pwr Consumption ", &Label_casc_Pconsm, &Label_unit_pconsm, "W"},
         {nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    // Column left edges. Within a column, the caption is 1690 wide, the value label follows at
    // +1690 with width 600, and the unit label starts at +2310, leaving a 20-twip gap; for column
    // 1 the value label starts at 4740 and the unit at 5360.
    const Twips bases[] = {100, 3050, 5950};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 7; ++r) {
            const ResultRow& rr = columns[c][r];
            if (!rr.caption) continue;
            Twips top = 200 + r * 240;
            placeLabel(*rr.caption, Frame_cascade, rr.text, bases[c], top, 1690, 255, Alignment::Right,
                       BorderStyle::FixedSingle, vbWindowBackground);
            // Value labels are created with empty captions.
            placeLabel(*rr.value, Frame_cascade, "", bases[c] + 1690, top, 600, 255, Alignment::Center,
                       BorderStyle::FixedSingle, vbWindowBackground);
            placeLabel(*rr.unit, Frame_cascade, rr.unitText, bases[c] + 2310, top, 650, 255, Alignment::Left,
                       BorderStyle::None, colorFrameGrey);
        }
    }
    // The sensitivity row is a receive-mode row.
    Label_C_Rx_Sensitivity.setVisible(false);
    // Only the caption and value labels of the sensitivity row are hidden here.
    Label_Casc_Rx_Sensitivity.setVisible(false);

    // Chart tab.
    MSChart1.setContainer(&frameChart);
    // The chart fills most of the chart tab; the controls below it start hidden.
    MSChart1.move(120, 120, 18000, 8400);
    btnWriteChartDataToExcel.setContainer(&frameChart);
    btnWriteChartDataToExcel.setCaption("Write Chart Data to Excel");
    btnWriteChartDataToExcel.move(120, 8700, 2055, 495);
    btnWriteChartDataToExcel.setVisible(false);
    btnWriteChartDataToDB.setContainer(&frameChart);
    btnWriteChartDataToDB.setCaption("Write Chart Data to DB");
    btnWriteChartDataToDB.move(2700, 8700, 2055, 495);
    btnWriteChartDataToDB.setVisible(false);
    cboChartType.setContainer(&frameChart);
    cboChartType.move(5300, 8700, 2000, 315);
    cboChartType.setVisible(false);
    txtChartLabelFontSize.setContainer(&frameChart);
    txtChartLabelFontSize.move(7500, 8700, 600, 285);
    txtChartLabelFontSize.setVisible(false);

    // Selection-tables tab.
    cboSelectionTable.setContainer(&frameSelectionTables);
    // The selection-table list starts at left 1560, where the shortened caption of
    // lblStageColName(13) ends (120 + 1440).
    cboSelectionTable.move(1560, 120, 7575, 315);
    // Its caption ends where the list begins.
    lblStageColName(13).move(120, 240, 1440, lblStageColName(13).height());
    // The grid sits below the list and caption, filling most of the tab.
    gridSelectionTable.setContainer(&frameSelectionTables);
    gridSelectionTable.move(120, 600, 18000, 9000);

    // Tab order: the stage columns left to right, then the input boxes.
    int tab = 0;
    // Each stage contributes 16 tab indexes, so stage i's device combo gets 16 × i. Label_stage
    // and StagePic get none, and the hidden Combo_gain is skipped by Tab until it is shown,
    // because only usable controls are tab stops.
    for (int i = 0; i < N; ++i) {
        for (Control* c : std::initializer_list<Control*>{&Combo_devType(i), &Combo_part(i), &Text_freq(i), &Text_Zin(i),
                                                          &Text_Zout(i), &Text_Pgain(i), &Combo_gain(i), &Text_Vgain(i),
                                                          &Text_OIP3(i), &Text_OP1dB(i), &Text_Pout_Stage(i),
                                                          &Text_RMS_Backoff(i), &Text_Peak_Backoff_Stage(i),
                                                          &Text_NF(i), &Text_Vcc(i), &Text_Isup(i)})
            c->setTabIndex(tab++);
    }
    // The input boxes continue after the last stage index, starting with Text_num_stage.
    for (const InputRow& r : inputs) r.box->setTabIndex(tab++);

    // The menus are built last, after every control has been placed.
    setUpMenus();
}

namespace {
// A null parent makes a top-level menu; the shortcut is stored as given, as text.
void menu(MenuItem& item, MenuItem* parent, const std::string& caption, const std::string& shortcut = "") {
    item.setParentMenu(parent);
    item.setCaption(caption);
    item.shortcut = shortcut;
}
}  // namespace

void MainForm::setUpMenus() {
    // The File menu; the items captioned "-" separate its groups.
    menu(file, nullptr, "&File");
    menu(file_Print, &file, "&Print");
    menu(file_new_chain, &file, "&New Signal Chain", "Ctrl+N");
    menu(file_open_stages, &file, "&Open Signal Chain...", "Ctrl+O");
    menu(file_sep1, &file, "-");
    menu(file_save_stages, &file, "Save &Signal Chain", "Ctrl+G");
    menu(file_save_stages_as, &file, "Save Signal Chain &As...");
    menu(file_sep2, &file, "-");
    menu(file_save_temp_as, &file, "Save &Custom Part As...", "Ctrl+S");
    menu(file_sep3, &file, "-");
    menu(file_exit, &file, "E&xit");

    // The Stage menu; the undo entry at its end starts hidden.
    menu(Stage, nullptr, "&Stage");
    menu(Stage_Increment, &Stage, "Increment Number of Stages", "Ctrl+I");
    menu(Decrement_Stage, &Stage, "Decrement Number of Stages", "Ctrl+D");
    menu(stage_insert, &Stage, "&Insert Stage...", "Ctrl+Ins");
    menu(stage_copy, &Stage, "Co&py Stage...", "Ctrl+C");
    menu(div7, &Stage, "-");
    menu(stage_remove, &Stage, "&Remove Stage...", "Ctrl+R");
    menu(div10, &Stage, "-");
    menu(stage_clear, &Stage, "&Clear Stage...", "Ctrl+K");
    menu(stage_clear_all, &Stage, "Clear &All Stages");
    menu(div9, &Stage, "-");
    menu(stage_undo_clear_all, &Stage, "&Undo Clear All Stages", "Ctrl+U");
    // Shown and enabled by the first Clear All Stages.
    div9.setVisible(false);
    stage_undo_clear_all.setVisible(false);
    stage_undo_clear_all.setEnabled(false);

    menu(ref_data, nullptr, "&Reference Data");
    menu(mnuTools, nullptr, "Too&ls");
    menu(mnuToolsCalculator, &mnuTools, "&Calculator");
    // The Mode menu; Transmit starts checked, matching the "Transmit Mode" caption of Label_mode.
    menu(mode, nullptr, "Mo&de");
    menu(mode_tx, &mode, "&Transmit Mode");
    menu(mode_rx, &mode, "&Receive Mode");
    menu(mode_togg, &mode, "Toggle Tx/Rx &Mode", "Ctrl+M");
    mode_tx.setChecked(true);
    menu(Help, nullptr, "&Help");
    menu(help_about, &Help, "About");

    struct PictureItem {
        const char* name;
        const char* caption;
    };
    // Each entry's name becomes the control name of a menu item built at run time, so menuItem can
    // find these items by that name.
    static const PictureItem referenceItems[] = {
        {"ref_data_dbm_to_rms_voltage_conversion", "dBm to rms Voltage Conversion"},
        {"ref_data_dbm_to_pp_voltage_conversion", "dBm to pp Voltage Conversion (CW)"},
        {"ref_data_dbm_to_watt_conversion", "dBm to Watt Conversion"},
        {"Hex", "Decimal to Binary Conversion"},
        {"evm", "EVM % to dB Conversion"},
        {"gain", "Gain in dB"},
        {"ref_data_frequency_bands", "IEEE Frequency Band Designations"},
        {"mil_to_mm", "mil to mm Conversion"},
        {"mm_to_mil", "mm to mil Conversion"},
        {"constants", "Physical Constants"},
        {"Pi_Pad_Attenuator", "Pi Pad Attenuator using Standard 1% Resistors"},
        {"Ref_Data_RL_to_VSWR_Conversion", "Return Loss to VSWR Conversion Table"},
        {"RL_to_VSWR_Conversion_Graphical", "Return Loss to VSWR Conversion Plot"},
        {"capacitors", "Standard Capacitor Values"},
        {"inductors", "Standard Inductor Values"},
        {"resistors", "Standard Resistor Values"},
        {"T_Pad_Attenuator", "T-Pad Attenuator using Standard 1% Resistors"},
    };
    static const PictureItem helpItems[] = {
        {"Help_Vantrel_Bug_List", "Vantrel Bug List"},
        {"Help_ACLR_Calculation", "ACLR Calculation"},
        {"Help_KQ4471", "KQ4471/3/6 Input and Output Impedance"},
        {"Help_DAC_OP1dB", "DAC OP1dB"},
        {"Help_CustomDevices", "How to Create and Save Custom Devices"},
        {"Help_HowVantrelworks", "How Vantrel Works"},
        {"Help_InterstageMismatch", "Interstage Impedance Mismatch"},
        {"Help_IP3_Calculation", "IP3 Calculation"},
        {"Help_ModulatorGain", "IQ Modulator Gain and Noise Figure"},
        {"Help_IQModulatorVersions", "IQ Modulator Versions"},
        {"Help_fileconversion15to16", "Loading Signal Chains Created in Vantrel Rev. 1.5"},
        {"Help_Mixers", "Mixer Input and Output Frequencies"},
        {"Help_MultiFunctionDevices", "Multi-Function Devices"},
        {"Help_Peak_Backoff", "Peak Backoff"},
        {"Help_Peak_Envelope_Power", "Peak Envelope Power (PEP)"},
        {"Help_operating_system", "Recommended Operating Systems"},
        {"Help_ScreenResolution", "Recommended Screen Resolution"},
        {"Help_RMS_Backoff", "RMS Backoff"},
        {"Help_SFDR_Calculation", "SFDR Calculation"},
        {"mnuHelpSimKQR7702", "Simulating the KQR7702 Dual DGA-VGA and Low Pass Filter"},
        {"Help_Duals", "Supply Current for Dual Devices"},
        {"Help_Rload", "Using the Rload Element"},
        {"Help_DACVERSIONSANDDACGAIN", "Using DACs in Vantrel"},
        {"Help_VoltageGainPowerGain", "Voltage Gain vs. Power Gain"},
        {"Help_Contact", "Contact Us"},
    };
    // The reference items, then the help items, are appended in table order; each one is held by a
    // unique_ptr, so its address stays the same while pictureMenuItems grows.
    for (const PictureItem& p : referenceItems) {
        pictureMenuItems.push_back(std::make_unique<MenuItem>(this, p.name));
        menu(*pictureMenuItems.back(), &ref_data, p.caption);
    }
    for (const PictureItem& p : helpItems) {
        pictureMenuItems.push_back(std::make_unique<MenuItem>(this, p.name));
        menu(*pictureMenuItems.back(), &Help, p.caption);
    }
}

#undef NAMED
#undef ARRAY

// find is called with index -1, so only single controls are found; the kind check guards the
// static_cast, and any other kind gives nullptr.
MenuItem* MainForm::menuItem(const std::string& name) {
    Control* c = find(name);
    return c && c->kind() == ControlKind::MenuItem ? static_cast<MenuItem*>(c) : nullptr;
}

// Works the same way for pictures, such as the template "PicAmp".
PictureBox* MainForm::templatePicture(const std::string& name) {
    Control* c = find(name);
    return c && c->kind() == ControlKind::PictureBox ? static_cast<PictureBox*>(c) : nullptr;
}

}  // namespace vantrel::form
