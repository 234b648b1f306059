#pragma once
#include <stdexcept>
#include <string>

/// A scene, prefab or data file that cannot be used: the message names the file and the JSON path.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& jsonPath, const std::string& what)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + what) {}
};
