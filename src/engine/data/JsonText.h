#pragma once
// Reading JSON text that comes from files: every failure of the JSON library becomes a DataError
// naming the file and the JSON path where the text went wrong ("/objects/3/components/0/speed"),
// so a number too large for the library (1e400) reads like any other mistake in a file.
#include <nlohmann/json.hpp>
#include <string>

/// The parsed document; throws DataError (file, JSON path, reason) when `text` is not valid JSON.
nlohmann::json ParseJson(const std::string& text, const std::string& file);
/// A float as the shortest JSON number that reads back as the same float (1.6, not
/// 1.600000023841858); infinities and NaN as the texts "Infinity", "-Infinity" and "NaN".
nlohmann::json ShortestJson(float f);
