#pragma once
// What the core calls in the device library: the per-stage part and gain-setting lists. The program wires
// the device library's implementation; tests pass fakes.
#include <string>

namespace vantrel::core {

class DeviceLibraryServices {
public:
    virtual ~DeviceLibraryServices() = default;
    // Refills the stage's part list and combo for the device type; the stage's PartNumber becomes a
    // placeholder. Failures (a database error) are thrown to the caller.
    virtual void loadStagePartList(const std::string& deviceType, int stage) = 0;
    // Refills the stage's gain-setting list and combo with the part's settings at the stored frequency
    // nearest to frequency (MHz). Failures are thrown to the caller.
    virtual void loadStageGainList(int stage, const std::string& partNumber, double frequency) = 0;
};

}  // namespace vantrel::core
