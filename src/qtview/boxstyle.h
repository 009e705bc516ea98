#pragma once
// The program's widget style.
class QStyle;

namespace vantrel::qtview {

// Fusion, with the panel of a line edit (its base and its antialiased frame) drawn once for each size, state
// and palette and copied from then on when painted on the screen: a window of a few hundred boxes repaints
// many of them at each change, and the frame was most of a box's paint. Painting for a printer or into a
// recording draws the panel itself, so printed boxes stay lines. The caller owns the style (QApplication
// takes it with setStyle).
QStyle* createApplicationStyle();

}  // namespace vantrel::qtview
