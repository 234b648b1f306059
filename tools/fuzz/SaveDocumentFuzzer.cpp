// Arbitrary text as a decrypted save document: it is refused or read; every key reads as any
// type without throwing, and the document writes out as text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/save/SaveDocument.h"

namespace {
struct Plate {
    std::string number;
    int region = 0;
    std::vector<float> wear;
    void Fields(FieldVisitor& f) { f("number", number)("region", region)("wear", wear); }
};

enum class Fuel { Petrol = 0, Disel = 1, TwoStrokeFuel = 2 };

void ReadEveryType(const SaveDocument& doc, const std::string& key) {
    doc.Get<bool>(key);
    doc.Get<int>(key);
    doc.Get<unsigned char>(key);
    doc.Get<Fuel>(key);
    doc.Get<float>(key);
    doc.Get<double>(key);
    doc.Get<std::string>(key);
    doc.Get<Vector2>(key);
    doc.Get<Vector3>(key);
    doc.Get<Vector4>(key);
    doc.Get<Quaternion>(key);
    doc.Get<Color>(key);
    doc.Get<std::vector<int>>(key);
    doc.Get<std::vector<std::string>>(key);
    doc.Get<std::vector<bool>>(key);
    doc.Get<Plate>(key);
    doc.Get<std::vector<Plate>>(key);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::DataDir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto doc = SaveDocument::FromText(text, error, "Fuzz");
    if (!doc) return 0;
    for (const auto& key : doc->Keys()) ReadEveryType(*doc, key);
    const std::string written = doc->ToText();
    const auto again = SaveDocument::FromText(written, error, "Fuzz");
    if (!again) fuzz::Finding("a written document does not read back: " + error);
    if (again->ToText() != written) fuzz::Finding("a document changed on reading back");
    return 0;
}
