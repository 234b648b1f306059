/*
 * Loads a whole JSON file into memory and hands the caller's field list a reader over it.
 */
#include "engine/render/AssetFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/data/JsonFields.h"

void AssetFile::Read(const std::string& path, const std::function<void(FieldVisitor&)>& fields) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parser exceptions off: bad text gives a discarded value, and the error
    // thrown next can name the file.
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) throw DataError(path, "", "not valid JSON");
    // Assets are shared between scenes, so they cannot point at scene objects.
    JsonReader reader(j, path, "", [](const Json&, RefAccess&) {
        throw std::runtime_error("asset files cannot refer to scene objects");
    });
    fields(reader);
    reader.Finish();
}
