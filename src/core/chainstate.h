#pragma once
// The program-wide state of the signal chain: per-stage records and lists, the running cascade and the
// chain globals. One ChainState lives for the whole run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::core {

inline constexpr int MaxStagesLimit = 20;

// The numbers of one stage. IP3 and P1dB are always output-referred.
struct StageSpec {
    bool SpecValid = false;   // holds a usable specification
    bool SpecRead = false;    // the stage's boxes have been read at least once
    double PowerGain = 0;     // dB
    double OIP3 = 100;        // dBm, output-referred
    double OP1dB = 90;        // dBm, output-referred
    double NF = 0;            // dB
    double Zin = 50;          // ohm
    double Zout = 50;         // ohm
    double InputPower = 0;    // dBm, as set by the intake
    double Vcc = 0;           // V
    double Isup = 0;          // mA
    double VoltageGain = 0;   // dB: PowerGain - 20*log10(sqrt(Zin/Zout))
    double PowerGainLin = 0;  // ratio: 10^(PowerGain/10)
    double OutputPower = 0;   // dBm: InputPower + PowerGain
    double OIP3_W = 0;        // W: 10^((OIP3-30)/10)
    double OP1dB_W = 0;       // W: 10^((OP1dB-30)/10)
    double NoiseFactor = 0;   // ratio: 10^(NF/10)
    double DcPower = 0;       // W: Isup/1000 * Vcc
};

// The device choice of one stage.
struct StageDevice {
    std::string DeviceType = "Device";     // "Device": none chosen
    std::string PartNumber = "PartNumber";  // "PartNumber": none chosen; "Temp Part": typed figures
    double Frequency = 0;                   // MHz; the key of the specification lookup
    double Reserved = 0;                    // kept with the stage and in chain files, no meaning of its own
    double SelectedGain = 0;                // dB, gain setting of VGA/VVA and DGA/DSA parts
    bool GainChosen = false;                // a gain setting has been confirmed
    bool TempPart = false;                  // figures are user-defined
    bool Enabled = true;                    // takes part in the cascade (false: bypassed)
};

// A list of strings whose copies share one list until one of them is changed, which then takes a copy of
// its own (copy on write). A library's part list of thousands of names is one list in memory for every
// stage, and for the combo boxes that show it. Read like a const std::vector<std::string>.
class SharedStrings {
public:
    using Vector = std::vector<std::string>;
    using value_type = std::string;
    using size_type = std::size_t;
    using const_reference = const std::string&;
    using reference = const std::string&;
    using const_iterator = Vector::const_iterator;
    using iterator = const_iterator;

    SharedStrings() = default;
    SharedStrings(Vector items) { own(std::move(items)); }
    // Shares a list made elsewhere (a combo box's items); a change copies it first.
    SharedStrings(std::shared_ptr<const Vector> items) : list_(std::move(items)) {}

    const Vector& vector() const { return list_ ? *list_ : none(); }
    operator const Vector&() const { return vector(); }
    // The list itself, for sharing it with a combo box.
    std::shared_ptr<const Vector> shared() const { return list_ ? list_ : std::make_shared<const Vector>(); }

    std::size_t size() const { return vector().size(); }
    bool empty() const { return vector().empty(); }
    const std::string& operator[](std::size_t k) const { return vector()[k]; }
    const std::string& at(std::size_t k) const { return vector().at(k); }
    const std::string& front() const { return vector().front(); }
    const std::string& back() const { return vector().back(); }
    const_iterator begin() const { return vector().begin(); }
    const_iterator end() const { return vector().end(); }

    void push_back(std::string item) { writable().push_back(std::move(item)); }
    void clear() {
        if (!empty()) own({});
    }

    friend bool operator==(const SharedStrings& a, const Vector& b) { return a.vector() == b; }
    friend bool operator==(const SharedStrings& a, const SharedStrings& b) {
        return a.list_ == b.list_ || a.vector() == b.vector();
    }

private:
    static const Vector& none() {
        static const Vector empty;
        return empty;
    }
    void own(Vector items) {
        auto made = std::make_shared<Vector>(std::move(items));
        writable_ = made.get();
        list_ = std::move(made);
    }
    // The list, made this object's own first unless no one else holds it.
    Vector& writable() {
        if (!writable_ || list_.use_count() != 1) own(vector());
        return *writable_;
    }
    std::shared_ptr<const Vector> list_;
    Vector* writable_ = nullptr;  // list_, when a SharedStrings made it (not taken from elsewhere)
};

// One list of strings mirroring a stage combo box, item for item. Count is 32-bit: a mode of a large parts
// library can hold more than 32,767 parts.
struct StageList {
    SharedStrings Items;
    std::int32_t Count = 0;
    void clear() {
        Items.clear();
        Count = 0;
    }
    void add(const std::string& item) {
        Items.push_back(item);
        Count = static_cast<std::int32_t>(Items.size());
    }
};

// The running cascade and the chain results (see the field comments for units).
struct CascadeResult {
    double VoltageGain = 0;          // dB
    double OIP3 = 0;                 // dBm
    double OP1dB = 0;                // dBm
    double NF = 0;                   // dB
    double InputPower = 0;           // dBm, input of the stage being cascaded
    double PowerGain = 0;            // dB, gains and mismatch losses
    double PowerGainLin = 0;         // ratio
    double OutputPower = 0;          // dBm
    double OIP3_W = 0;               // W
    double OP1dB_W = 0;              // W
    double NoiseFactor = 0;          // ratio
    double NoiseDensity = 0;         // dBm/Hz
    double DcPower = 0;              // W
    double SNR = 0;                  // dB
    double SFDR = 0;                 // dB
    double IMD = 0;                  // dBc
    double ACLR = 0;                 // dB
    double Vrms = 0;                 // V (as shown after a recalculation: in the unit its label names)
    double Vpp = 0;                  // V (likewise)
    double NoiseVoltageDensity = 0;  // nV/rtHz (likewise)
    double RmsBackoff = 0;           // dB
    double PeakBackoff = 0;          // dB
    double RxSensitivity = 0;        // dBm
    double NoiseFloor = 0;           // dBm
};

// The six chain inputs: they live as the texts of the input panel's boxes and are converted when needed.
struct ChainInputs {
    double Pin = 0;                   // dBm
    double AnalysisBandwidth = 1;     // MHz (used in Hz)
    double PeakToAverageRatio = 0;    // dB
    double RmsBackoffWarning = 10;    // dB
    double PeakBackoffWarning = 1;    // dB
    double MinSnForDemodulation = 10; // dB
};

// What a stage's specification lookup was for: its part, its frequency (MHz) and, for a part stored per gain
// setting, the setting. The lookup warns of a frequency outside the part's stored range once per change.
struct LookupKey {
    std::string PartNumber;
    double Frequency = 0;
    bool GainSetting = false;
    double Gain = 0;  // dB, when GainSetting
    bool operator==(const LookupKey&) const = default;
};

struct ChainState {
    std::int16_t MaxStages = MaxStagesLimit;  // set once at start-up
    std::int16_t NumStages = 10;              // 1..MaxStages
    std::string TxRxMode = "Tx";              // "Tx" or "Rx", compared exactly
    bool ChainModified = false;
    std::string ChainFileName;
    std::string ChainFilePath;
    std::string UndoChainFileName;
    std::string UndoChainFilePath;
    std::string BackupChainFile;  // temp.sgc in the per-user data folder
    std::string TxAutoChainFile;  // tx_auto.sgc
    std::string RxAutoChainFile;  // rx_auto.sgc
    double CascadeZin = 0;        // ohm, Zin of the stage being cascaded
    double PrevStageZout = 0;     // ohm, Zout of the last stage cascaded
    CascadeResult Cascade;

    std::vector<StageSpec> StageSpecs = std::vector<StageSpec>(MaxStagesLimit);
    std::vector<StageDevice> StageDevices = std::vector<StageDevice>(MaxStagesLimit);
    std::vector<StageList> StageDeviceTypeLists = std::vector<StageList>(MaxStagesLimit);
    std::vector<StageList> StagePartLists = std::vector<StageList>(MaxStagesLimit);
    std::vector<StageList> StageGainLists = std::vector<StageList>(MaxStagesLimit);
    std::vector<double> LastLookupFrequency = std::vector<double>(MaxStagesLimit, -1.0);  // MHz; -1: none
    // Per stage, the last lookup that found rows; none after the stage's device was reset.
    std::vector<std::optional<LookupKey>> LastRangeLookup =
        std::vector<std::optional<LookupKey>>(MaxStagesLimit);

    bool isTx() const { return TxRxMode == "Tx"; }
};

// Resets the stage's numbers to their defaults (not in use).
void initStageSpec(ChainState& chain, int stage);
// Resets the stage's device choice (enabled) and forgets its last lookup frequency.
void initStageDevice(ChainState& chain, int stage);
// A stage is in use when its specification is valid or its boxes have been read.
bool isStageInUse(const ChainState& chain, int stage);

}  // namespace vantrel::core
