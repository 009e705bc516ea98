// Writes a parts database of N parts for trying the program with a large library: the sample database and
// N - 43 generated parts "DEMO-GEN-00000"... (amplifiers for both modes, 10 stored frequencies each).
//   partsdbgen <output.db> <parts>
#include <charconv>
#include <cstring>
#include <exception>
#include <iostream>

#include "partsdbgen.h"

int main(int argc, char** argv) {
    int parts = 0;
    if (argc != 3 || std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), parts).ec != std::errc() ||
        parts < 0) {
        std::cerr << "usage: partsdbgen <output.db> <parts>\n";
        return 2;
    }
    try {
        vantrel::bench::GeneratedParts generated;
        generated.count = parts > 43 ? parts - 43 : 0;
        vantrel::bench::writePartsDatabase(argv[1], generated, VANTREL_SAMPLE_DB);
    } catch (const std::exception& e) {
        std::cerr << "partsdbgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
