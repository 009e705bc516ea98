// libFuzzer harness for the picture size reader of the help viewer (build with clang and -DVANTREL_FUZZ=ON).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mainwindow/helppictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto picture = vantrel::mainwindow::readJpegSize(bytes)) {
        if (picture->width <= 0 || picture->height <= 0 || picture->width > 65535 || picture->height > 65535)
            std::abort();
    }
    return 0;
}
