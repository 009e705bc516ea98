#pragma once
// Fakes of the neighbours the core calls up into.
#include "core/chartservices.h"
#include "core/mainwindowservices.h"

namespace vantrel::testing {

class FakeMainWindow : public core::MainWindowServices {
public:
    int chartLoads = 0;
    int layouts = 0;
    int modeSwitches = 0;
    void loadChartData() override { ++chartLoads; }
    void layoutMainWindow() override { ++layouts; }
    void applyTxRxMode() override { ++modeSwitches; }
};

class FakeCharts : public core::ChartServices {
public:
    int markerResets = 0;
    // Only calls that clear the flag are counted.
    void setChartMarkerSizeSet(bool value) override {
        if (!value) ++markerResets;
    }
};

}  // namespace vantrel::testing
