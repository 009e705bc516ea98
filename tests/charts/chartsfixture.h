/*
 * Each TempDir creates a uniquely named folder under the system temporary folder and deletes it,
 * with everything inside, when it goes out of scope. point and points build chart data in code.
 * FakeOpener takes the place of the desktop opener: it records every path it is given and fails
 * when refuse is set. readWorkbook pipes three members of an exported .xlsx through the unzip
 * command and matches their XML with regular expressions. Shared-string indexes become text, each
 * cell's style index is followed through cellXfs to a font that is bold or not, and column ranges
 * become one width per column.
 */
#pragma once
// Shared pieces of the chart and selection-table tests: a temporary folder, chart points made in code, a
// small reader of the workbooks the export writes, and a fake desktop opener.
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "charts/fileopener.h"
#include "core/chartpoints.h"

namespace vantrel::charts::test {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-charts-XXXXXX").string();
        // mkdtemp fills in the XXXXXX and creates the folder by writing into the string's own
        // buffer, so the non-const data() pointer is passed. If it fails, path stays empty.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing, for example when the folder
        // is already gone or was never created.
        fs::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
};

// The arguments go into core::ChartData's members by position: type and part text, then the six
// quantities. The last five quantities default to 0.
inline core::ChartData point(std::string type, std::string part, double prms, double ppeak = 0,
                             double ip3 = 0, double p1db = 0, double imd = 0, double noise = 0) {
    return core::ChartData{std::move(type), std::move(part), prms, ppeak, ip3, p1db, imd, noise};
}

// Points are added in list order, so the chart's categories follow the list. tx defaults to true.
inline core::ChartData_Collection points(const std::vector<core::ChartData>& list, bool tx = true) {
    core::ChartData_Collection c;
    c.mbIsTxMode = tx;
    for (const auto& p : list) c.Add(p);
    return c;
}

// Records the paths it is asked to open; refuses when told to.
class FakeOpener : public FileOpener {
public:
    bool refuse = false;
    std::vector<std::string> opened;
    bool openDocument(const std::string& path, std::string& whyNot) override {
        // The path is recorded even when opening is refused, so a check can see that the attempt
        // was made.
        opened.push_back(path);
        if (refuse) whyNot = "no application for .xlsx files";
        return !refuse;
    }
};

// One cell of a written sheet: its text (shared string or number as written) and whether it is bold.
struct SheetCell {
    std::string text;
    bool isNumber = false;
    bool bold = false;
};

inline double numberText(const std::string& s) {
    double v = 0;
    // from_chars ignores the locale, so "2.5" always parses with a dot. Text it cannot parse,
    // including text with leading blanks, leaves v at 0.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

inline std::string unzipMember(const std::string& file, const std::string& member) {
    // unzip -p writes the member's contents to stdout and its errors go to /dev/null, so a missing
    // file or member gives an empty string.
    std::string cmd = "unzip -p '" + file + "' '" + member + "' 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        // The loop reads in 4 KiB chunks until fread returns 0.
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

inline std::string unescapeXml(std::string s) {
    // "&amp;" comes last, so "&amp;lt;" ends as the text "&lt;". The "&lt;" pass finds nothing in
    // it, and only then does "&amp;" become "&".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (std::size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, std::string(from).size(), to);
    return s;
}

// A workbook as the tests read it back: cells by reference ("B2"), column widths by first column letter.
struct Workbook {
    // The map orders keys as text, so "B10" sorts before "B2". Look cells up by reference, not by
    // position.
    std::map<std::string, SheetCell> cells;
    std::map<int, double> columnWidths;  // 1-based column -> width
    bool ok = false;
};

inline Workbook readWorkbook(const std::string& file) {
    Workbook wb;
    const std::string sheet = unzipMember(file, "xl/worksheets/sheet1.xml");
    const std::string strings = unzipMember(file, "xl/sharedStrings.xml");
    const std::string styles = unzipMember(file, "xl/styles.xml");
    // Only a missing or empty sheet makes ok false. Missing strings or styles just leave their
    // lists empty.
    if (sheet.empty()) return wb;
    wb.ok = true;
    std::vector<std::string> shared;
    // Each plain <si><t>…</t></si> entry becomes the next shared index, with its entities decoded.
    static const std::regex si(R"re(<si><t(?: [^>]*)?>([^<]*)</t></si>)re");
    for (auto it = std::sregex_iterator(strings.begin(), strings.end(), si); it != std::sregex_iterator();
         ++it)
        shared.push_back(unescapeXml((*it)[1]));
    // Cell formats: index -> bold (its font is bold).
    std::vector<bool> boldFonts, boldXf;
    // Fonts are matched in document order, so entry i answers for fontId i. A font counts as bold
    // when its body contains <b/>.
    static const std::regex font(R"re(<font>(.*?)</font>)re");
    for (auto it = std::sregex_iterator(styles.begin(), styles.end(), font); it != std::sregex_iterator();
         ++it)
        boldFonts.push_back((*it)[1].str().find("<b/>") != std::string::npos);
    // The search starts at <cellXfs so that xf entries under cellStyleXfs, which come earlier in
    // styles.xml, are not counted. This makes boldXf's index equal to a cell's s attribute.
    const auto xfs = styles.find("<cellXfs");
    static const std::regex xf(R"re(<xf [^>]*fontId="(\d+)")re");
    if (xfs != std::string::npos)
        for (auto it = std::sregex_iterator(styles.begin() + static_cast<long>(xfs), styles.end(), xf);
             it != std::sregex_iterator(); ++it) {
            const std::size_t f = std::stoul((*it)[1]);
            // A fontId past the end of the font list counts as not bold.
            boldXf.push_back(f < boldFonts.size() && boldFonts[f]);
        }
    // A cell is either self-closed or has a body up to the first </c>. Its attributes are captured
    // together and searched one at a time below.
    static const std::regex cell(R"re(<c r="([A-Z]+\d+)"((?: [a-z]+="[^"]*")*)(?:/>|>(.*?)</c>))re");
    static const std::regex sAttr(R"re( s="(\d+)")re"), tAttr(R"re( t="([a-z]+)")re"),
        v(R"re(<v>([^<]*)</v>)re");
    for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell); it != std::sregex_iterator();
         ++it) {
        SheetCell c;
        const std::string attrs = (*it)[2], body = (*it)[3];
        std::smatch m;
        if (std::regex_search(attrs, m, sAttr)) {
            const std::size_t s = std::stoul(m[1]);
            c.bold = s < boldXf.size() && boldXf[s];
        }
        // Only t="s" marks a shared-string cell. Every other cell keeps its <v> text as written
        // and is flagged as a number.
        const bool isShared = std::regex_search(attrs, m, tAttr) && m[1] == "s";
        if (std::regex_search(body, m, v)) {
            if (isShared) {
                const std::size_t i = std::stoul(m[1]);
                // An index past the shared list gives "?", so a text comparison fails instead of
                // the read crashing.
                c.text = i < shared.size() ? shared[i] : "?";
            } else {
                c.text = m[1];
                c.isNumber = true;
            }
        }
        // Self-closed cells and cells without <v> still get an entry with empty text, so at()
        // finds them.
        wb.cells[(*it)[1]] = c;
    }
    // The attributes must appear in this order. Every column from min to max gets the width, e.g.
    // min="2" max="4" width="12.5" sets columns 2, 3 and 4.
    static const std::regex col(R"re(<col min="(\d+)" max="(\d+)" width="([0-9.]+)")re");
    for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), col); it != std::sregex_iterator(); ++it)
        for (int k = std::stoi((*it)[1]); k <= std::stoi((*it)[2]); ++k)
            wb.columnWidths[k] = numberText((*it)[3]);
    return wb;
}

// Column letters of a 1-based column number (1 -> A, 27 -> AA).
inline std::string columnName(int col) {
    std::string s;
    // The letters are written in base 26 with no zero digit. For 27: (27−1)%26 = 0 gives 'A' and
    // col becomes 1, then 0%26 gives 'A' again, so the result is "AA". A column of 0 or less gives
    // "".
    for (; col > 0; col = (col - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
    return s;
}

}  // namespace vantrel::charts::test
