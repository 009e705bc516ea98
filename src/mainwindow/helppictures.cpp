/*
 * Maps help-topic keys to picture files and titles, reads a JPEG's pixel size from its frame
 * header, and builds the picture viewer and the about box. attach gives every table entry that
 * names a menu item a handler calling showReferencePicture with that entry's key, and gives Help >
 * About the modal about box. showReferencePicture looks the key up, measures the file with
 * jpegFileSize, sizes the image control at TwipsPerPicturePixel and the window around it, then
 * shows it modeless. The viewer is made on the first request and reused afterwards, and its Print
 * item prints whatever it currently shows.
 */
#include "mainwindow/helppictures.h"

#include <array>
#include <exception>
#include <iterator>

#include "form/wholefile.h"

namespace vantrel::mainwindow {

namespace {

// helpTopics hands out this array as it stands, and attach walks it in this order. The last two
// entries have an empty menuItem, so attach wires nothing for them and only a direct
// showReferencePicture call reaches them. Keys are compared exactly and the first match wins, so
// "hex" differs from its menu item "Hex".
constexpr std::array<HelpTopic, 44> topics{{
    {"ref_data_dbm_to_rms_voltage_conversion", "ref_data_dbm_to_rms_voltage_conversion.jpg",
     "dBm to rms Voltage Conversion", "ref_data_dbm_to_rms_voltage_conversion"},
    {"ref_data_dbm_to_pp_voltage_conversion", "ref_data_dbm_to_pp_voltage_conversion.jpg",
     "dBm to pp Voltage Conversion (CW)", "ref_data_dbm_to_pp_voltage_conversion"},
    {"ref_data_dbm_to_watt_conversion", "ref_data_dbm_to_watt_conversion.jpg", "dBm to Watt Conversion",
     "ref_data_dbm_to_watt_conversion"},
    {"hex", "hex.jpg", "Decimal to Binary Conversion", "Hex"},
    {"evm", "evm.jpg", "EVM % to dB Conversion", "evm"},
    {"gain", "gain.jpg", "Gain in dB", "gain"},
    {"ref_data_frequency_bands", "ref_data_frequency_bands.jpg", "IEEE Frequency Band Designations",
     "ref_data_frequency_bands"},
    {"mil_to_mm", "mil_to_mm.jpg", "mil to mm Conversion", "mil_to_mm"},
    {"mm_to_mil", "mm_to_mil.jpg", "mm to mil Conversion", "mm_to_mil"},
    {"constants", "constants.jpg", "Physical Constants", "constants"},
    {"Pi_Pad_Attenuator", "Pi_Pad_Attenuator.jpg", "Pi Pad Attenuator using 1% Standard Resistors",
     "Pi_Pad_Attenuator"},
    {"Return_Loss_to_VSWR_Conversion", "Return_Loss_to_VSWR_Conversion.jpg", "RL to VSWR",
     "Ref_Data_RL_to_VSWR_Conversion"},
    {"RL_to_VSWR_Conversion_Graphical", "RL_to_VSWR_Conversion_Graphical.jpg",
     "Return Loss to VSWR Conversion Plot", "RL_to_VSWR_Conversion_Graphical"},
    {"capacitors", "capacitors.jpg", "Standard Capacitor Values", "capacitors"},
    {"inductors", "inductors.jpg", "Standard Inductor Values", "inductors"},
    {"resistors", "resistors.jpg", "Standard Resistor Values", "resistors"},
    {"T_Pad_Attenuator", "T_Pad_Attenuator.jpg", "T Pad Attenuator using 1% Standard Resistors",
     "T_Pad_Attenuator"},
    {"Help_Vantrel_Bug_List", "Help_Vantrel_Bug_List.jpg", "Vantrel Bug List", "Help_Vantrel_Bug_List"},
    {"Help_ACLR_Calculation", "Help_ACLR_Calculation.jpg", "ACLR Calculation", "Help_ACLR_Calculation"},
    {"KQ4471", "Help_KQ4471.jpg", "KQ4471/3/6 Input and Output Impedance", "Help_KQ4471"},
    {"Help_DAC_OP1dB", "Help_DAC_OP1dB.jpg", "DAC OP1dB", "Help_DAC_OP1dB"},
    {"CustomDevices", "Help_CustomDevices.jpg", "How to Create and Store Custom Devices",
     "Help_CustomDevices"},
    {"HowVantrelworks", "Help_HowVantrelworks.jpg", "How Vantrel Works", "Help_HowVantrelworks"},
    {"InterstageMismatch", "Help_InterstageMismatch.jpg", "Interstage Impedance Mismatch",
     "Help_InterstageMismatch"},
    {"Help_IP3_Calculation", "Help_IP3_Calculation.jpg", "IP3 Calculation", "Help_IP3_Calculation"},
    {"ModulatorGain", "Help_ModulatorGain.jpg", "IQ Modulator Gain and Noise Figure", "Help_ModulatorGain"},
    {"Help_IQModulatorVersions", "Help_IQModulatorVersions.jpg", "IQ Modulator Versions",
     "Help_IQModulatorVersions"},
    {"Help_fileconversion15to16", "Help_fileconversion15to16.jpg",
     "Loading Signal Chains Created in Vantrel Rev. 1.5", "Help_fileconversion15to16"},
    {"MixerFrequency", "Help_MixerFrequency.jpg", "Mixer Input and Output Frequencies", "Help_Mixers"},
    {"KQ3319", "Help_KQ3319.jpg", "Multi-Function Devices", "Help_MultiFunctionDevices"},
    {"Help_Peak_Backoff", "Help_Peak_Backoff.jpg", "Peak Backoff", "Help_Peak_Backoff"},
    {"Help_Peak_Envelope_Power", "Help_Peak_Envelope_Power.jpg", "Peak Envelope Power (PEP)",
     "Help_Peak_Envelope_Power"},
    {"Help_operating_system", "Help_operating_system.jpg", "Recommended Operating Systems",
     "Help_operating_system"},
    {"ScreenResolution", "Help_ScreenResolution.jpg", "Recommended Screen Resolution",
     "Help_ScreenResolution"},
    {"Help_RMS_Backoff", "Help_RMS_Backoff.jpg", "RMS Backoff", "Help_RMS_Backoff"},
    {"Help_SFDR_Calculation", "Help_SFDR_Calculation.jpg", "SFDR Calculation", "Help_SFDR_Calculation"},
    {"Simulating the KQR7702 Dual DGA-VGA and Low Pass Filter",
     "Simulating the KQR7702 Dual DGA-VGA and Low Pass Filter.jpg",
     "Simulating the KQR7702 Dual DGA-VGA and Low Pass Filter", "mnuHelpSimKQR7702"},
    {"DualsSupplyCurrent", "Help_DualsSupplyCurrent.jpg", "Supply Current for Dual Devices", "Help_Duals"},
    {"Help_Rload", "Help_Rload.jpg", "Using the Rload Element", "Help_Rload"},
    {"DACVERSIONSANDDACGAIN", "Help_DAC_VERSIONS_AND_GAIN.jpg", "Understanding DAC Versions and DAC Gain",
     "Help_DACVERSIONSANDDACGAIN"},
    {"VoltageGainPowerGain", "Help_VoltageGainPowerGain.jpg", "Voltage Gain vs. Power Gain",
     "Help_VoltageGainPowerGain"},
    {"ContactUs", "Help_ContactUs.jpg", "Contact Us", "Help_Contact"},
    {"Mixer", "Help_MixerFrequency.jpg", "Mixer Input and Output Frequencies", ""},
    {"ImportToExcel", "Help_ImportToExcel.jpg", "Exporting Signal Chain Data to Excel", ""},
}};

// 64 << 20 is 67,108,864 bytes. Larger files end in a FileError inside readWholeFile, and
// jpegFileSize turns that into nullopt.
constexpr std::size_t maxPictureBytes = 64u << 20;

// Reads byte i as 0..255. A plain char may be signed, and 0xFF would then compare as -1 against
// the marker constants. Callers check i against the size first.
unsigned byteAt(std::string_view b, std::size_t i) {
    return static_cast<unsigned char>(b[i]);
}

// Start-of-frame markers carry the image size. C4, C8 and CC lie in the same C0..CF range but are
// not frame headers, so the walk skips them like any other segment.
bool isFrameHeader(unsigned m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

}  // namespace

std::span<const HelpTopic> helpTopics() {
    return topics;
}

// Linear search; an unknown key gives nullptr, which showReferencePicture turns into an untitled,
// empty viewer.
const HelpTopic* findHelpTopic(std::string_view key) {
    for (const HelpTopic& t : topics)
        if (key == t.key) return &t;
    return nullptr;
}

// Walks the marker segments that follow the start-of-image marker FF D8. Each big-endian length
// counts its own two bytes. Example: FF E0 00 10 jumps 16 bytes from the length field to the next
// marker. FF C0 00 11 08 01 E0 02 80 yields height 0x01E0 = 480 and width 0x0280 = 640.
std::optional<PictureSize> readJpegSize(std::string_view b) {
    // Fewer than four bytes cannot hold the start marker plus one further marker, so they are
    // refused before any indexing.
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return std::nullopt;
    std::size_t pos = 2;
    while (pos < b.size()) {
        // Segments must follow one another directly. Anything other than 0xFF here means the bytes
        // are not a JPEG or the length walk lost its place.
        if (byteAt(b, pos) != 0xFF) return std::nullopt;
        while (pos < b.size() && byteAt(b, pos) == 0xFF) ++pos;  // fill bytes
        if (pos >= b.size()) return std::nullopt;
        const unsigned marker = byteAt(b, pos++);
        // These markers have no length field, so the walk moves on right after the marker byte.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a segment
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00)
            return std::nullopt;  // no frame before the data
        // Both length bytes must lie inside the buffer before they are read.
        if (pos + 2 > b.size()) return std::nullopt;
        const std::size_t length = (byteAt(b, pos) << 8) | byteAt(b, pos + 1);
        // A length of 0 or 1 would not advance pos past the length field and could loop forever. A
        // length running past the end means the data is cut short.
        if (length < 2 || pos + length > b.size()) return std::nullopt;
        if (isFrameHeader(marker)) {
            // Height and width follow the two length bytes and one precision byte (offsets 3..6),
            // so the segment needs at least 7 bytes.
            if (length < 7) return std::nullopt;
            const int height = static_cast<int>((byteAt(b, pos + 3) << 8) | byteAt(b, pos + 4));
            const int width = static_cast<int>((byteAt(b, pos + 5) << 8) | byteAt(b, pos + 6));
            // A zero dimension cannot size the viewer, so it counts as unreadable.
            if (width == 0 || height == 0) return std::nullopt;
            return PictureSize{width, height};
        }
        pos += length;
    }
    // The bytes ran out between segments before any frame header.
    return std::nullopt;
}

// Every read failure collapses into nullopt here. So does a file that reads but holds no frame
// header, through readJpegSize.
std::optional<PictureSize> jpegFileSize(const std::string& path) {
    try {
        return readJpegSize(form::readWholeFile(path, maxPictureBytes));
    } catch (const form::FileError&) {
        return std::nullopt;  // missing, unreadable, too large, or not a regular file
    }
}

// Starts hidden at a placeholder size. showReferencePicture resizes both the image and the window
// for each picture.
frmSelections::frmSelections()
    : Form("frmSelections"), Img_sel(this, "Img_sel", -1, form::ControlKind::Image), Print(this, "Print") {
    // The viewer sizes itself from the picture with room for its border, caption and menu bar.
    sizeIncludesFrame = true;
    setVisible(false);
    move(600, 600, 4800, 3600);
    Img_sel.move(0, 0, 0, 0);
    Print.setCaption("&Print");
}

// Keeps a reference to the caller's string, which must therefore outlive the about box. Form_Load
// shows the value it holds at that moment.
aboutform::aboutform(const std::string& databaseVersion)
    : Form("aboutform"),
      Label6(this, "Label6"),
      lblDbVersion(this, "lblDbVersion"),
      Command1(this, "Command1"),
      databaseVersion_(databaseVersion) {
    constexpr form::Color vb3DLight = 0x80000016;
    setVisible(false);
    setCaption("About Vantrel");
    move(0, 0, 6960, 3600);
    setBackColor(vb3DLight);
    Label6.setCaption("Vantrel Version 1.8");
    Label6.move(2040, 240, 2775, 240);
    Label6.setFont({"MS Sans Serif", 12, true});
    Label6.setAlignment(form::Alignment::Center);
    Label6.setBackColor(vb3DLight);
    lblDbVersion.move(1440, 600, 4155, 240);
    lblDbVersion.setFont({"MS Sans Serif", 9.75, false});
    lblDbVersion.setAlignment(form::Alignment::Center);
    lblDbVersion.setBackColor(vb3DLight);
    Command1.setCaption("OK");
    Command1.move(2640, 3000, 1815, 495);
    Command1.setTabIndex(0);
    // The caption and the centring wait for Load because they use screenWidth and screenHeight,
    // which help_about_Click sets just before each showing.
    onLoad = [this] { Form_Load(); };
    Command1.onClick = [this] { unload(); };
}

void aboutform::Form_Load() {
    lblDbVersion.setCaption("Database Version : " + databaseVersion_);
    // Centred on the screen; the window has no owner.
    move((screenWidth - width()) / 2, (screenHeight - height()) / 2, width(), height());
    if (Command1.isUsable()) Command1.setFocus();
}

HelpPictures::HelpPictures(form::MainForm& main, form::Dialogs& dialogs, const std::string& referenceFolder,
                           const std::string& databaseVersion, form::WindowHost& windows, WindowPrinter& printer)
    : main_(main),
      dialogs_(dialogs),
      referenceFolder_(referenceFolder),
      windows_(windows),
      printer_(printer),
      about_(databaseVersion) {}

HelpPictures::~HelpPictures() = default;

void HelpPictures::attach() {
    for (const HelpTopic& t : topics) {
        if (!*t.menuItem) continue;
        // Menu item names the main form does not know are passed over. The key is copied into the
        // handler so each item passes its own topic.
        if (form::MenuItem* item = main_.menuItem(t.menuItem)) {
            const std::string key = t.key;
            item->onClick = [this, key] { showReferencePicture(key); };
        }
    }
    main_.help_about.onClick = [this] { help_about_Click(); };
}

void HelpPictures::showReferencePicture(const std::string& key) {
    std::string title;
    std::string path;
    if (const HelpTopic* t = findHelpTopic(key)) {
        path = referenceFolder_ + t->file;
        title = t->title;
    }
    // Made on the first request and kept. The Print handler is wired only here, once.
    if (!viewer_) {
        viewer_ = std::make_unique<frmSelections>();
        viewer_->screenWidth = main_.screenWidth;
        viewer_->screenHeight = main_.screenHeight;
        viewer_->Print.onClick = [this] { Print_Click(); };
    }
    frmSelections& v = *viewer_;
    try {
        v.setVisible(false);
        v.setCaption(title);
        PictureSize size;
        // An unknown key leaves path empty, skips the measuring and loads an empty path at size
        // 0x0.
        if (!path.empty()) {
            const auto read = jpegFileSize(path);
            // The catch below leaves the viewer hidden and shows no message.
            if (!read) throw std::runtime_error("not a readable picture");
            size = *read;
        }
        v.Img_sel.setPicture(path);
        // Example: a 640x480 picture becomes 9600x7200 twips, and the window 9840x8060. The window
        // keeps its current position.
        v.Img_sel.move(0, 0, size.width * TwipsPerPicturePixel, size.height * TwipsPerPicturePixel);
        v.move(v.left(), v.top(), v.Img_sel.width() + 240, v.Img_sel.height() + 860);
        windows_.showModeless(v, &main_);
    } catch (const std::exception&) {
        v.setVisible(false);
    }
}

// The screen size is copied from the main form before each showing, because Form_Load centres the
// box from it.
void HelpPictures::help_about_Click() {
    about_.screenWidth = main_.screenWidth;
    about_.screenHeight = main_.screenHeight;
    windows_.showModal(about_, nullptr);
}

void HelpPictures::Print_Click() {
    // Before the first picture request there is no viewer, so nothing is printed.
    if (viewer_) printFormImage(dialogs_, printer_, *viewer_, form::PageOrientation::Landscape);
}

}  // namespace vantrel::mainwindow
