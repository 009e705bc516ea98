// The chain file format: what the writer puts on each line, what the reader accepts, and that no input —
// truncated, malformed or random — escapes the parser or yields a count the stage arrays cannot hold.
#include "core/chainfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/localeguard.h"

namespace vantrel::core {
namespace {

// Splits text at each CR LF and returns the lines without their ends. A trailing fragment with no
// CR LF records a test failure and is dropped, so every caller here expects each line, the last
// included, to end in CR LF. Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

ChainFileContent sampleContent(int stages) {
    ChainFileContent c;
    c.TxRxMode = "Rx";
    c.NumStages = static_cast<std::int16_t>(stages);
    c.Pin = -0.25;
    for (int i = 0; i < stages; ++i) {
        ChainFileStage st;
        st.device.DeviceType = i % 2 ? "VGA/VVA" : "Amp";
        // The comma, blanks and double quotes in this text value are written unchanged, as
        // LinesOfEachKindAsWritten checks, because the value has a line of its own.
        st.device.PartNumber = "AB,12 \"x\" " + std::to_string(i);
        st.device.Frequency = 2400.5 + i;
        st.device.SelectedGain = -3.5;
        st.device.GainChosen = i % 2 == 1;
        st.device.TempPart = i % 3 == 0;
        st.spec.SpecValid = true;
        st.spec.SpecRead = i % 2 == 0;
        st.spec.PowerGain = 12.25 + i;
        st.spec.OIP3 = 30.1;
        st.spec.OP1dB = 20.7;
        st.spec.NF = 0.5;
        st.spec.Zin = 50;
        st.spec.Zout = 200;
        st.spec.Vcc = 3.3;
        st.spec.Isup = 120;
        st.spec.VoltageGain = 6.229;
        // These values have many significant digits, down to 4.14E-21 below, so a round trip shows
        // that no number loses digits on its way through the file.
        st.spec.PowerGainLin = 16.7880401812256;
        st.spec.OutputPower = -12.000000000001;
        st.spec.OIP3_W = 1.02329299228075;
        st.spec.OP1dB_W = 0.117489755493953;
        st.spec.NoiseFactor = 1.12201845430196;
        st.spec.DcPower = 4.14E-21;
        c.stages.push_back(st);
    }
    c.AnalysisBandwidth = 20;
    c.PeakToAverageRatio = 8.5;
    c.RmsBackoffWarning = 6;
    c.PeakBackoffWarning = 2;
    c.MinSnForDemodulation = 12;
    return c;
}

// Compares every device and figure field of two stages with exact equality, including Reserved and
// InputPower, which sampleContent leaves at their defaults. A round trip must therefore return
// each double exactly, not within a tolerance.
void expectSameStage(const ChainFileStage& a, const ChainFileStage& b) {
    EXPECT_EQ(a.device.DeviceType, b.device.DeviceType);
    EXPECT_EQ(a.device.PartNumber, b.device.PartNumber);
    EXPECT_EQ(a.device.Frequency, b.device.Frequency);
    EXPECT_EQ(a.device.Reserved, b.device.Reserved);
    EXPECT_EQ(a.device.SelectedGain, b.device.SelectedGain);
    EXPECT_EQ(a.device.GainChosen, b.device.GainChosen);
    EXPECT_EQ(a.device.TempPart, b.device.TempPart);
    const StageSpec& s = a.spec;
    const StageSpec& t = b.spec;
    EXPECT_EQ(s.SpecValid, t.SpecValid);
    EXPECT_EQ(s.SpecRead, t.SpecRead);
    // The first entry is spelled as std::pair so the list deduces pair<double, double>. Each pair
    // holds one field from each side.
    for (auto [x, y] : {std::pair{s.PowerGain, t.PowerGain},
                        {s.OIP3, t.OIP3},
                        {s.OP1dB, t.OP1dB},
                        {s.NF, t.NF},
                        {s.Zin, t.Zin},
                        {s.Zout, t.Zout},
                        {s.InputPower, t.InputPower},
                        {s.Vcc, t.Vcc},
                        {s.Isup, t.Isup},
                        {s.VoltageGain, t.VoltageGain},
                        {s.PowerGainLin, t.PowerGainLin},
                        {s.OutputPower, t.OutputPower},
                        {s.OIP3_W, t.OIP3_W},
                        {s.OP1dB_W, t.OP1dB_W},
                        {s.NoiseFactor, t.NoiseFactor},
                        {s.DcPower, t.DcPower}})
        EXPECT_EQ(x, y);
}

// A one-stage file has 34 lines. The header has four (marker, mode, count and input power), the
// stage has 25 at indices 4 to 28 (device fields, then the valid flag, the figures and the read
// flag), and five chain inputs follow. Numbers drop a leading zero, so -0.25 is written -.25.
// Flags are #TRUE# or #FALSE#, and the count carries one blank on each side.
TEST(ChainFileFormat, LinesOfEachKindAsWritten) {
    const std::string text = formatChainFile(sampleContent(1));
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], "Signal Chain");
    EXPECT_EQ(lines[1], "Rx");
    EXPECT_EQ(lines[2], " 1 ");
    EXPECT_EQ(lines[3], "-.25");
    EXPECT_EQ(lines[4], "Amp");
    EXPECT_EQ(lines[5], "AB,12 \"x\" 0");
    EXPECT_EQ(lines[6], "2400.5");
    EXPECT_EQ(lines[7], "0");
    EXPECT_EQ(lines[8], "-3.5");
    EXPECT_EQ(lines[9], "#FALSE#");
    EXPECT_EQ(lines[10], "#TRUE#");
    EXPECT_EQ(lines[11], "#TRUE#");
    EXPECT_EQ(lines[15], ".5");  // NF
    EXPECT_EQ(lines[27], "4.14E-21");
    EXPECT_EQ(lines[28], "#TRUE#");
    EXPECT_EQ(lines[29], "20");
    EXPECT_EQ(lines[33], "12");
    EXPECT_EQ(formatChainCount(10), " 10 ");
}

// The nine lines are the four header lines and the five chain-input lines; for example, 20 stages
// make 25 · 20 + 9 = 509 lines.
TEST(ChainFileFormat, LineCountIs25PerStagePlusNine) {
    for (int n : {1, 10, 20}) EXPECT_EQ(linesOf(formatChainFile(sampleContent(n))).size(), 25u * n + 9) << n;
}

// The guard sets a comma decimal separator for this test only. The writer must still put a point,
// and the text written under the comma locale must parse back to the same frequency.
TEST(ChainFileFormat, NumbersUseThePointInACommaLocale) {
    testing::LocaleGuard comma(',');
    const std::vector<std::string> lines = linesOf(formatChainFile(sampleContent(1)));
    EXPECT_EQ(lines[3], "-.25");
    EXPECT_EQ(lines[6], "2400.5");
    const ChainFileParse p = parseChainFile(formatChainFile(sampleContent(1)), 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read);
    EXPECT_EQ(p.content.stages[0].device.Frequency, 2400.5);
}

// Four stages are declared but only two are supplied. The writer fills the rest with cleared
// stages, whose device type reads back as Device, so the count line and the records agree and the
// chain inputs follow the fourth record.
TEST(ChainFileFormat, TheCountLineAlwaysMatchesTheStagesWritten) {
    ChainFileContent c = sampleContent(2);
    c.NumStages = 4;  // two records short: written as cleared stages
    const ChainFileParse p = parseChainFile(formatChainFile(c), 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read);
    ASSERT_EQ(p.content.stages.size(), 4u);
    EXPECT_EQ(p.content.stages[3].device.DeviceType, "Device");
    EXPECT_EQ(p.content.MinSnForDemodulation, 12);  // the trailer is where it belongs
}

// The second argument of parseChainFile is the highest count accepted (HeaderCases refuses 21
// against it). Twenty stages, the most it admits, must come back with every field and chain input
// unchanged.
TEST(ChainFileFormat, RoundTripKeepsEveryField) {
    const ChainFileContent c = sampleContent(20);
    const ChainFileParse p = parseChainFile(formatChainFile(c), 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read) << p.error;
    EXPECT_EQ(p.content.TxRxMode, "Rx");
    EXPECT_EQ(p.content.NumStages, 20);
    EXPECT_EQ(p.content.Pin, -0.25);
    ASSERT_EQ(p.content.stages.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        expectSameStage(p.content.stages[i], c.stages[i]);
    }
    EXPECT_EQ(p.content.AnalysisBandwidth, 20);
    EXPECT_EQ(p.content.PeakToAverageRatio, 8.5);
    EXPECT_EQ(p.content.RmsBackoffWarning, 6);
    EXPECT_EQ(p.content.PeakBackoffWarning, 2);
    EXPECT_EQ(p.content.MinSnForDemodulation, 12);
}

// Every number written reads back to the same double, whatever its digits: the file holds the shortest
// text that does, not fifteen digits.
TEST(ChainFileFormat, EveryNumberReadsBackToTheSameDouble) {
    // The fixed seed draws the same values on every run, so a failure repeats.
    std::mt19937_64 rng(1906);
    // Random significand bits at a decimal magnitude of up to 10^maxExp.
    auto value = [&rng](int maxExp) {
        // The top 53 bits of a 64-bit draw, scaled by 2^-53, fill the whole significand.
        const double m = std::ldexp(static_cast<double>(rng() >> 11), -53);  // [0, 1)
        // The exponent is uniform over -maxExp to maxExp; for example, maxExp 3 gives rng() % 7 -
        // 3, so -3 to 3. The value then lies in [10^e, 2·10^e) with a random sign, so maxExp 300
        // stays below about 2E+300, far from overflow.
        const int e = static_cast<int>(rng() % static_cast<unsigned>(2 * maxExp + 1)) - maxExp;
        const double v = (1 + m) * std::pow(10.0, e);
        return rng() % 2 ? -v : v;
    };
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        ChainFileContent c = sampleContent(20);
        // Alternating the mode runs both the receive and the transmit checks of the referred
        // points.
        c.TxRxMode = run % 2 ? "Tx" : "Rx";
        c.Pin = value(300);
        for (ChainFileStage& st : c.stages) {
            StageDevice& d = st.device;
            StageSpec& p = st.spec;
            for (double* v :
                 {&d.Frequency, &d.Reserved, &d.SelectedGain, &p.Zin, &p.Zout, &p.InputPower, &p.VoltageGain,
                  &p.PowerGainLin, &p.OutputPower, &p.OIP3_W, &p.OP1dB_W, &p.NoiseFactor, &p.DcPower})
                *v = value(300);
            // Gains, OIP3, OP1dB and NF stay under 2000 in magnitude. A power gain of 2000 gives a
            // linear gain of 10^200, and an OIP3 of 2000 gives about 10^197 W, both of which the
            // parser accepts. Figures near 10^300 would make those derived values overflow and be
            // refused, as ValuesNoBoxWouldTakeRefuseTheFile shows.
            for (double* v : {&p.PowerGain, &p.OIP3, &p.OP1dB, &p.NF}) *v = value(3);
            // Supplies under about 2E+100 keep the DC power, current / 1000 times voltage, below
            // about 4E+197.
            p.Vcc = value(100);
            p.Isup = value(100);
        }
        for (double* v : {&c.AnalysisBandwidth, &c.PeakToAverageRatio, &c.RmsBackoffWarning,
                          &c.PeakBackoffWarning, &c.MinSnForDemodulation})
            *v = value(300);
        const std::string text = formatChainFile(c);
        const ChainFileParse p = parseChainFile(text, 20);
        ASSERT_EQ(p.status, ChainFileStatus::Read) << p.error;
        EXPECT_EQ(p.content.Pin, c.Pin);
        for (int i = 0; i < 20; ++i) expectSameStage(p.content.stages[i], c.stages[i]);
        EXPECT_EQ(p.content.AnalysisBandwidth, c.AnalysisBandwidth);
        EXPECT_EQ(p.content.MinSnForDemodulation, c.MinSnForDemodulation);
        // Writing what was read must give the same text again, so the spelling written for each
        // number depends only on its value.
        EXPECT_EQ(formatChainFile(p.content), text);
    }
}

// Blanks and tabs at either end of a text value are dropped while an inner tab stays. A CR LF
// inside a value comes back as two blanks, so the value keeps to one line and the figures after it
// keep their positions.
TEST(ChainFileFormat, TextValuesLoseOnlyTheirOuterBlanksAndStayOnTheirLine) {
    ChainFileContent c = sampleContent(1);
    c.stages[0].device.PartNumber = "  padded\tpart  ";
    c.stages[0].device.DeviceType = "two\r\nlines";
    const ChainFileParse p = parseChainFile(formatChainFile(c), 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read);
    EXPECT_EQ(p.content.stages[0].device.PartNumber, "padded\tpart");
    EXPECT_EQ(p.content.stages[0].device.DeviceType, "two  lines");
    EXPECT_EQ(p.content.stages[0].spec.PowerGain, 12.25);  // later fields did not shift
}

// A header made of the four given lines.
std::string withHeader(const std::string& marker, const std::string& mode, const std::string& count,
                       const std::string& pin) {
    // Every line, the last included, gets CR LF. Nothing is checked, so any malformed header can
    // be built.
    return marker + "\r\n" + mode + "\r\n" + count + "\r\n" + pin + "\r\n";
}

// The lines after the header of a whole file of n cleared stages.
std::string clearedStagesAndInputs(int n) {
    // A default content with only the count set. The writer pads it with n cleared stages, as
    // TheCountLineAlwaysMatchesTheStagesWritten shows, and the chain inputs follow at their
    // defaults.
    ChainFileContent c;
    c.NumStages = static_cast<std::int16_t>(n);
    const std::string text = formatChainFile(c);
    std::size_t at = 0;
    // Each pass moves past the next CR LF, so after ChainFileHeaderLines passes the position is at
    // the first stage line.
    for (int k = 0; k < ChainFileHeaderLines; ++k) at = text.find("\r\n", at) + 2;
    return text.substr(at);
}

// A whole file of n cleared stages under the given header lines.
std::string wholeFile(const std::string& marker, const std::string& mode, const std::string& count,
                      const std::string& pin, int n) {
    return withHeader(marker, mode, count, pin) + clearedStagesAndInputs(n);
}

// Ends every line with CR LF, so a prefix of a file's lines is cut exactly at a line end.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

TEST(ChainFileParser, HeaderCases) {
    struct Case {
        const char* name;
        std::string text;
        ChainFileStatus status;
        int count;  // after a read; else the line named
    };
    // Every CR LF of a valid three-stage file becomes a lone CR, and every second one a lone LF,
    // so each of the two alone must count as a line end.
    std::string mixedEnds = wholeFile("Signal Chain", "Tx", " 3 ", "-1", 3);
    for (std::size_t at = 0, k = 0; (at = mixedEnds.find("\r\n", at)) != std::string::npos; ++k)
        mixedEnds.replace(at, 2, k % 2 ? "\n" : "\r");
    // The marker must match in case, though blanks and tabs around it are allowed. The count must
    // be a whole number from 1 to 20 with blanks allowed around it, and 10.0 is refused. The mode
    // must be exactly Tx or Rx. The input power must be a finite number with a point, so 0,5, an
    // empty line and 1E999 are refused. Text after the last expected line is ignored.
    const Case cases[] = {
        {"count with blanks", wholeFile("Signal Chain", "Tx", " 10 ", "0", 10), ChainFileStatus::Read, 10},
        {"count bare", wholeFile("Signal Chain", "Tx", "10", "0", 10), ChainFileStatus::Read, 10},
        {"count blank after", wholeFile("Signal Chain", "Tx", "10 ", "0", 10), ChainFileStatus::Read, 10},
        {"marker with blanks and tab", wholeFile(" Signal Chain\t", "Rx", "1", ".5", 1),
         ChainFileStatus::Read, 1},
        {"lone LF and CR line ends", mixedEnds, ChainFileStatus::Read, 3},
        {"lines after the last are ignored", wholeFile("Signal Chain", "Tx", "1", "0", 1) + "\r\nmore\r\n",
         ChainFileStatus::Read, 1},
        {"marker in lower case", wholeFile("signal chain", "Tx", "10", "0", 10), ChainFileStatus::WrongMarker,
         1},
        {"another file", "PK\x03\x04 binary\0\xFF\r\n\x01", ChainFileStatus::WrongMarker, 1},
        {"empty file", "", ChainFileStatus::WrongMarker, 1},
        {"ends after the marker", "Signal Chain\r\n", ChainFileStatus::HeaderError, 2},
        {"ends after the count", "Signal Chain\r\nTx\r\n 2 \r\n", ChainFileStatus::HeaderError, 4},
        {"count not a number", wholeFile("Signal Chain", "Tx", "ten", "0", 1), ChainFileStatus::HeaderError,
         3},
        {"count with a fraction", wholeFile("Signal Chain", "Tx", "10.0", "0", 10),
         ChainFileStatus::HeaderError, 3},
        {"count zero", wholeFile("Signal Chain", "Tx", "0", "0", 1), ChainFileStatus::HeaderError, 3},
        {"count negative", wholeFile("Signal Chain", "Tx", "-3", "0", 3), ChainFileStatus::HeaderError, 3},
        {"count above 20", wholeFile("Signal Chain", "Tx", "21", "0", 20), ChainFileStatus::HeaderError, 3},
        {"count beyond 64 bits", withHeader("Signal Chain", "Tx", "99999999999999999999999", "0"),
         ChainFileStatus::HeaderError, 3},
        {"input power not a number", wholeFile("Signal Chain", "Tx", "2", "0,5", 2),
         ChainFileStatus::HeaderError, 4},
        {"input power empty", wholeFile("Signal Chain", "Tx", "2", "", 2), ChainFileStatus::HeaderError, 4},
        {"input power infinite", wholeFile("Signal Chain", "Tx", "2", "1E999", 2),
         ChainFileStatus::HeaderError, 4},
        {"mode in lower case", wholeFile("Signal Chain", "tx", "2", "0", 2), ChainFileStatus::HeaderError, 2},
        {"mode empty", wholeFile("Signal Chain", "", "2", "0", 2), ChainFileStatus::HeaderError, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChainFileParse p = parseChainFile(c.text, 20);
        EXPECT_EQ(p.status, c.status) << p.error;
        // A read leaves the error text empty, and its stage vector holds exactly the count read.
        if (c.status == ChainFileStatus::Read) {
            EXPECT_EQ(p.content.NumStages, c.count);
            EXPECT_EQ(p.content.stages.size(), static_cast<std::size_t>(c.count));
            EXPECT_EQ(p.error, "");
        } else {
            // A refused text's message starts with Line and the line it names, or with The file.
            // Any non-empty text must also have that line number somewhere in the message.
            EXPECT_EQ(p.line, c.count);
            EXPECT_EQ(p.error.rfind("Line " + std::to_string(c.count), 0) == 0 ||
                          p.error.rfind("The file ", 0) == 0,
                      true)
                << p.error;
            if (!c.text.empty()) {
                EXPECT_NE(p.error.find(std::to_string(c.count)), std::string::npos) << p.error;
            }
        }
    }
}

// Leading zeros, a plus sign, either exponent letter, a two-digit exponent and surrounding blanks
// or a tab all read as 0.5.
TEST(ChainFileParser, NumberSpellingsReadAlike) {
    for (const char* pin : {".5", "0.5", "5E-1", "5e-01", " +.5\t", "00.50"}) {
        const ChainFileParse p = parseChainFile(wholeFile("Signal Chain", "Tx", "1", pin, 1), 20);
        ASSERT_EQ(p.status, ChainFileStatus::Read) << pin;
        EXPECT_EQ(p.content.Pin, 0.5) << pin;
    }
}

// A file cut at a line end is not read; the message names the first line missing.
TEST(ChainFileParser, AFileCutShortIsRefusedNamingTheFirstLineMissing) {
    // Two stages make 25 · 2 + 9 = 59 lines. Each prefix keeps the first kept lines, each with its
    // CR LF, and must be refused naming line kept + 1. From kept = 4 on the header is whole, so
    // the status is LineError and the message says "before line N (" with the field name in the
    // brackets.
    const std::string text = formatChainFile(sampleContent(2));
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 59u);
    for (std::size_t kept = 0; kept < lines.size(); ++kept) {
        SCOPED_TRACE(kept);
        const std::vector<std::string> head(lines.begin(), lines.begin() + static_cast<long>(kept));
        const ChainFileParse p = parseChainFile(joined(head), 20);
        ASSERT_NE(p.status, ChainFileStatus::Read);
        EXPECT_EQ(p.line, static_cast<int>(kept) + 1);
        if (kept >= 4) {
            EXPECT_EQ(p.status, ChainFileStatus::LineError);
            EXPECT_NE(p.error.find("before line " + std::to_string(kept + 1) + " ("), std::string::npos)
                << p.error;
        }
    }
    // A stage line names its field and stage; a chain input line its input.
    EXPECT_NE(parseChainFile(joined({lines.begin(), lines.begin() + 29}), 20)
                  .error.find("the device type of stage 2"),
              std::string::npos);
    EXPECT_NE(parseChainFile(joined({lines.begin(), lines.begin() + 58}), 20).error.find("the minimum S/N"),
              std::string::npos);
}

// A whole file whose last line lost its line end, as after editing it by hand, reads as written; a last
// line cut so that it no longer converts is still refused.
TEST(ChainFileParser, AWholeFileWithoutItsFinalLineEndIsRead) {
    const ChainFileContent c = sampleContent(2);
    const std::string text = formatChainFile(c);
    // The last line holds the minimum S/N of 12 and its CR LF. The three edits drop the CR LF,
    // drop only the LF (leaving a lone CR), and replace the CR LF with a blank and a tab. Each
    // must still read as the whole file.
    ASSERT_EQ(text.substr(text.size() - 4), "12\r\n");
    for (const std::string& edited : {text.substr(0, text.size() - 2), text.substr(0, text.size() - 1),
                                      text.substr(0, text.size() - 2) + " \t"}) {
        const ChainFileParse p = parseChainFile(edited, 20);
        ASSERT_EQ(p.status, ChainFileStatus::Read) << p.error;
        EXPECT_EQ(p.content.MinSnForDemodulation, 12);
        EXPECT_EQ(p.content.PeakBackoffWarning, 2);
        ASSERT_EQ(p.content.stages.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) expectSameStage(p.content.stages[i], c.stages[i]);
    }
    // "12" cut to "1" still converts and cannot be told from a whole file; "1E-5" cut to "1E-" cannot.
    std::string exponent = text.substr(0, text.size() - 4) + "1E-";
    const ChainFileParse cut = parseChainFile(exponent, 20);
    EXPECT_EQ(cut.status, ChainFileStatus::LineError);
    EXPECT_EQ(cut.line, 59);
    EXPECT_NE(cut.error.find("the minimum S/N"), std::string::npos) << cut.error;
}

// Each case overwrites one line of a one-stage file with text that does not convert. Flags must be
// spelled #TRUE# or #FALSE# exactly, and an empty line is neither a number nor a flag. NaN, nan,
// Inf, -Inf and 1E400, which overflows, are not numbers here. The message then begins "Line N
// (field) is not".
TEST(ChainFileParser, ALineThatDoesNotConvertRefusesTheFileNamingIt) {
    struct Case {
        int line;           // 0-based line in a one-stage file
        const char* value;  // replaces that line
        const char* named;  // in the message
    };
    const Case cases[] = {{6, "2.4 GHz", "the frequency of stage 1"},
                          {9, "TRUE", "the gain setting flag of stage 1"},
                          {11, "#true#", "the valid figures flag of stage 1"},
                          {12, "NaN", "the power gain of stage 1"},
                          {13, "Inf", "the OIP3 of stage 1"},
                          {13, "1E400", "the OIP3 of stage 1"},
                          {15, "three", "the noise figure of stage 1"},
                          {16, "nan", "the input impedance of stage 1"},
                          {27, "-Inf", "the DC power of stage 1"},
                          {28, "", "the figures read flag of stage 1"},
                          {29, "1,5", "the analysis bandwidth"},
                          {33, "", "the minimum S/N"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> lines = linesOf(formatChainFile(sampleContent(1)));
        lines[static_cast<std::size_t>(c.line)] = c.value;
        const ChainFileParse p = parseChainFile(joined(lines), 20);
        EXPECT_EQ(p.status, ChainFileStatus::LineError);
        EXPECT_EQ(p.line, c.line + 1);
        EXPECT_EQ(p.error.rfind("Line " + std::to_string(c.line + 1) + " (" + c.named + ") is not ", 0), 0u)
            << p.error;
    }
    // A text line holds anything.
    std::vector<std::string> lines = linesOf(formatChainFile(sampleContent(1)));
    lines[5] = "";
    EXPECT_EQ(parseChainFile(joined(lines), 20).status, ChainFileStatus::Read);
}

// Each case edits lines of the one-stage sample and expects the file to be refused or read. A
// voltage gain of 1.79769313486231E+308 passes while 1.7976931348623155E+308 is refused. A power
// gain of 3000 passes, since 10^(3000/10) is 1E+300, but an OIP3 of 4000 needs 10^397 W and is
// refused. 1E+300 V at 1E+300 mA gives 1E+597 W and is refused at the current's line.
TEST(ChainFileParser, ValuesNoBoxWouldTakeRefuseTheFile) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> lines;  // 0-based line in the one-stage sample, new value
        bool refused;
        const char* named;  // part of the description
    };
    // Worked receive case: a gain of -1E+15 with an OP1dB of -1.000000000000009E+15 gives an
    // input-referred P1dB of -9 + 1 = -8, which passes. A gain of -1E+308 with an OIP3 of 1E+308
    // makes OIP3 - gain overflow. For the negative supplies, -5 V at -80 mA gives 400 / 1000 = .4
    // W.
    const Case cases[] = {
        {"input power beyond what the box shows",
         {{3, "1.7976931348623157E+308"}},
         true,
         "Line 4: the input power"},
        {"input power beyond, negative", {{3, "-1.7976931348623157E+308"}}, true, "the input power"},
        {"power gain beyond", {{12, "1.7976931348623157E+308"}}, true, "Line 13: the power gain of stage 1"},
        {"voltage gain largest shown", {{21, "1.79769313486231E+308"}}, false, ""},
        // Figures whose derived value a typed entry could not compute (error 6) are refused too.
        {"power gain whose linear gain overflows",
         {{12, "1E+300"}},
         true,
         "Line 13: the power gain of stage 1 is too large to give its linear gain"},
        {"power gain at the top of the linear range", {{12, "3000"}}, false, ""},
        {"OIP3 whose watts overflow", {{13, "4000"}}, true, "Line 14: the OIP3 of stage 1"},
        {"OP1dB whose watts overflow", {{14, "4000"}}, true, "Line 15: the OP1dB of stage 1"},
        {"noise figure whose noise factor overflows",
         {{15, "1E+300"}},
         true,
         "Line 16: the noise figure of stage 1"},
        {"supply whose DC power overflows",
         {{19, "1E+300"}, {20, "1E+300"}},
         true,
         "Line 21: the supply current of stage 1"},
        {"voltage gain beyond",
         {{21, "1.7976931348623155E+308"}},
         true,
         "Line 22: the voltage gain of stage 1"},
        {"noise factor at the bottom of the range", {{26, "-1.7976931348623157E+308"}}, false, ""},
        // Any sign: the parts database puts negative supplies, impedances and figures into a stage as stored.
        {"frequency negative", {{6, "-2400"}}, false, ""},
        {"noise figure negative", {{15, "-.1"}}, false, ""},
        {"noise figure zero", {{15, "0"}}, false, ""},
        {"input impedance negative", {{16, "-50"}}, false, ""},
        {"output impedance negative and tiny", {{17, "-1E-300"}}, false, ""},
        {"supply voltage negative", {{19, "-5"}}, false, ""},
        {"supply current negative", {{20, "-1"}}, false, ""},
        {"both supplies negative", {{19, "-5"}, {20, "-80"}, {27, ".4"}}, false, ""},
        {"linear gain negative", {{22, "-16.7"}}, false, ""},
        {"OIP3 in watts negative", {{24, "-1"}}, false, ""},
        {"OP1dB in watts negative", {{25, "-.001"}}, false, ""},
        {"noise factor negative", {{26, "-1"}}, false, ""},
        {"noise factor zero", {{26, "0"}}, false, ""},
        {"DC power negative", {{27, "-.5"}}, false, ""},
        {"DC power below the smallest normal double", {{27, "5E-324"}}, false, ""},
        // A field no box shows only has to be a number: typed supplies of 1E+300 V and 179769313486.23155 mA
        // give such a DC power.
        {"largest double in fields no box shows",
         {{7, "1.7976931348623157E+308"}, {22, "1.7976931348623157E+308"}, {27, "1.7976931348623155E+308"}},
         false,
         ""},
        {"frequency beyond", {{6, "1.7976931348623157E+308"}}, true, "Line 7: the frequency of stage 1"},
        {"supply voltage beyond",
         {{19, "-1.7976931348623157E+308"}},
         true,
         "Line 20: the supply voltage of stage 1"},
        // Receive mode shows OIP3 - gain and OP1dB - gain + 1, which must be numbers too.
        {"receive mode, input-referred IP3 beyond",
         {{12, "-1E+308"}, {13, "1E+308"}},
         true,
         "input-referred IP3 of stage 1"},
        {"receive mode, gain -1E+15 and IP1dB -8",
         {{12, "-1E+15"}, {14, "-1.000000000000009E+15"}},
         false,
         ""},
        // Transmit mode shows them output-referred, but such an OIP3 has no value in watts either.
        {"transmit mode shows them output-referred",
         {{1, "Tx"}, {12, "-1E+308"}, {13, "1E+308"}},
         true,
         "Line 14: the OIP3 of stage 1 is too large to give its value in watts"},
        {"bandwidth beyond", {{29, "1.7976931348623157E+308"}}, true, "Line 30: the analysis bandwidth"},
        {"bandwidth negative: its box takes the magnitude", {{29, "-20"}}, false, ""},
        {"minimum S/N beyond", {{33, "-1.7976931348623157E+308"}}, true, "Line 34: the minimum S/N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = linesOf(formatChainFile(sampleContent(1)));
        // lines.at throws for an index outside the one-stage sample, so a case that names a
        // missing line fails rather than writing past the vector.
        for (const auto& [line, value] : c.lines) lines.at(static_cast<std::size_t>(line)) = value;
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        const ChainFileParse p = parseChainFile(text, 20);
        if (c.refused) {
            // A refusal of a number that converts is ValueError rather than LineError, and its
            // message starts with "Line N: " for the line reported.
            EXPECT_EQ(p.status, ChainFileStatus::ValueError);
            EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
            EXPECT_EQ(p.error.rfind("Line " + std::to_string(p.line) + ": ", 0), 0u) << p.error;
        } else {
            ASSERT_EQ(p.status, ChainFileStatus::Read) << p.error;
            // What is read is saved as it was read, and read again unchanged.
            EXPECT_EQ(formatChainFile(p.content), text);
            EXPECT_EQ(formatChainFile(parseChainFile(formatChainFile(p.content), 20).content),
                      formatChainFile(p.content));
        }
    }
}

TEST(ChainFileText, WindowsCodePageFilesAreReadAsUtf8) {
    // "PA µW" in Windows-1252; the decoder itself is tested with the form library.
    std::vector<std::string> lines = linesOf(formatChainFile(sampleContent(1)));
    // This single byte is not valid UTF-8 on its own. The parser stores the line in its UTF-8
    // form, which here is two bytes.
    lines[5] = "PA \xB5W";
    const ChainFileParse p = parseChainFile(joined(lines), 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read);
    EXPECT_EQ(p.content.stages[0].device.PartNumber, "PA \xC2\xB5W");
}

// Runs 3000 inputs. Every third is up to 299 characters from an alphabet of format tokens and high
// bytes, and half of those sit behind a valid header whose count ranges from 0 to 29. The rest are
// the valid three-stage file with one to eight random edits. Parsing must never throw, and a Read
// must hold 1 to 20 stages matching the count, a mode of Tx or Rx and a finite input power.
TEST(ChainFileParser, RandomAndMutatedInputNeverEscapesOrOverrunsTheArrays) {
    std::mt19937 rng(20261217);
    const std::string valid = formatChainFile(sampleContent(3));
    const std::string alphabet = "Signal ChTxR0123456789.-+eE#TRUEFALS\r\n \t\x80\xB5\xC3\xFF";
    for (int run = 0; run < 3000; ++run) {
        std::string text;
        if (run % 3 == 0) {
            const std::size_t n = rng() % 300;
            for (std::size_t k = 0; k < n; ++k) text += alphabet[rng() % alphabet.size()];
            if (run % 2 == 0)
                text =
                    withHeader("Signal Chain", run % 4 ? "Tx" : "Rx", std::to_string(rng() % 30), "1") + text;
        } else {
            text = valid;
            const int edits = 1 + static_cast<int>(rng() % 8);
            // Checking for empty text keeps the modulo below from dividing by zero once erasing or
            // truncating has used up the text.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const std::size_t at = rng() % text.size();
                // Each edit overwrites one byte with any value, erases 1 to 40 bytes (fewer near
                // the end), inserts one alphabet character, or cuts the text off at the position.
                switch (rng() % 4) {
                    case 0:
                        text[at] = static_cast<char>(rng() % 256);
                        break;
                    case 1:
                        text.erase(at, 1 + rng() % 40);
                        break;
                    case 2:
                        text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                        break;
                    default:
                        text.resize(at);
                        break;
                }
            }
        }
        ChainFileParse p;
        // The assertion stops at the first run that throws and prints run, so the case can be
        // replayed with the fixed seed.
        ASSERT_NO_THROW(p = parseChainFile(text, 20)) << run;
        if (p.status == ChainFileStatus::Read) {
            ASSERT_GE(p.content.NumStages, 1);
            ASSERT_LE(p.content.NumStages, 20);
            ASSERT_EQ(p.content.stages.size(), static_cast<std::size_t>(p.content.NumStages));
            ASSERT_TRUE(p.content.TxRxMode == "Tx" || p.content.TxRxMode == "Rx");
            ASSERT_TRUE(std::isfinite(p.content.Pin));
        }
    }
}

}  // namespace
}  // namespace vantrel::core
