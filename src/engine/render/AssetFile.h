#pragma once
// Internal to render/: reads a JSON asset file (a material, a mesh, a terrain layer) through
// its field list.
#include <functional>
#include <string>

#include "engine/core/Fields.h"

class AssetFile {
public:
    /// Applies the JSON object in `path` to `fields`; throws std::runtime_error naming the file.
    static void Read(const std::string& path, const std::function<void(FieldVisitor&)>& fields);
};
