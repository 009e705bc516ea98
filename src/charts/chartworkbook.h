#pragma once
// The spreadsheet of the chart export: a real .xlsx workbook of one sheet with one column per chart point
// and one row per charted quantity.
#include <array>
#include <string>

#include "core/chartpoints.h"

namespace vantrel::charts {

// Row labels of the six charted quantities, in chart and sheet order.
inline constexpr std::array<const char*, 6> ChartQuantityLabels{
    "POUTRMS(dBm)", "POUTPEAK(dBm)", "OIP3(dBm)", "OP1dB(dBm)", "IMD(dBc)", "Output Noise(dBm)"};

// Value of quantity j (0..5, in the order of ChartQuantityLabels) of one point.
double chartQuantity(const core::ChartData& point, int j);

// Sheet header of point k (1-based): k, a blank, the device type, " - " and the part ("2 Mixer -
// PartNumber").
std::string chartColumnHeader(int k, const core::ChartData& point);

// Writes the workbook to path (replacing a file of that name): A1 empty, row 1 the column headers from B on,
// column A rows 2 to 7 the labels, the values as numbers; A1:Z1 and A1:A10 bold; columns A to Z as wide as
// their contents. RuntimeError (number and text of the writer) when the file cannot be written.
void writeChartWorkbook(const std::string& path, const core::ChartData_Collection& points);

// The first "ChartData<k>.xlsx" (k = 1, 2, ...) that does not exist in folder. Error 76 when the folder
// does not exist.
std::string nextChartWorkbookPath(const std::string& folder);

}  // namespace vantrel::charts
