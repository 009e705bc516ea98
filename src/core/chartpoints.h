#pragma once
// The chart points: one ChartData per stage cascaded by the last recalculation, in stage order, and the
// collection that holds them. The core fills them; the chart tab and the exports only read them.
#include <string>
#include <vector>

namespace vantrel::core {

// One chart point; doubles are stored rounded to 2 decimals by the cascade.
struct ChartData {
    std::string msPartType;  // text of the stage's Combo_devType
    std::string msPartNr;    // text of the stage's Combo_part
    double mdPRMS_dBm = 0;   // dBm, cascaded output power after the stage
    double mdPPEAK_dBm = 0;  // dBm, output power plus the PEP-to-RMS ratio
    double mdIP3_dBm = 0;    // dBm, cascaded OIP3 after the stage
    double mdP1dB_dBm = 0;   // dBm, cascaded OP1dB after the stage
    double mdIMD_dBc = 0;    // dBc, 2 * (output power - 3 - OIP3)
    double mdNoise_dBm = 0;  // dBm, output noise in the analysis bandwidth
};

// Ordered points at 1-based positions 1..Count; the collection keeps its own copies.
class ChartData_Collection {
public:
    // True when the points were computed in transmit mode.
    bool mbIsTxMode = true;

    int Count() const { return static_cast<int>(points_.size()); }
    // The stored point at position 1..Count; RuntimeError 5 outside. Valid until the collection changes.
    ChartData& Item(int position);
    const ChartData& Item(int position) const;
    // Removes the point at 1..Count (later points move up); RuntimeError 5 outside.
    void Remove(int position);
    // Removes every point.
    void Clear() { points_.clear(); }
    // Appends a copy of point and returns the stored copy (valid until the collection changes).
    ChartData& Add(const ChartData& point);
    // Releases the storage; the collection is empty afterwards.
    void TearDown();

    const std::vector<ChartData>& points() const { return points_; }

private:
    std::vector<ChartData> points_;
};

}  // namespace vantrel::core
