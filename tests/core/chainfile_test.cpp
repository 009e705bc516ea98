// The chain file format: what the writer puts on each line, what the reader accepts, and that no input —
// truncated, malformed or random — escapes the parser or yields a count the stage arrays cannot hold.
#include "core/chainfile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/localeguard.h"

namespace vantrel::core {
namespace {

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
        EXPECT_DOUBLE_EQ(x, y);
}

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

TEST(ChainFileFormat, LineCountIs25PerStagePlusNine) {
    for (int n : {1, 10, 20}) EXPECT_EQ(linesOf(formatChainFile(sampleContent(n))).size(), 25u * n + 9) << n;
}

TEST(ChainFileFormat, NumbersUseThePointInACommaLocale) {
    testing::LocaleGuard comma(',');
    const std::vector<std::string> lines = linesOf(formatChainFile(sampleContent(1)));
    EXPECT_EQ(lines[3], "-.25");
    EXPECT_EQ(lines[6], "2400.5");
    const ChainFileParse p = parseChainFile(formatChainFile(sampleContent(1)), 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read);
    EXPECT_EQ(p.content.stages[0].device.Frequency, 2400.5);
}

TEST(ChainFileFormat, TheCountLineAlwaysMatchesTheStagesWritten) {
    ChainFileContent c = sampleContent(2);
    c.NumStages = 4;  // two records short: written as cleared stages
    const ChainFileParse p = parseChainFile(formatChainFile(c), 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read);
    ASSERT_EQ(p.content.stages.size(), 4u);
    EXPECT_EQ(p.content.stages[3].device.DeviceType, "Device");
    EXPECT_EQ(p.content.MinSnForDemodulation, 12);  // the trailer is where it belongs
}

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

// A header made of the four given lines and one stage of defaults after it.
std::string withHeader(const std::string& marker, const std::string& mode, const std::string& count,
                       const std::string& pin) {
    return marker + "\r\n" + mode + "\r\n" + count + "\r\n" + pin + "\r\n";
}

TEST(ChainFileParser, HeaderCases) {
    struct Case {
        const char* name;
        std::string text;
        ChainFileStatus status;
        int count;
    };
    const Case cases[] = {
        {"count with blanks", withHeader("Signal Chain", "Tx", " 10 ", "0"), ChainFileStatus::Read, 10},
        {"count bare", withHeader("Signal Chain", "Tx", "10", "0"), ChainFileStatus::Read, 10},
        {"count blank after", withHeader("Signal Chain", "Tx", "10 ", "0"), ChainFileStatus::Read, 10},
        {"marker with blanks and tab", withHeader(" Signal Chain\t", "Rx", "1", ".5"), ChainFileStatus::Read,
         1},
        {"lone LF and CR line ends", "Signal Chain\nTx\r 3 \n-1", ChainFileStatus::Read, 3},
        {"marker in lower case", withHeader("signal chain", "Tx", "10", "0"), ChainFileStatus::WrongMarker,
         0},
        {"another file", "PK\x03\x04 binary", ChainFileStatus::WrongMarker, 0},
        {"empty file", "", ChainFileStatus::HeaderError, 0},
        {"ends after the marker", "Signal Chain\r\n", ChainFileStatus::HeaderError, 0},
        {"ends after the count", "Signal Chain\r\nTx\r\n 2 \r\n", ChainFileStatus::HeaderError, 0},
        {"count not a number", withHeader("Signal Chain", "Tx", "ten", "0"), ChainFileStatus::HeaderError, 0},
        {"count with a fraction", withHeader("Signal Chain", "Tx", "10.0", "0"), ChainFileStatus::HeaderError,
         0},
        {"count zero", withHeader("Signal Chain", "Tx", "0", "0"), ChainFileStatus::HeaderError, 0},
        {"count negative", withHeader("Signal Chain", "Tx", "-3", "0"), ChainFileStatus::HeaderError, 0},
        {"count above 20", withHeader("Signal Chain", "Tx", "21", "0"), ChainFileStatus::HeaderError, 0},
        {"count beyond 64 bits", withHeader("Signal Chain", "Tx", "99999999999999999999999", "0"),
         ChainFileStatus::HeaderError, 0},
        {"input power not a number", withHeader("Signal Chain", "Tx", "2", "0,5"),
         ChainFileStatus::HeaderError, 0},
        {"input power empty", withHeader("Signal Chain", "Tx", "2", ""), ChainFileStatus::HeaderError, 0},
        {"input power infinite", withHeader("Signal Chain", "Tx", "2", "1E999"), ChainFileStatus::HeaderError,
         0},
        {"mode in lower case", withHeader("Signal Chain", "tx", "2", "0"), ChainFileStatus::HeaderError, 0},
        {"mode empty", withHeader("Signal Chain", "", "2", "0"), ChainFileStatus::HeaderError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChainFileParse p = parseChainFile(c.text, 20);
        EXPECT_EQ(p.status, c.status) << p.error;
        if (c.status == ChainFileStatus::Read) {
            EXPECT_EQ(p.content.NumStages, c.count);
            EXPECT_EQ(p.content.stages.size(), static_cast<std::size_t>(c.count));
        }
        if (c.status == ChainFileStatus::HeaderError) {
            EXPECT_FALSE(p.error.empty());
        }
    }
}

TEST(ChainFileParser, NumberSpellingsReadAlike) {
    for (const char* pin : {".5", "0.5", "5E-1", "5e-01", " +.5\t", "00.50"}) {
        const ChainFileParse p = parseChainFile(withHeader("Signal Chain", "Tx", "1", pin), 20);
        ASSERT_EQ(p.status, ChainFileStatus::Read) << pin;
        EXPECT_EQ(p.content.Pin, 0.5) << pin;
    }
}

TEST(ChainFileParser, AFileEndingAfterTheHeaderGivesClearedStagesAndZeroInputs) {
    const ChainFileParse p = parseChainFile(withHeader("Signal Chain", "Rx", "4", "-20"), 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read);
    ASSERT_EQ(p.content.stages.size(), 4u);
    for (const ChainFileStage& st : p.content.stages) {
        EXPECT_EQ(st.device.DeviceType, "Device");
        EXPECT_EQ(st.device.PartNumber, "PartNumber");
        EXPECT_FALSE(st.spec.SpecValid);
        EXPECT_EQ(st.spec.OIP3, 100);
        EXPECT_EQ(st.spec.OP1dB, 90);
        EXPECT_EQ(st.spec.Zin, 50);
    }
    EXPECT_EQ(p.content.AnalysisBandwidth, 0);
    EXPECT_EQ(p.content.MinSnForDemodulation, 0);
}

TEST(ChainFileParser, ABadValueLeavesOnlyItsOwnFieldAtTheDefault) {
    struct Case {
        int line;           // 0-based line in a one-stage file
        const char* value;  // replaces that line
    };
    // Frequency, GainChosen, SpecValid, OIP3, Zin, SpecRead, bandwidth.
    const Case cases[] = {{6, "2.4 GHz"}, {9, "TRUE"}, {11, "#true#"}, {13, "1E400"},
                          {16, "nan"},    {28, ""},    {29, "1,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> lines = linesOf(formatChainFile(sampleContent(1)));
        lines[static_cast<std::size_t>(c.line)] = c.value;
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        const ChainFileParse p = parseChainFile(text, 20);
        ASSERT_EQ(p.status, ChainFileStatus::Read);
        const ChainFileStage& st = p.content.stages[0];
        const ChainFileContent sample = sampleContent(1);
        const ChainFileStage& orig = sample.stages[0];
        EXPECT_EQ(st.device.Frequency, c.line == 6 ? 0 : orig.device.Frequency);
        EXPECT_EQ(st.device.GainChosen, false);  // false in the sample too
        EXPECT_EQ(st.spec.SpecValid, c.line != 11);
        EXPECT_EQ(st.spec.OIP3, c.line == 13 ? 100 : orig.spec.OIP3);
        EXPECT_EQ(st.spec.Zin, 50);
        EXPECT_EQ(st.spec.SpecRead, c.line == 28 ? false : orig.spec.SpecRead);
        EXPECT_EQ(p.content.AnalysisBandwidth, c.line == 29 ? 0 : 20);
        EXPECT_EQ(st.spec.PowerGain, orig.spec.PowerGain);
        EXPECT_EQ(p.content.MinSnForDemodulation, 12);
    }
}

TEST(ChainFileParser, ValuesNoBoxWouldTakeRefuseTheFile) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> lines;  // 0-based line in the one-stage sample, new value
        bool refused;
        const char* named;  // part of the description
    };
    const Case cases[] = {
        {"input power beyond what the box shows", {{3, "1.7976931348623157E+308"}}, true, "input power"},
        {"input power beyond, negative", {{3, "-1.7976931348623157E+308"}}, true, "input power"},
        {"power gain beyond", {{12, "1.7976931348623157E+308"}}, true, "power gain of stage 1"},
        {"voltage gain largest shown", {{21, "1.79769313486231E+308"}}, false, ""},
        // Figures whose derived value a typed entry could not compute (error 6) are refused too.
        {"power gain whose linear gain overflows", {{12, "1E+300"}}, true, "power gain of stage 1 in the file is too large to give its linear gain"},
        {"power gain at the top of the linear range", {{12, "3000"}}, false, ""},
        {"OIP3 whose watts overflow", {{13, "4000"}}, true, "OIP3 of stage 1"},
        {"OP1dB whose watts overflow", {{14, "4000"}}, true, "OP1dB of stage 1"},
        {"noise figure whose noise factor overflows", {{15, "1E+300"}}, true, "noise figure of stage 1"},
        {"supply whose DC power overflows", {{19, "1E+300"}, {20, "1E+300"}}, true, "supply current of stage 1"},
        {"voltage gain beyond", {{21, "1.7976931348623155E+308"}}, true, "voltage gain of stage 1"},
        {"frequency negative", {{6, "-2400"}}, true, "frequency of stage 1"},
        {"noise figure negative", {{15, "-.1"}}, true, "noise figure of stage 1"},
        {"noise figure zero", {{15, "0"}}, false, ""},
        {"input impedance negative", {{16, "-50"}}, true, "input impedance of stage 1"},
        {"output impedance negative and tiny", {{17, "-1E-300"}}, true, "output impedance of stage 1"},
        {"supply voltage negative", {{19, "-3.3"}}, true, "supply voltage of stage 1"},
        {"supply current negative", {{20, "-1"}}, true, "supply current of stage 1"},
        {"linear gain negative", {{22, "-16.7"}}, true, "linear power gain of stage 1"},
        {"OIP3 in watts negative", {{24, "-1"}}, true, "OIP3 in watts of stage 1"},
        {"OP1dB in watts negative", {{25, "-1E-3"}}, true, "OP1dB in watts of stage 1"},
        {"noise factor negative", {{26, "-1"}}, true, "noise factor of stage 1"},
        {"noise factor zero", {{26, "0"}}, false, ""},
        {"DC power negative", {{27, "-.5"}}, true, "DC power of stage 1"},
        {"DC power below the smallest normal double", {{27, "4.9E-324"}}, false, ""},
        // Receive mode shows OIP3 - gain and OP1dB - gain + 1, which must be numbers too.
        {"receive mode, input-referred IP3 beyond",
         {{12, "-1E+308"}, {13, "1E+308"}},
         true,
         "input-referred IP3 of stage 1"},
        // Transmit mode shows them output-referred, but such an OIP3 has no value in watts either.
        {"transmit mode shows them output-referred", {{1, "Tx"}, {12, "-1E+308"}, {13, "1E+308"}}, true, "OIP3 of stage 1 in the file is too large to give its value in watts"},
        {"bandwidth beyond", {{29, "1.7976931348623157E+308"}}, true, "analysis bandwidth"},
        {"bandwidth negative: its box takes the magnitude", {{29, "-20"}}, false, ""},
        {"minimum S/N beyond", {{33, "-1.7976931348623157E+308"}}, true, "minimum S/N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = linesOf(formatChainFile(sampleContent(1)));
        for (const auto& [line, value] : c.lines) lines.at(static_cast<std::size_t>(line)) = value;
        std::string text;
        for (const auto& l : lines) text += l + "\r\n";
        const ChainFileParse p = parseChainFile(text, 20);
        if (c.refused) {
            EXPECT_EQ(p.status, ChainFileStatus::ValueError);
            EXPECT_NE(p.error.find(c.named), std::string::npos) << p.error;
        } else {
            ASSERT_EQ(p.status, ChainFileStatus::Read) << p.error;
            // What is read can be saved and read again unchanged.
            EXPECT_EQ(formatChainFile(parseChainFile(formatChainFile(p.content), 20).content),
                      formatChainFile(p.content));
        }
    }
}

TEST(ChainFileText, WindowsCodePageFilesAreReadAsUtf8) {
    // "PA µW" in Windows-1252; the decoder itself is tested with the form library.
    const std::string cp1252 = withHeader("Signal Chain", "Tx", "1", "0") + "Amp\r\nPA \xB5W\r\n";
    const ChainFileParse p = parseChainFile(cp1252, 20);
    ASSERT_EQ(p.status, ChainFileStatus::Read);
    EXPECT_EQ(p.content.stages[0].device.PartNumber, "PA \xC2\xB5W");
}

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
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const std::size_t at = rng() % text.size();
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
