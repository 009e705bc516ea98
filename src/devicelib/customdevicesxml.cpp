/*
 * Writes and reads the custom devices file by plain string search rather than with an XML parser.
 * Composition appends fixed lines through appendLine and appendField, encoding every value with
 * encodeXmlValue. incompleteCustomDevicesXml reports whether a joined text is whole.
 * parseDevicesXml cuts the text into <Device> blocks, parseDeviceXml cuts each block into fields
 * and <DeviceSpec> pieces, and each field is located by getXmlTagValue and decoded by
 * decodeXmlValue. decodeXmlValue reverses exactly the references that encodeXmlValue emits.
 */
#include "devicelib/customdevicesxml.h"

#include "form/runtimeerror.h"
#include "form/utf8.h"

namespace vantrel::devicelib {

namespace {

constexpr std::string_view CrLf = "\r\n";

// Raises error 5 with a message naming the tag, whenever a closing tag is found before its opening
// tag.
[[noreturn]] void misplacedClosingTag(std::string_view name) {
    throw form::RuntimeError(
        form::errInvalidProcedureCall,
        "The custom devices file has a closing tag </" + std::string(name) + "> before its opening tag.");
}

// Produces indent<name>value</name> followed by CR LF; only the value is encoded, and the name is
// written as given.
void appendField(std::string& out, std::string_view indent, std::string_view name, const std::string& value) {
    out += indent;
    out += '<';
    out += name;
    out += '>';
    out += encodeXmlValue(value);
    out += "</";
    out += name;
    out += '>';
    out += CrLf;
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += CrLf;
}

// The references decodeXmlValue knows, and what each stands for.
struct Reference {
    std::string_view text;
    char ch;
};
// At each '&' these are tried in this order; none is a prefix of another, so the order does not
// change the result.
constexpr Reference NamedReferences[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

}  // namespace

std::string encodeXmlValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t n = form::utf8::sequenceLength(value, i);
        // A zero length is treated as an invalid byte: it becomes U+FFFD and only that single byte
        // is skipped, so scanning picks up again at the next byte.
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD: the file is always valid UTF-8
            ++i;
            continue;
        }
        // Multi-byte sequences are copied unchanged, because only single bytes can need escaping.
        if (n > 1) {
            out.append(value.substr(i, n));
            i += n;
            continue;
        }
        const char c = value[i++];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Control bytes other than tab, and DEL, become decimal references without leading
                // zeros: 0x0A gives "&#10;" and 0x7F gives "&#127;". Because CR and LF are
                // escaped, a value survives joinLines, which drops every raw CR and LF.
                if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
                    const unsigned v = static_cast<unsigned char>(c);
                    out += "&#";
                    // v is at most 127 here, so three digits are always enough.
                    if (v >= 100) out += static_cast<char>('0' + v / 100);
                    if (v >= 10) out += static_cast<char>('0' + v / 10 % 10);
                    out += static_cast<char>('0' + v % 10);
                    out += ';';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string decodeXmlValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        if (value[i] != '&') {
            out += value[i++];
            continue;
        }
        const std::string_view rest = value.substr(i);
        bool done = false;
        for (const auto& r : NamedReferences) {
            // This is a prefix match: "&amp;x" yields '&' and then 'x' on the next pass.
            if (rest.substr(0, r.text.size()) == r.text) {
                out += r.ch;
                i += r.text.size();
                done = true;
                break;
            }
        }
        if (done) continue;
        // Character references only for the control characters that encodeXmlValue writes that way.
        if (rest.size() >= 4 && rest[1] == '#') {
            std::size_t k = 2;
            unsigned v = 0;
            // At most three digits are read, because k stops at 5. This is enough for 127, but
            // "&#0010;" is therefore left undecoded.
            while (k < rest.size() && k < 5 && rest[k] >= '0' && rest[k] <= '9')
                v = v * 10 + (rest[k++] - '0');
            // Only values the encoder itself would escape are accepted, so "&#65;" or "&#9;" stay
            // literal text; this keeps decoding the exact inverse of encoding.
            if (k > 2 && k < rest.size() && rest[k] == ';' && ((v < 0x20 && v != '\t') || v == 0x7F)) {
                out += static_cast<char>(v);
                i += k + 1;
                continue;
            }
        }
        // Any other '&' is copied as it stands, and scanning resumes at the next character.
        out += value[i++];
    }
    return out;
}

std::string joinLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string getXmlTagValue(std::string_view text, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    // Both searches start at 0 independently, so the first occurrence of each tag wins. Example:
    // in "<Gain>3</Gain>", a is 0 and b is 7, giving "3". "<Gain>" cannot match "<Gain_W>".
    const std::size_t a = text.find(open);
    const std::size_t b = text.find(close);
    // A missing tag is not an error; the field simply becomes empty text.
    if (a == std::string_view::npos || b == std::string_view::npos) return {};
    // This holds when the closing tag starts before the opening tag ends.
    if (b < a + open.size()) misplacedClosingTag(name);
    return std::string(text.substr(a + open.size(), b - a - open.size()));
}

void parseDeviceSpecXml(std::string_view text, CustomDeviceSpec& spec) {
    // Each field is searched over the whole spec text. An absent field becomes an empty string,
    // which fails only when writeToDatabase converts it.
    const auto field = [&](std::string_view name) { return decodeXmlValue(getXmlTagValue(text, name)); };
    spec.msDeviceID = field("DeviceID");
    spec.msFrequency = field("Frequency");
    spec.msGain = field("Gain");
    spec.msOIP3 = field("OIP3");
    spec.msOP1dB = field("OP1dB");
    spec.msNF = field("NF");
    spec.msGain_W = field("Gain_W");
    spec.msOIP3_W = field("OIP3_W");
    spec.msOP1dB_W = field("OP1dB_W");
    spec.msNF_W = field("NF_W");
    spec.msCustomSpec = field("CustomSpec");
    spec.msIsRxMode = field("isRxMode");
    spec.msInputZ = field("InputZ");
    spec.msOutputZ = field("OutputZ");
}

void parseDeviceXml(std::string_view block, CustomDevice_Collection& devices) {
    CustomDevice device;
    const auto field = [&](std::string_view name) { return decodeXmlValue(getXmlTagValue(block, name)); };
    device.msPartNumber = field("PartNumber");
    device.msDeviceType = field("DeviceType");
    device.msVoltage = field("Voltage");
    device.msCurrent = field("Current");
    device.msFreqLow = field("FreqLow");
    device.msFreqHigh = field("FreqHigh");
    device.msCustomPart = field("CustomPart");
    device.msTxMode = field("TxMode");
    device.msRxMode = field("RxMode");
    // The DeviceSpecs content is taken undecoded because it is markup; only the first DeviceSpecs
    // element of the block is used.
    const std::string specs = getXmlTagValue(block, "DeviceSpecs");
    constexpr std::string_view Open = "<DeviceSpec>";
    constexpr std::string_view Close = "</DeviceSpec>";
    for (std::size_t pos = 0;;) {
        // Both searches start at pos, so each next pair is looked for after the previous closing
        // tag; a trailing unmatched <DeviceSpec> ends the loop.
        const std::size_t a = specs.find(Open, pos);
        const std::size_t b = specs.find(Close, pos);
        if (a == std::string::npos || b == std::string::npos) break;
        if (b < a + Open.size()) misplacedClosingTag("DeviceSpec");
        CustomDeviceSpec spec;
        parseDeviceSpecXml(std::string_view(specs).substr(a + Open.size(), b - a - Open.size()), spec);
        device.mcolDeviceSpec.Add(spec);
        pos = b + Close.size();
    }
    // The device is appended only after all its specs have parsed, so a throw anywhere above
    // leaves devices without this block.
    devices.Add(device);
}

std::string incompleteCustomDevicesXml(std::string_view text) {
    constexpr std::string_view RootOpen = "<CustomDevices";
    constexpr std::string_view RootClose = "</CustomDevices>";
    // rfind is used so that the last closing root tag counts.
    const std::size_t rootClose = text.rfind(RootClose);
    if (rootClose == std::string_view::npos) return "it ends before its closing </CustomDevices> tag";
    const std::size_t rootOpen = text.find(RootOpen);
    if (rootOpen == std::string_view::npos || rootOpen > rootClose)
        return "it has no opening <CustomDevices> tag";
    if (text.find("<Device>", rootClose) != std::string_view::npos)
        return "a <Device> element follows its closing </CustomDevices> tag";
    // Each element of the name opened in [from, to) must close before the next one opens and before `to`.
    const auto unclosed = [](std::string_view body, std::string_view name) {
        const std::string open = "<" + std::string(name) + ">";
        const std::string close = "</" + std::string(name) + ">";
        for (std::size_t pos = 0;;) {
            const std::size_t a = body.find(open, pos);
            if (a == std::string_view::npos) return false;
            const std::size_t b = body.find(close, a + open.size());
            if (b == std::string_view::npos) return true;
            const std::size_t next = body.find(open, a + open.size());
            if (next != std::string_view::npos && next < b) return true;
            pos = b + close.size();
        }
    };
    // Only the text between the two root tags is checked for unclosed elements.
    const std::string_view body = text.substr(rootOpen, rootClose - rootOpen);
    if (unclosed(body, "Device")) return "a <Device> element is not closed";
    if (unclosed(body, "DeviceSpecs")) return "a <DeviceSpecs> element is not closed";
    if (unclosed(body, "DeviceSpec")) return "a <DeviceSpec> element is not closed";
    return {};
}

void parseDevicesXml(std::string_view text, CustomDevice_Collection& devices) {
    constexpr std::string_view Open = "<Device>";
    constexpr std::string_view Close = "</Device>";
    for (std::size_t pos = 0;;) {
        const std::size_t a = text.find(Open, pos);
        // When no complete block remains, the loop ends quietly; for an empty text, devices gains
        // nothing.
        const std::size_t b = text.find(Close, pos);
        if (a == std::string_view::npos || b == std::string_view::npos) break;
        if (b < a + Open.size()) misplacedClosingTag("Device");
        // The block passed on includes its own <Device> and </Device> tags.
        parseDeviceXml(text.substr(a, b + Close.size() - a), devices);
        pos = b + Close.size();
    }
}

std::string composeCustomDevicesXml(const std::string& timeStamp, const CustomDevice_Collection& devices) {
    std::string out;
    // The time stamp sits in single quotes, and encodeXmlValue turns ' into &apos;, so the
    // attribute cannot be cut short.
    appendLine(out, "<CustomDevices DateTimeSaved='" + encodeXmlValue(timeStamp) + "' >");
    for (std::int32_t d = 1; d <= devices.Count(); ++d) {
        const CustomDevice& device = devices.Item(d);
        appendLine(out, "<Device>");
        appendField(out, "  ", "PartNumber", device.msPartNumber);
        appendField(out, "  ", "DeviceType", device.msDeviceType);
        appendField(out, "  ", "Voltage", device.msVoltage);
        appendField(out, "  ", "Current", device.msCurrent);
        appendField(out, "  ", "FreqLow", device.msFreqLow);
        appendField(out, "  ", "FreqHigh", device.msFreqHigh);
        appendField(out, "  ", "CustomPart", device.msCustomPart);
        appendField(out, "  ", "TxMode", device.msTxMode);
        appendField(out, "  ", "RxMode", device.msRxMode);
        appendLine(out, "  <DeviceSpecs>");
        // Specifications are written in collection order, 1..Count, which is the order
        // parseDeviceXml adds them back.
        for (std::int32_t s = 1; s <= device.mcolDeviceSpec.Count(); ++s) {
            const CustomDeviceSpec& spec = device.mcolDeviceSpec.Item(s);
            constexpr std::string_view In = "      ";
            appendLine(out, "    <DeviceSpec>");
            appendField(out, In, "DeviceID", spec.msDeviceID);
            appendField(out, In, "Frequency", spec.msFrequency);
            appendField(out, In, "Gain", spec.msGain);
            appendField(out, In, "OIP3", spec.msOIP3);
            appendField(out, In, "OP1dB", spec.msOP1dB);
            appendField(out, In, "NF", spec.msNF);
            appendField(out, In, "Gain_W", spec.msGain_W);
            appendField(out, In, "OIP3_W", spec.msOIP3_W);
            appendField(out, In, "OP1dB_W", spec.msOP1dB_W);
            appendField(out, In, "NF_W", spec.msNF_W);
            appendField(out, In, "CustomSpec", spec.msCustomSpec);
            appendField(out, In, "isRxMode", spec.msIsRxMode);
            appendField(out, In, "InputZ", spec.msInputZ);
            appendField(out, In, "OutputZ", spec.msOutputZ);
            appendLine(out, "    </DeviceSpec>");
        }
        appendLine(out, "  </DeviceSpecs>");
        appendLine(out, "</Device>");
    }
    appendLine(out, "</CustomDevices>");
    return out;
}

}  // namespace vantrel::devicelib
