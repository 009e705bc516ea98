// libFuzzer harness for the chain file parser (build with clang and -DVANTREL_FUZZ=ON).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/chainfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::core;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ChainFileParse p = parseChainFile(bytes, MaxStagesLimit);
    if (p.status != ChainFileStatus::Read) {
        // Every refusal says why, naming a line of the file.
        if (p.error.empty() || p.line < 1) std::abort();
        return 0;
    }
    const ChainFileContent& c = p.content;
    if (c.NumStages < 1 || c.NumStages > MaxStagesLimit) std::abort();
    if (c.stages.size() != static_cast<std::size_t>(c.NumStages)) std::abort();
    if (c.TxRxMode != "Tx" && c.TxRxMode != "Rx") std::abort();
    if (!std::isfinite(c.Pin)) std::abort();
    // What was read writes out and reads back to the same content, every number the same double.
    const std::string again = formatChainFile(c);
    const ChainFileParse q = parseChainFile(again, MaxStagesLimit);
    if (q.status != ChainFileStatus::Read || q.content.NumStages != c.NumStages) std::abort();
    if (formatChainFile(q.content) != again) std::abort();
    if (q.content.Pin != c.Pin || q.content.MinSnForDemodulation != c.MinSnForDemodulation) std::abort();
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
        const StageSpec& a = c.stages[i].spec;
        const StageSpec& b = q.content.stages[i].spec;
        if (a.PowerGain != b.PowerGain || a.OIP3 != b.OIP3 || a.Vcc != b.Vcc || a.DcPower != b.DcPower)
            std::abort();
    }
    return 0;
}
