// Arbitrary bytes as prefs.json: reading never throws, and what was read saves as a file that
// reads back and saves again to the same text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = fuzz::DataDir();
    const std::string file = Preferences::filePath();
    std::filesystem::remove_all(dir);  // files set aside by the previous input
    std::filesystem::create_directories(dir);
    if (!AtomicFile::Write(file, std::string_view(reinterpret_cast<const char*>(data), size)))
        fuzz::Finding("cannot write the input");
    Preferences::Reload();
    if (!Preferences::Save()) fuzz::Finding("the preferences read could not be saved");
    const auto first = AtomicFile::Read(file);
    Preferences::Reload();
    if (!Preferences::Save()) fuzz::Finding("saved preferences could not be saved again");
    if (AtomicFile::Read(file) != first) fuzz::Finding("saved preferences changed on reading back:\n" + *first);
    return 0;
}
