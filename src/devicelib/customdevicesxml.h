#pragma once
// The text of the custom devices file CustomDevices.Xml, composed and parsed by hand: fixed element names,
// fixed indentation, lines ended by CR LF, no declaration. Values are written with the five XML references
// (&amp; &lt; &gt; &quot; &apos;) and control characters as &#n;, so that no value can close or open an
// element; the reader undoes exactly these and keeps any other '&' as it stands, so files written without
// any encoding still read as before.
#include <cstddef>
#include <string>
#include <string_view>

#include "devicelib/customdevice.h"

namespace vantrel::devicelib {

// File name of the custom devices file in the per-user data folder.
inline constexpr const char* CustomDevicesFileName = "CustomDevices.Xml";

// Largest custom devices file the import reads (bytes); a larger one fails the import.
inline constexpr std::size_t MaxCustomDevicesFileSize = 64u * 1024u * 1024u;

// A value for the file: valid UTF-8 (invalid bytes become U+FFFD), the five XML characters and control
// characters other than tab as references.
std::string encodeXmlValue(std::string_view value);
// The value read back: the references encodeXmlValue writes are replaced, anything else is left as it is.
std::string decodeXmlValue(std::string_view value);

// The lines of the text joined without any separator: every CR and LF is dropped, indentation stays.
std::string joinLines(std::string_view text);

// The text between the first "<name>" and the first "</name>" (untrimmed, not decoded); empty when either
// is missing. A closing tag before its opening tag: RuntimeError 5.
std::string getXmlTagValue(std::string_view text, std::string_view name);

// Why the joined text is not a whole custom devices file, or "" when it is. Whole means: a <CustomDevices
// opening tag, a closing </CustomDevices> tag after it with no <Device> behind it, and before it every
// <Device>, <DeviceSpecs> and <DeviceSpec> element closed before the next one of its kind opens. A file cut
// short (empty, binary, or ended anywhere before its last line) is never whole; a whole file with no device
// is.
std::string incompleteCustomDevicesXml(std::string_view text);

// Appends every complete <Device> ... </Device> block of the joined text to devices, in file order; an
// incomplete block at the end and anything after the last complete one are ignored. A misplaced closing
// tag (</Device> before the next <Device>, </DeviceSpec> before the next <DeviceSpec>, a field's closing
// tag before its opening tag): RuntimeError 5, and devices may then hold part of the file.
void parseDevicesXml(std::string_view text, CustomDevice_Collection& devices);
// One device block into a new device appended to devices (with its specifications).
void parseDeviceXml(std::string_view block, CustomDevice_Collection& devices);
// The 14 fields of one specification's text into spec.
void parseDeviceSpecXml(std::string_view text, CustomDeviceSpec& spec);

// The whole file text for the devices (their fields already as value texts): the root line with the time
// stamp, each device with its specifications, the closing root line; every line ended by CR LF. The
// writer adds one more CR LF at the end of the file.
std::string composeCustomDevicesXml(const std::string& timeStamp, const CustomDevice_Collection& devices);

}  // namespace vantrel::devicelib
