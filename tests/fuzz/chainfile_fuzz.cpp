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
        if (p.status != ChainFileStatus::WrongMarker && p.error.empty()) std::abort();
        return 0;
    }
    const ChainFileContent& c = p.content;
    if (c.NumStages < 1 || c.NumStages > MaxStagesLimit) std::abort();
    if (c.stages.size() != static_cast<std::size_t>(c.NumStages)) std::abort();
    if (c.TxRxMode != "Tx" && c.TxRxMode != "Rx") std::abort();
    if (!std::isfinite(c.Pin)) std::abort();
    // What was read writes out and reads back to the same content.
    const std::string again = formatChainFile(c);
    const ChainFileParse q = parseChainFile(again, MaxStagesLimit);
    if (q.status != ChainFileStatus::Read || q.content.NumStages != c.NumStages) std::abort();
    if (formatChainFile(q.content) != again) std::abort();
    return 0;
}
