// Arbitrary bytes as a sealed save root: opening never throws and never takes long (a stored
// round count is capped), and a file is opened only when it is whole. Inputs starting with '+'
// are sealed first, and must open to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/save/SaveCipher.h"

namespace {
const std::string kPassword = "fuzz password";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::DataDir();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!bytes.empty() && bytes[0] == '+') {
        const std::string plain = bytes.substr(1);
        const auto opened = SaveCipher::Open(SaveCipher::Seal(plain, "Player", kPassword), "Player", kPassword, error);
        if (!opened || *opened != plain) fuzz::Finding("a sealed root does not open to its text: " + error);
        return 0;
    }
    SaveCipher::Open(bytes, "Player", kPassword, error);
    return 0;
}
