#include "engine/data/JsonText.h"

#include <fmt/format.h>

#include <cmath>
#include <variant>
#include <vector>

#include "engine/data/DataError.h"

namespace {
using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;
// Room for the deepest scene the loader accepts (two levels per object) and then some.
constexpr std::size_t kMaxJsonDepth = 1000;

// The library's own tree builder, told where in the document each value goes, so that a parse
// error can name the JSON path it happened at.
class PathTrackingParser : public DomParser {
public:
    PathTrackingParser(Json& root, const std::string& file) : DomParser(root, true), file_(file) {}

    bool null() { return Value() && DomParser::null(); }
    bool boolean(bool v) { return Value() && DomParser::boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && DomParser::number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && DomParser::number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return Value() && DomParser::number_float(v, s);
    }
    bool string(Json::string_t& v) { return Value() && DomParser::string(v); }
    bool binary(Json::binary_t& v) { return Value() && DomParser::binary(v); }
    bool start_object(std::size_t n) {
        Value();
        Deeper();
        path_.emplace_back(std::string());
        return DomParser::start_object(n);
    }
    bool key(Json::string_t& k) {
        path_.back() = k;
        return DomParser::key(k);
    }
    bool end_object() {
        path_.pop_back();
        return DomParser::end_object();
    }
    bool start_array(std::size_t n) {
        Value();
        Deeper();
        path_.emplace_back(Index{});
        return DomParser::start_array(n);
    }
    bool end_array() {
        path_.pop_back();
        return DomParser::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        Value();  // the error is where the next value of the innermost list or object would be
        throw DataError(file_, Path(), "not valid JSON (at byte " + std::to_string(position) + "): " + e.what());
    }

private:
    struct Index {
        long next = 0;  // the index the next element of the list gets
        long current = -1;
    };

    // Copying, comparing and writing JSON recurse once per level: a document too deep for the
    // stack is refused here rather than crashing the game later.
    void Deeper() const {
        if (path_.size() >= kMaxJsonDepth)
            throw DataError(file_, Path(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }

    // A value begins: in a list it takes the next index.
    bool Value() {
        if (!path_.empty())
            if (auto* i = std::get_if<Index>(&path_.back())) i->current = i->next++;
        return true;
    }

    std::string Path() const {
        std::string out;
        for (const auto& part : path_) {
            if (const auto* k = std::get_if<std::string>(&part))
                out += "/" + *k;
            else if (std::get<Index>(part).current >= 0)
                out += "/" + std::to_string(std::get<Index>(part).current);
        }
        return out;
    }

    const std::string& file_;
    std::vector<std::variant<std::string, Index>> path_;
};
}  // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& file) {
    Json doc;
    PathTrackingParser parser(doc, file);
    try {
        Json::sax_parse(text, &parser);
    } catch (const DataError&) {
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw DataError(file, "", std::string("not valid JSON: ") + e.what());
    }
    return doc;
}

nlohmann::json ShortestJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return nlohmann::json::parse(fmt::format("{}", f));  // not std::stod, which throws on the tiniest floats
}
