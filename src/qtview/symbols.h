#pragma once
// Schematic symbols of the device types, drawn for the stage picture boxes, and the program's logo.
#include <QPixmap>
#include <string>

namespace vantrel::qtview {

// The picture of a key ("Amp", "Mixer", "Balun1to4", "Blank", "Logo", ...) at the given size; a null
// pixmap for a key it does not know.
QPixmap drawSymbol(const std::string& key, QSize size);

// drawSymbol, falling back to a placeholder with the key's text.
QPixmap symbolOrPlaceholder(const std::string& key, QSize size);

}  // namespace vantrel::qtview
