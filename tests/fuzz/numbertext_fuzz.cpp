// libFuzzer harness for the number readers (build with clang and -DVANTREL_FUZZ=ON).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/numbertext.h"
#include "form/runtimeerror.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes are tried with both decimal separators. A number that parses must be finite,
    // and formatting it, parsing that text and formatting again must give the same text.
    for (char sep : {'.', ','}) {
        try {
            double v = core::parseNumber(text, sep);
            if (!std::isfinite(v)) std::abort();
            std::string shown = core::formatGeneral(v, sep);
            if (core::formatGeneral(core::parseNumber(shown, sep), sep) != shown) std::abort();
        } catch (const form::RuntimeError& e) {
            if (e.number() != 13 && e.number() != 6) std::abort();
        }
        // Called outside the try, so it must return for any input without throwing, and never
        // return NaN.
        if (std::isnan(core::leadingNumber(text, sep))) std::abort();
    }
    try {
        double v = core::parseFileNumber(text);
        if (std::isnan(v)) std::abort();
        // Only NaN is refused here, so the value may be infinite. The round trip therefore
        // compares the formatted texts, not the doubles.
        if (core::formatFileNumber(core::parseFileNumber(core::formatFileNumber(v))) != core::formatFileNumber(v)) std::abort();
    } catch (const form::RuntimeError& e) {
        if (e.number() != 13 && e.number() != 6) std::abort();
    }
    return 0;
}
