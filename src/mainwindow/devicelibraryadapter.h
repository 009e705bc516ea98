#pragma once
// The device library as the chain file reader calls it: the part and gain-setting lists of a stage.
#include <string>

#include "core/devicelibraryservices.h"
#include "devicelib/devicelists.h"
#include "devicelib/speclookup.h"

namespace vantrel::mainwindow {

class DeviceLibraryAdapter : public core::DeviceLibraryServices {
public:
    DeviceLibraryAdapter(devicelib::DeviceLists& lists, devicelib::SpecLookup& lookup)
        : lists_(lists), lookup_(lookup) {}
    // DeviceLists::loadStagePartList (the stage's PartNumber becomes "PartNumber").
    void loadStagePartList(const std::string& deviceType, int stage) override {
        lists_.loadStagePartList(deviceType, stage);
    }
    // SpecLookup::loadStageGainList at the stored frequency nearest to frequency (MHz).
    void loadStageGainList(int stage, const std::string& partNumber, double frequency) override {
        lookup_.loadStageGainList(stage, partNumber, frequency);
    }

private:
    devicelib::DeviceLists& lists_;
    devicelib::SpecLookup& lookup_;
};

}  // namespace vantrel::mainwindow
