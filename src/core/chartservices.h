#pragma once
// What the core calls up into the chart tab. The chart tab implements it and start-up wires it.

namespace vantrel::core {

class ChartServices {
public:
    virtual ~ChartServices() = default;
    // The chart's one-time marker size setting; the recalculation sets it false when no stage is cascaded,
    // so that the size is applied again at the next drawing of a non-empty chart.
    virtual void setChartMarkerSizeSet(bool value) = 0;
};

}  // namespace vantrel::core
