// Arbitrary text as bindings.json: it is either refused with a DataError or read, and what was
// read writes out as a file that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/data/DataError.h"
#include "engine/input/Bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::DataDir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Bindings read;
    try {
        read = Bindings::Parse(text, "bindings.json");
    } catch (const DataError&) {
        return 0;  // refused: the expected way out for a bad file
    }
    try {
        if (!(Bindings::Parse(read.ToJson(), "written.json") == read)) fuzz::Finding("bindings changed on writing");
    } catch (const DataError& e) {
        fuzz::Finding(std::string("written bindings do not read back: ") + e.what());
    }
    return 0;
}
