#pragma once
// Draws the form model's Chart and Grid controls with Qt: the chart with Qt Charts (bars or lines, series
// colours and markers, axis label size, legend, plot backdrop), the grid in a QTableWidget (cell texts,
// bold and alignment per cell, column widths and row heights, wrapping, fixed rows).
#include <QFont>

#include "form/controls.h"

class QChartView;
class QTableWidget;

namespace vantrel::qtview {

// Draws the model's chart as it now stands into the view's chart, which is kept from one drawing to the
// next: lines, axes and labels are updated where they exist, and only what changed is set.
void drawChart(QChartView* view, const form::Chart& chart);

// Brings the table widget in line with the grid; cells take `font`, made bold where the grid says so.
void drawGrid(QTableWidget* table, const form::Grid& grid, const QFont& font);

// A marker image: the shape filled with the colour, size x size pixels.
QImage markerImage(form::ChartMarkerStyle shape, const QColor& color, int size);

}  // namespace vantrel::qtview
