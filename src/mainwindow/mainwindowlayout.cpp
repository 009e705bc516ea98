/*
 * Lays out the main window: the stage columns, the input fields and cascade result labels, the
 * window's width and place, which tab frame shows, and how the tab contents follow a resize.
 * connectHandlers routes the form's resize, tab, scroll and reposition events to these methods.
 * placeWindowAtStartUp centres the window on the screen and then calls layoutMainWindow.
 * layoutMainWindow reads the stage count and stores it in chain_.NumStages. When the columns do
 * not fit the screen, it shows only VisibleStages of them with a scroll bar. HScroll_stages_Change
 * turns the scroll value into the first visible column. WindowCenter, VisibleStages and
 * StageScrollMode carry state between these calls.
 */
#include "mainwindow/mainwindowlayout.h"

#include <algorithm>
#include <array>

#include "core/numbertext.h"
#include "form/runtimeerror.h"

namespace vantrel::mainwindow {

using form::Control;
using form::Twips;

namespace {

// n / 2 rounded to a whole number, halves to even: how a computed half-length becomes whole twips.
std::int32_t halfRounded(std::int64_t n) {
    // Division truncates toward zero, so an odd negative n leaves r at -1 and q + r is the other
    // neighbour. Examples: 5 gives 2, 7 gives 4, -3 gives -2.
    std::int64_t q = n / 2, r = n % 2;  // r is 0, 1 or -1
    if (r == 0) return static_cast<std::int32_t>(q);
    // Exactly halfway: pick the even neighbour of q and q + r.
    std::int64_t other = q + r;
    return static_cast<std::int32_t>(q % 2 == 0 ? q : other);
}

// Rounds toward negative infinity: floorDiv(-7, 2) is -4 where -7 / 2 is -3. A screen too narrow
// for any column thus yields a negative count, which the clamp in layoutMainWindow raises to 1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The near edge of a window `extent` long that would start at `wanted`, moved so that the window lies within
// the screen's span from `start`, `length` long; a window longer than the span starts where the span does.
Twips keptOnScreen(std::int64_t wanted, std::int64_t extent, std::int64_t start, std::int64_t length) {
    // Example, span 0..19200: a 5000-long window wanted at 16000 starts at min(16000, 14200) =
    // 14200. A 20000-long one wanted at 100 gets min(100, -800) = -800, which the max raises to 0.
    return static_cast<Twips>(std::max(std::min(wanted, start + length - extent), start));
}

// Rows of the stage column: the controls in the order that hides a column.
std::array<Control*, 18> columnControls(form::MainForm& f, int i) {
    // Both hiding loops in positionStageColumns walk this list, so a control left out of it would
    // stay visible in a hidden column.
    return {&f.Label_stage(i), &f.Combo_devType(i),   &f.Combo_part(i),   &f.StagePic(i),
            &f.Text_freq(i),   &f.Text_Isup(i),       &f.Text_NF(i),      &f.Text_OIP3(i),
            &f.Text_OP1dB(i),  &f.Text_Pgain(i),      &f.Combo_gain(i),   &f.Text_Vcc(i),
            &f.Text_Vgain(i),  &f.Text_Zin(i),        &f.Text_Zout(i),    &f.Text_Pout_Stage(i),
            &f.Text_RMS_Backoff(i), &f.Text_Peak_Backoff_Stage(i)};
}

bool isGainControlled(const core::StageDevice& d) {
    // Only these stages show the gain combo instead of the gain text box (see
    // positionStageColumns). A stage with the part "Temp Part" keeps the text box.
    return (d.DeviceType == "DGA/DSA" || d.DeviceType == "VGA/VVA") && d.PartNumber != "Temp Part";
}

// A resize step that cannot be applied leaves its control as it was; the next step still runs.
template <class F>
void tryStep(F&& f) {
    // Only form::RuntimeError is swallowed; any other exception still leaves Form_Resize.
    try {
        f();
    } catch (const form::RuntimeError&) {
    }
}

}  // namespace

MainWindowLayout::MainWindowLayout(form::MainForm& form, core::ChainState& chain, StageBypassSwitch& stages)
    : form_(form), chain_(chain), stages_(stages) {}

void MainWindowLayout::connectHandlers() {
    form_.onResize = [this] { Form_Resize(); };
    form_.SSTabMain.onClick = [this](int previousTab) { SSTabMain_Click(previousTab); };
    form_.HScroll_stages.onChange = [this] { HScroll_stages_Change(); };
    form_.Cmd_rePos.onClick = [this] { Cmd_rePos_Click(); };
}

// ---- start-up ----

void MainWindowLayout::setUpTabFrames() {
    form::MainForm& f = form_;
    // Tab 0 is selected before showTabFrame, so the stage frame is the one left visible.
    f.SSTabMain.setTab(0);
    showTabFrame();
    f.frameStages.setBackColor(form::vbButtonFace);
    f.frameStages.setTop(330);
    f.frameStages.setLeft(60);
    f.Frame_stage_fields.setTop(0);
    f.Frame_stage_fields.setLeft(1670);
    f.frameChart.setBackColor(f.SSTabMain.backColor());
    f.frameChart.setTop(360);
    f.frameChart.setLeft(60);
    f.frameSelectionTables.setBackColor(form::vbButtonFace);
    f.frameSelectionTables.setLeft(60);
}

void MainWindowLayout::placeWindowAtStartUp() {
    form::MainForm& f = form_;
    f.setHeight(8685);
    f.Frame_stage_fields.setHeight(5800);
    // The scroll bar sits 80 twips below the column frame, whose height is set just before.
    f.HScroll_stages.setTop(f.Frame_stage_fields.top() + f.Frame_stage_fields.height() + 80);
    f.HScroll_stages.setLeft(1640);
    // Screen centre: screenLeft 0 with width 19200 gives X 9600.
    WindowCenter.X = f.screenLeft + halfRounded(f.screenWidth);
    WindowCenter.Y = f.screenTop + halfRounded(f.screenHeight);
    // Doubling before halving keeps a single rounding step. With centre X 9600 and width 10000,
    // left is halfRounded(19200 - 10000) = 4600.
    const Twips left = halfRounded(2 * std::int64_t{WindowCenter.X} - f.width());
    const Twips top = halfRounded(2 * std::int64_t{WindowCenter.Y} - f.height());
    f.setLeft(left);
    f.setTop(top);
    layoutMainWindow();
}

// ---- window layout ----

void MainWindowLayout::layoutMainWindow() {
    form::MainForm& f = form_;
    // A count the arrays cannot hold is refused before anything changes (a scroll bar hidden here would
    // strand the columns beyond the visible ones): the widths would leave the 16-bit range (error 6) or turn
    // negative (error 380), and every later stage loop would run off the arrays.
    const std::int16_t count = core::toInt16(core::parseNumber(f.Text_num_stage.text()));
    // Both checks throw before NumStages or any control changes, so a bad count leaves the
    // previous layout intact.
    if (count < 1) throw form::RuntimeError(form::errInvalidPropertyValue);
    if (count > chain_.MaxStages || count > form::MainFormStageColumns) throw form::RuntimeError(form::errOverflow);

    f.Label_mode.setTop(1060);
    f.Label_mode.setLeft(170);
    f.ModeControl.setTop(1400);
    f.ModeControl.setLeft(170);

    // Scroll mode is cleared first and set again only if the columns overflow the screen. The
    // scroll bar is aligned with the column frame in either case.
    StageScrollMode = false;
    f.HScroll_stages.setVisible(false);
    f.HScroll_stages.setEnabled(false);
    f.HScroll_stages.setLeft(f.Frame_stage_fields.left());

    chain_.NumStages = count;

    // All columns but the last take the pitch; the last takes its own width.
    Twips frameWidth = (count - 1) * StageColumnPitch + StageColumnLastWidth;
    Twips windowWidth = frameWidth + 1680 + 300;
    // The centre comes from the window's present place before it is resized, so the placement
    // below grows the window about that centre.
    WindowCenter.X = halfRounded(2 * std::int64_t{f.left()} + f.width());
    WindowCenter.Y = halfRounded(2 * std::int64_t{f.top()} + f.height());
    VisibleStages = count;
    f.setHeight(9000);

    // On overflow, as many whole columns are shown as fit between the frame's left edge and 300
    // twips before the screen's width, between 1 and count. The scroll range 0..count -
    // VisibleStages makes its value the index of the first visible column.
    if (windowWidth > f.screenWidth) {
        const std::int64_t available = std::int64_t{f.screenWidth} - f.Frame_stage_fields.left() - 300;
        // However narrow the screen, one column stays visible.
        const std::int64_t fits = floorDiv(available, StageColumnLastWidth);
        VisibleStages = static_cast<std::int16_t>(std::clamp<std::int64_t>(fits, 1, count));
        frameWidth = (VisibleStages - 1) * StageColumnPitch + StageColumnLastWidth;
        StageScrollMode = true;
        windowWidth = frameWidth + 1680 + 200;
        f.HScroll_stages.setVisible(true);
        f.HScroll_stages.setEnabled(true);
        f.HScroll_stages.setWidth(frameWidth);
        f.HScroll_stages.setMax(count - VisibleStages);
        f.HScroll_stages.setValue(0);
    } else if (count < 10) {
        windowWidth = 9 * StageColumnPitch + 1680 + StageColumnLastWidth + 200;
    }
    f.Frame_stage_fields.setWidth(frameWidth);
    f.setWidth(windowWidth);
    // Lays out columns 0..VisibleStages - 1, matching the scroll value 0 set above.
    positionStageColumns(0, VisibleStages - 1);

    // Grown about its centre, the window could reach past an edge of the screen and take the menus or the
    // row captions out of reach: it yields as far as needed to stay on the screen, frame and title bar
    // included, and one larger than the screen keeps its top-left corner (the title bar) on it.
    const Twips left = keptOnScreen(halfRounded(2 * std::int64_t{WindowCenter.X} - f.width()),
                                    std::int64_t{f.width()} + f.outerFrameWidth, f.screenLeft, f.screenWidth);
    const Twips top =
        keptOnScreen(halfRounded(2 * std::int64_t{WindowCenter.Y} - f.height()),
                     std::int64_t{f.height()} + f.outerFrameHeight, f.screenTop, f.screenHeight);
    f.setLeft(left);
    f.setTop(top);
    // Example: window width 20000 gives middle 8000, the input frame's left 5350 and the cascade
    // frame's left 8450.
    const Twips middle = halfRounded(f.width()) - 2000;

    f.Image_TSL_icon.setTop(f.frameStages.height() - f.Image_TSL_icon.height() - 100);
    f.Image_TSL_icon.setLeft(0);

    const Twips stageBottom = f.Frame_stage_fields.top() + f.Frame_stage_fields.height();
    // In scroll mode the input frame goes below the scroll bar; otherwise it sits 100 twips below
    // the columns.
    const Twips inputTop = StageScrollMode ? stageBottom + f.HScroll_stages.height() + 10 : stageBottom + 100;
    f.Frame_input.move(middle - 2650, inputTop, 3000, 1960);
    f.Frame_cascade.move(middle + 450, f.Frame_input.top(), 8700, 1960);

    struct InputRow {
        form::Label* caption;
        form::TextBox* box;
        form::Label* unit;
    };
    // Rows stack 240 twips apart from 200. The stage-count row has no unit label.
    const InputRow rows[] = {
        {&f.Label_c_num_Stage, &f.Text_num_stage, nullptr},
        {&f.Label_c_Pin, &f.Text_Pin, &f.lblInputUnit(0)},
        {&f.Label_c_Analysis_Bandwidth, &f.Text_Analysis_Bandwidth, &f.lblInputUnit(1)},
        {&f.Label_c_Peak_to_Average_Ratio, &f.Text_Peak_to_Average_Ratio, &f.lblInputUnit(2)},
        {&f.Label_c_RMS_Backoff_Warning, &f.Text_RMS_Backoff_Warning, &f.lblInputUnit(3)},
        {&f.Label_c_Peak_Backoff_Warning, &f.Text_Peak_Backoff_Warning, &f.lblInputUnit(4)},
        {&f.Label_C_min_SN_for_Demodulation, &f.Text_Min_SN_For_Demodulation, &f.lblInputUnit(5)},
    };
    Twips rowTop = 200;
    for (const InputRow& r : rows) {
        r.box->move(1890, rowTop, 600, 255);
        if (r.unit) r.unit->move(2510, rowTop + 50, 650, 255);
        // Only the last caption sits 30 twips lower than its row.
        const Twips captionTop = r.caption == &f.Label_C_min_SN_for_Demodulation ? rowTop + 30 : rowTop;
        r.caption->move(100, captionTop, 1800, r.caption->height());
        rowTop += 240;
    }

    // Row height 255, left edge 100, top 200, value width 600 and unit width 650 for all three
    // result columns.
    layoutCascadeResults(255, 100, 200, 600, 650);
}

void MainWindowLayout::layoutCascadeResults(Twips rowHeight, Twips leftEdge, Twips topEdge, Twips valueWidth,
                                            Twips unitWidth) {
    form::MainForm& f = form_;
    struct Row {
        form::Label* caption;
        form::Label* value;
        form::Label* unit;
    };
    const std::vector<Row> column1 = {
        {&f.Label_C_Pout, &f.Label_casc_Pout, &f.Label_unit_Pout},
        {&f.Label_C_Vorms, &f.Label_casc_Vorms, &f.Label_unit_Vorms},
        {&f.Label_C_Vopp, &f.Label_Casc_Vopp, &f.Label_unit_Vopp},
        {&f.Label_C_P1Out, &f.Label_casc_P1Out, &f.Label_unit_P1Out},
        {&f.Label_C_P1In, &f.Label_casc_P1In, &f.Label_unit_P1In},
        {&f.Label_C_gain, &f.Label_casc_gain, &f.Label_unit_gain},
        {&f.Label_C_Voltage_Gain, &f.Label_Casc_Voltage_Gain, &f.Label_Unit_Voltage_Gain},
    };
    const std::vector<Row> column2 = {
        {&f.Label_C_NF, &f.Label_casc_NF, &f.Label_unit_nf},
        {&f.Label_c_nd, &f.Label_casc_nd, &f.Label_unit_nd},
        {&f.Label_C_nd_nv_per_rt_hz, &f.Label_Casc_nd_nv_per_rt_hz, &f.Label_unit_nd_nv_per_rt_hz},
        {&f.Label_c_Noise_Floor_dBm, &f.Label_casc_Noise_Floor_dBm, &f.Label_unit_Noise_Floor_dBm},
        {&f.Label_C_SNR, &f.Label_casc_SNR, &f.Label_unit_snr},
        {&f.Label_C_Rx_Sensitivity, &f.Label_Casc_Rx_Sensitivity, &f.Label_unit_Rx_Sensitivity},
    };
    const std::vector<Row> column3 = {
        {&f.Label_C_IP3Out, &f.Label_casc_IP3Out, &f.Label_unit_IP3Out},
        {&f.Label_C_IP3In, &f.Label_casc_IP3In, &f.Label_unit_IP3In},
        {&f.Label_C_IMD, &f.Label_Casc_IMD, &f.Label_unit_IMD},
        {&f.Label_C_SFDR, &f.Label_Casc_SFDR, &f.Label_unit_sfdr},
        {&f.Label_C_ACLR, &f.Label_Casc_ACLR, &f.Label_unit_aclr},
        {&f.Label_C_Pconsm, &f.Label_casc_Pconsm, &f.Label_unit_pconsm},
    };
    struct Column {
        const std::vector<Row>* rows;
        Twips base, captionWidth, valueOffset, unitOffset, unitDrop;
    };
    // Each column starts after the widths of the one before. With leftEdge 100, valueWidth 600 and
    // unitWidth 650, base2 is 3050 and base3 is 3050 + 100 + 1550 + 600 + 650 = 5950.
    const Twips base1 = leftEdge;
    const Twips base2 = leftEdge + 1700 + valueWidth + unitWidth;
    const Twips base3 = base2 + leftEdge + 1550 + valueWidth + unitWidth;
    // Per column: caption width, value offset, unit offset, and how far the unit label sits below
    // its row.
    const Column columns[] = {
        {&column1, base1, 1700, 1690, 1710 + valueWidth, 50},
        {&column2, base2, 1550, 1530, 1540 + valueWidth, 30},
        {&column3, base3, 1600, 1590, 1610 + valueWidth, 50},
    };
    for (const Column& c : columns) {
        Twips top = topEdge;
        for (const Row& r : *c.rows) {
            r.caption->move(c.base, top, c.captionWidth, rowHeight);
            r.value->move(c.base + c.valueOffset, top, valueWidth, rowHeight);
            r.unit->move(c.base + c.unitOffset, top + c.unitDrop, unitWidth, rowHeight);
            top += 240;
        }
    }
}

// ---- stage columns ----

void MainWindowLayout::positionStageColumns(int first, int last) {
    form::MainForm& f = form_;
    // Only columns that both the chain and the form hold are touched.
    const int columns = std::min<int>(chain_.MaxStages, form::MainFormStageColumns);
    const int maxIndex = columns - 1;
    // Clamping must not turn an empty run (last below first, e.g. 0 and -1) into column 0.
    const bool none = last < first;
    first = std::clamp(first, 0, maxIndex);
    // Example: 0 and -1 stay an empty run, hiding every column. A last beyond maxIndex is cut to
    // maxIndex.
    last = none ? first - 1 : std::clamp(last, 0, maxIndex);

    // Every column, shown or not, gets its width, plus a label colour taken from its device's
    // Enabled flag.
    for (int i = 0; i < columns; ++i) {
        f.Label_stage(i).setWidth(StageColumnWidth);
        f.Label_stage(i).setBackColor(chain_.StageDevices[static_cast<std::size_t>(i)].Enabled ? form::colorStageEnabled
                                                                                              : form::colorLightGrey);
        // Disabling and re-enabling a combo drops its text selection; the model keeps none, so the widths
        // and the enabled state are what remain.
        for (form::ComboBox* c : {&f.Combo_devType(i), &f.Combo_part(i)}) {
            c->setEnabled(false);
            c->setWidth(StageColumnWidth);
            c->setEnabled(true);
        }
        for (Control* c : std::initializer_list<Control*>{
                 &f.StagePic(i), &f.Text_freq(i), &f.Text_Isup(i), &f.Text_NF(i), &f.Text_OIP3(i), &f.Text_OP1dB(i),
                 &f.Text_Pgain(i), &f.Combo_gain(i), &f.Text_Vcc(i), &f.Text_Vgain(i), &f.Text_Zin(i), &f.Text_Zout(i),
                 &f.Text_Pout_Stage(i), &f.Text_RMS_Backoff(i), &f.Text_Peak_Backoff_Stage(i)})
            c->setWidth(StageColumnWidth);
    }
    // Columns before first are hidden, and first..last are shifted so first lands at left 0.
    // Column first + 2 goes to 2 * StageColumnPitch.
    for (int i = 0; i < first; ++i)
        for (Control* c : columnControls(f, i)) c->setVisible(false);
    for (int i = first; i <= last; ++i) {
        const Twips left = StageColumnPitch * (i - first);
        auto show = [left](Control& c) {
            c.setVisible(true);
            c.setLeft(left);
        };
        for (Control* c : std::initializer_list<Control*>{
                 &f.Label_stage(i), &f.Combo_devType(i), &f.Combo_part(i), &f.StagePic(i), &f.Text_freq(i),
                 &f.Text_Isup(i), &f.Text_NF(i), &f.Text_OIP3(i), &f.Text_OP1dB(i), &f.Text_Pout_Stage(i),
                 &f.Text_RMS_Backoff(i), &f.Text_Peak_Backoff_Stage(i)})
            show(*c);
        Control& pgain = f.Text_Pgain(i);
        Control& gain = f.Combo_gain(i);
        // Exactly one of the two gain controls is visible, both at the same left.
        const bool combo = isGainControlled(chain_.StageDevices[static_cast<std::size_t>(i)]);
        pgain.setVisible(!combo);
        pgain.setLeft(left);
        gain.setVisible(combo);
        gain.setLeft(left);
        for (Control* c : std::initializer_list<Control*>{&f.Text_Vcc(i), &f.Text_Vgain(i), &f.Text_Zin(i), &f.Text_Zout(i)})
            show(*c);
    }
    // Columns after last are hidden, including all of them for an empty run.
    for (int i = last + 1; i < columns; ++i)
        for (Control* c : columnControls(f, i)) c->setVisible(false);
}

void MainWindowLayout::HScroll_stages_Change() {
    // The scroll maximum count - VisibleStages keeps the last shown column within the stages.
    const int first = form_.HScroll_stages.value();
    positionStageColumns(first, first + VisibleStages - 1);
}

void MainWindowLayout::SSTabMain_Click(int) { showTabFrame(); }

void MainWindowLayout::showTabFrame() {
    // Tabs 0, 1 and 2 show stages, chart and selection tables; any other index hides all three.
    const int tab = form_.SSTabMain.tab();
    form_.frameStages.setVisible(tab == 0);
    form_.frameChart.setVisible(tab == 1);
    form_.frameSelectionTables.setVisible(tab == 2);
}

// ---- stage rows ----

void MainWindowLayout::Cmd_rePos_Click() {
    // Resets every column to fixed row tops, enables each stage and hides the gain combos, then
    // aligns the row labels and compacts. Compaction moves rows up relative to the tops set here,
    // so skipping this reset would move them twice.
    form::MainForm& f = form_;
    const int columns = std::min<int>(chain_.MaxStages, form::MainFormStageColumns);
    for (int i = 0; i < columns; ++i) {
        stages_.toggleStageEnabled(i, true);
        f.Combo_devType(i).setTop(1160);
        f.Combo_part(i).setTop(1520);
        f.Text_freq(i).setTop(1900);
        f.Text_freq(i).setBackColor(form::vbWindowBackground);
        f.Text_Zin(i).setTop(2200);
        f.Text_Zout(i).setTop(2500);
        f.Text_Pgain(i).setTop(2800);
        f.Combo_gain(i).setTop(2785);
        f.Combo_gain(i).setVisible(false);
        f.Combo_gain(i).setBackColor(form::vbWindowBackground);
        f.Text_Vgain(i).setTop(3100);
        f.Text_OIP3(i).setTop(3400);
        f.Text_OP1dB(i).setTop(3700);
        f.Text_Pout_Stage(i).setTop(4000);
        f.Text_RMS_Backoff(i).setTop(4300);
        f.Text_Peak_Backoff_Stage(i).setTop(4600);
        f.Text_NF(i).setTop(4900);
        f.Text_Vcc(i).setTop(5200);
        f.Text_Isup(i).setTop(5500);
        f.StagePic(i).setTop(340);
    }
    alignStageFieldLabels();
    compactStageFieldLayout();
}

void MainWindowLayout::alignStageFieldLabels() {
    form::MainForm& f = form_;
    Control* rows[] = {&f.Text_freq(0), &f.Text_Zin(0),       &f.Text_Zout(0),        &f.Text_Vgain(0),
                       &f.Text_Pgain(0), &f.Text_OIP3(0),     &f.Text_OP1dB(0),       &f.Text_NF(0),
                       &f.Text_Vcc(0),  &f.Text_Isup(0),      &f.Text_Pout_Stage(0),  &f.Text_RMS_Backoff(0),
                       &f.Text_Peak_Backoff_Stage(0)};
    // Row label k sits 60 twips below column 0's field in position k of rows. The two lists must
    // keep the same order.
    for (int k = 0; k < 13; ++k) f.lblStageColName(k).setTop(rows[k]->top() + 60);
}

void MainWindowLayout::compactStageFieldLayout() {
    form::MainForm& f = form_;
    // Column 0 moves up: the picture and type by 60, the part by 100, the fields by 140. Every
    // other column then copies column 0's tops, the frame loses the same 140 twips, and the scroll
    // bar moves to its new bottom edge.
    auto up = [](Control& c, Twips by) { c.setTop(c.top() - by); };
    auto shifted = [&f](int i) {
        return std::array<Control*, 14>{
            &f.Text_freq(i), &f.Text_Zin(i),  &f.Text_Zout(i), &f.Text_Vgain(i),      &f.Text_Pgain(i),
            &f.Text_OIP3(i), &f.Text_OP1dB(i), &f.Text_NF(i),  &f.Text_Vcc(i),        &f.Text_Isup(i),
            &f.Combo_gain(i), &f.Text_Pout_Stage(i), &f.Text_RMS_Backoff(i), &f.Text_Peak_Backoff_Stage(i)};
    };
    up(f.StagePic(0), 60);
    up(f.Combo_devType(0), 60);
    up(f.Combo_part(0), 100);
    for (Control* c : shifted(0)) up(*c, 140);

    const int columns = std::min<int>(chain_.MaxStages, form::MainFormStageColumns);
    for (int i = 1; i < columns; ++i) {
        f.StagePic(i).setTop(f.StagePic(0).top());
        f.StagePic(i).setHeight(f.StagePic(0).height());
        f.Combo_devType(i).setTop(f.Combo_devType(0).top());
        f.Combo_part(i).setTop(f.Combo_part(0).top());
        const auto targets = shifted(i);
        const auto sources = shifted(0);
        for (std::size_t k = 0; k < targets.size(); ++k) targets[k]->setTop(sources[k]->top());
    }
    f.Frame_stage_fields.setHeight(f.Frame_stage_fields.height() - 140);
    f.HScroll_stages.setTop(f.Frame_stage_fields.top() + f.Frame_stage_fields.height());
}

// ---- resize ----

void MainWindowLayout::Form_Resize() {
    // Each size derives from the one before it: the tab strip from the client area, the frames
    // from the tab strip, and the chart, buttons and grid from their frames. A step the form
    // refuses leaves its control unchanged, and later steps read whatever size remains.
    form::MainForm& f = form_;
    form::TabStrip& tab = f.SSTabMain;
    form::Frame& chart = f.frameChart;
    form::Frame& tables = f.frameSelectionTables;
    form::CommandButton& excel = f.btnWriteChartDataToExcel;
    form::CommandButton& db = f.btnWriteChartDataToDB;
    tryStep([&] { tab.setWidth(f.clientWidth() - 20); });
    tryStep([&] { tab.setHeight(f.clientHeight() - 20); });
    tryStep([&] { f.frameStages.setWidth(tab.width() - 120); });
    tryStep([&] { f.frameStages.setHeight(tab.height() - f.frameStages.top() - 80); });
    tryStep([&] { chart.setWidth(tab.width() - 200); });
    tryStep([&] { chart.setHeight(tab.height() - chart.top() - 100); });
    tryStep([&] { f.MSChart1.setLeft(0); });
    tryStep([&] { f.MSChart1.setTop(0); });
    tryStep([&] { f.MSChart1.setWidth(chart.width() - 2 * f.MSChart1.left()); });
    tryStep([&] { f.MSChart1.setHeight(chart.height() - 2 * f.MSChart1.top()); });
    // The Excel button's right edge sits 2 twips past the chart frame's width, while the database
    // button and chart type box end 100 short of it. Each of those two stacks 100 twips below the
    // one above.
    tryStep([&] { excel.setLeft(chart.width() - excel.width() + 2); });
    tryStep([&] { excel.setTop(chart.top() - 100); });
    tryStep([&] { db.setLeft(chart.width() - db.width() - 100); });
    tryStep([&] { db.setTop(excel.top() + excel.height() + 100); });
    tryStep([&] { f.cboChartType.setLeft(chart.width() - f.cboChartType.width() - 100); });
    tryStep([&] { f.cboChartType.setTop(db.top() + db.height() + 100); });
    // The font size box shares the Excel button's left and sits 20 twips under it.
    tryStep([&] { f.txtChartLabelFontSize.setLeft(excel.left()); });
    tryStep([&] { f.txtChartLabelFontSize.setTop(excel.top() + excel.height() + 20); });
    tryStep([&] { tables.setWidth(tab.width() - 200); });
    tryStep([&] { tables.setHeight(tab.height() - tables.top() - 100); });
    // The grid leaves 200 twips to the frame's width and 200 below its own top.
    tryStep([&] { f.gridSelectionTable.setWidth(tables.width() - 200); });
    tryStep([&] { f.gridSelectionTable.setHeight(tables.height() - f.gridSelectionTable.top() - 200); });
}

}  // namespace vantrel::mainwindow
