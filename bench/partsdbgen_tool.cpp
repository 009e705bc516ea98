// Writes a parts database of N parts for trying the program with a large library: the sample database and as
// many generated parts "DEMO-GEN-00000"... as make N rows of Devices (amplifiers for both modes, 10 stored
// frequencies each); the sample alone when it holds N or more.
//   partsdbgen <output.db> <parts>
#include <charconv>
#include <cstring>
#include <exception>
#include <iostream>

#include "devicelib/database.h"
#include "partsdbgen.h"

int main(int argc, char** argv) {
    int parts = 0;
    if (argc != 3 || std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), parts).ec != std::errc() ||
        parts < 0) {
        std::cerr << "usage: partsdbgen <output.db> <parts>\n";
        return 2;
    }
    try {
        vantrel::devicelib::Database sample =
            vantrel::devicelib::Database::open(VANTREL_SAMPLE_DB, vantrel::devicelib::OpenMode::ReadOnly);
        const auto sampleParts = static_cast<int>(sample.query("SELECT count(*) AS n FROM Devices").whole(0, "n"));
        vantrel::bench::GeneratedParts generated;
        generated.count = parts > sampleParts ? parts - sampleParts : 0;
        vantrel::bench::writePartsDatabase(argv[1], generated, VANTREL_SAMPLE_DB);
    } catch (const std::exception& e) {
        std::cerr << "partsdbgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
