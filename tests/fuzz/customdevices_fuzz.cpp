// libFuzzer harness for the custom devices file reader (build with clang and -DVANTREL_FUZZ=ON): any bytes
// parse or fail with error 5, and what was parsed writes and reads back to the same records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "devicelib/customdevice.h"
#include "devicelib/customdevicesxml.h"
#include "form/runtimeerror.h"
#include "form/utf8.h"

namespace {

using namespace vantrel::devicelib;

// Compares every string field of the two specs by exact equality, so any change in one character,
// in any field, after the write and read counts as a difference.
bool sameSpec(const CustomDeviceSpec& a, const CustomDeviceSpec& b) {
    return a.msDeviceID == b.msDeviceID && a.msFrequency == b.msFrequency && a.msGain == b.msGain &&
           a.msOIP3 == b.msOIP3 && a.msOP1dB == b.msOP1dB && a.msNF == b.msNF && a.msGain_W == b.msGain_W &&
           a.msOIP3_W == b.msOIP3_W && a.msOP1dB_W == b.msOP1dB_W && a.msNF_W == b.msNF_W &&
           a.msCustomSpec == b.msCustomSpec && a.msIsRxMode == b.msIsRxMode && a.msInputZ == b.msInputZ &&
           a.msOutputZ == b.msOutputZ;
}

// The header fields and the spec counts are compared first, so the loop below only reads indices
// that exist in both collections.
bool sameDevice(const CustomDevice& a, const CustomDevice& b) {
    if (a.msPartNumber != b.msPartNumber || a.msDeviceType != b.msDeviceType || a.msVoltage != b.msVoltage ||
        a.msCurrent != b.msCurrent || a.msFreqLow != b.msFreqLow || a.msFreqHigh != b.msFreqHigh ||
        a.msCustomPart != b.msCustomPart || a.msTxMode != b.msTxMode || a.msRxMode != b.msRxMode ||
        a.mcolDeviceSpec.Count() != b.mcolDeviceSpec.Count())
        return false;
    // The collections are 1-based: indices run from 1 to Count() inclusive, and an empty spec list
    // skips the loop.
    for (std::int32_t i = 1; i <= a.mcolDeviceSpec.Count(); ++i)
        if (!sameSpec(a.mcolDeviceSpec.Item(i), b.mcolDeviceSpec.Item(i))) return false;
    return true;
}

// A field converts or fails with a type mismatch or an overflow, nothing else.
void convert(const std::string& field) {
    // Each converter is tried on its own, so a refusal by the number reader does not stop the flag
    // reader from running on the same text. Only error 13 or 6 is an accepted refusal; any other
    // error number aborts so the fuzzer reports it.
    try {
        customFieldNumber(field);
    } catch (const vantrel::form::RuntimeError& e) {
        if (e.number() != 13 && e.number() != 6) std::abort();
    }
    try {
        customFieldFlag(field);
    } catch (const vantrel::form::RuntimeError& e) {
        if (e.number() != 13 && e.number() != 6) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The raw bytes are decoded to text first, and every later step sees only that decoded string.
    // Encoding a value for XML and decoding it again must give back exactly that text.
    const std::string text = vantrel::form::utf8::decodeText(bytes);
    if (decodeXmlValue(encodeXmlValue(text)) != text) std::abort();

    CustomDevice_Collection devices;
    try {
        // Only runtime error 5 counts as a refused file. Any other error number aborts, and a
        // refused file ends the run, since there is nothing to write back.
        parseDevicesXml(joinLines(text), devices);
    } catch (const vantrel::form::RuntimeError& e) {
        if (e.number() != 5) std::abort();
        return 0;
    }
    for (std::int32_t d = 1; d <= devices.Count(); ++d) {
        const CustomDevice& device = devices.Item(d);
        // For each parsed device, the voltage, current and custom-part fields and each spec's
        // frequency go through both converters.
        for (const std::string* f : {&device.msVoltage, &device.msCurrent, &device.msCustomPart}) convert(*f);
        for (std::int32_t s = 1; s <= device.mcolDeviceSpec.Count(); ++s)
            convert(device.mcolDeviceSpec.Item(s).msFrequency);
    }

    // The fixed stamp makes the written text depend only on the records. The output is decoded the
    // same way as the fuzz input before it is parsed again, so both parses see text prepared
    // alike.
    const std::string written = composeCustomDevicesXml("20260101 00:00", devices);
    CustomDevice_Collection again;
    parseDevicesXml(joinLines(vantrel::form::utf8::decodeText(written)), again);  // must not throw: the writer's own file
    // The counts are checked first, so the per-index comparison below stays inside both
    // collections.
    if (again.Count() != devices.Count()) std::abort();
    for (std::int32_t d = 1; d <= devices.Count(); ++d)
        if (!sameDevice(devices.Item(d), again.Item(d))) std::abort();
    return 0;
}
