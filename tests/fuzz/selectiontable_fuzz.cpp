// libFuzzer harness of the selection-table format: any table (column names, marker rows, widths, line
// counts, nulls, numbers, raw bytes) shown in a grid of any width loads or is reported, never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "charts/gridhelper.h"
#include "form/form.h"

namespace {

using namespace vantrel;

// Answers every message box with OK and counts it. Every input, file and printer request is
// cancelled, so showTable never waits. The count lets the harness require at least one shown box
// whenever a table is refused.
class QuietDialogs : public form::Dialogs {
public:
    form::MsgBoxResult msgBox(const std::string&, form::MsgBoxButtons, form::MsgBoxIcon,
                              const std::string&) override {
        ++boxes;
        return form::MsgBoxResult::OK;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const form::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const form::FileDialogRequest&) override { return std::nullopt; }
    bool choosePrinter(form::PrinterRequest&) override { return false; }
    int boxes = 0;
};

// Hands out the fuzz bytes one at a time. Once they run out, byte() returns 0, so every draw below
// stays defined however short the input is.
struct Reader {
    const std::uint8_t* p;
    std::size_t n;
    std::uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    // A byte below 0x80 picks one of the twelve fixed words by remainder, so 0x0D gives the second
    // word. A byte of 0x80 or more starts a raw string whose length is its low five bits (0 to
    // 31). That string is cut short when the bytes run out.
    std::string text() {
        static const char* words[] = {"FORMATDATA_FormatTag",
                                      "FORMATDATA_NrRowsToAllow",
                                      "FORMATDATA_",
                                      "|#|COLHEADER|#|",
                                      "|#|COLWIDTH|#|",
                                      "|#|",
                                      "1",
                                      "2.5",
                                      "0",
                                      "-3",
                                      "1e300",
                                      " 7 "};
        const std::uint8_t b = byte();
        if (b < 0x80) return words[b % (sizeof words / sizeof *words)];
        std::string s;
        for (std::uint8_t len = b & 0x1F; len > 0 && n > 0; --len) s.push_back(static_cast<char>(byte()));
        return s;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    // The column and row counts are 0 to 7 each. The width is built from two bytes and then
    // doubled, so it ranges from 0 to 131070.
    const int cols = in.byte() % 8;
    const int rows = in.byte() % 8;
    const int width = (in.byte() << 8 | in.byte()) * 2;
    std::vector<std::string> names;
    for (int c = 0; c < cols; ++c) names.push_back(in.text());
    std::vector<std::vector<devicelib::DbValue>> records;
    for (int r = 0; r < rows; ++r) {
        std::vector<devicelib::DbValue> rec;
        for (int c = 0; c < cols; ++c) {
            // Each cell is one of four kinds: null; a double taken from eight raw bytes, which may
            // be NaN, infinite or subnormal; a small integer from -128 to 127; or text.
            switch (in.byte() % 4) {
                case 0:
                    rec.emplace_back(nullptr);
                    break;
                case 1: {
                    double v = 0;
                    std::uint8_t raw[8];
                    for (auto& b : raw) b = in.byte();
                    std::memcpy(&v, raw, sizeof v);
                    rec.emplace_back(v);
                    break;
                }
                case 2:
                    rec.emplace_back(static_cast<std::int64_t>(static_cast<std::int8_t>(in.byte())));
                    break;
                default:
                    rec.emplace_back(in.text());
                    break;
            }
        }
        records.push_back(std::move(rec));
    }
    form::Form owner("owner");
    form::Grid grid(&owner, "grid");
    grid.setWidth(width);
    QuietDialogs dialogs;
    charts::GridHelper helper(dialogs);
    // The result must be 1 (shown) or -1 (refused). The grid must redraw either way, and a refusal
    // must have shown at least one message box.
    const int result = helper.showTable("T", devicelib::ResultSet(names, records), grid);
    if (result != 1 && result != -1) std::abort();
    if (!grid.redraw()) std::abort();
    if (result == -1 && dialogs.boxes == 0) std::abort();
    return 0;
}
