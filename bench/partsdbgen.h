#pragma once
// Generated parts databases for the benchmarks and for trying the program with a large library: the
// invented parts "<prefix>NNNNN" (amplifiers for both modes, each with its stored frequencies), added to a
// copy of a base database or to a new one made from the schema.
#include <string>

namespace vantrel::bench {

struct GeneratedParts {
    int count = 10000;          // parts added
    int frequencies = 10;       // stored frequencies per part: 100, 200, ... MHz (+ part number mod 7)
    std::string prefix = "DEMO-GEN-";
    std::string deviceType = "Amp";
    unsigned seed = 12345;      // the gains are random in 5..25 dB
};

// The part number of generated part i (0-based): the prefix and five digits.
std::string generatedPartName(const GeneratedParts& parts, int i);

// Writes `path`: a copy of `baseDatabase` (the sample database), or, when that is empty, a new database from
// the schema text of `schemaFile` with the device types Device, Temp Part and Amp; then the generated parts.
// Throws on any failure.
void writePartsDatabase(const std::string& path, const GeneratedParts& parts, const std::string& baseDatabase,
                        const std::string& schemaFile = {});

// A temporary folder removed with its contents when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem = "vantrel-bench");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace vantrel::bench
