/*
 * Converts between the raw addresses the game builds and the escaped form curl takes. For a file
 * address, both directions first ask the disk whether the raw path exists: if it does, its
 * characters are all literal, and otherwise existing percent sequences are honoured.
 */
#include "engine/net/detail/Url.h"

#include <cctype>
#include <filesystem>
#include <string_view>

namespace {
constexpr std::string_view kFileScheme = "file://";

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool NeedsEscape(unsigned char c, bool literalPath) {
    // Covers control characters, the space, DEL and every byte of a non-ASCII UTF-8 character.
    if (c <= 0x20 || c >= 0x7f) return true;
    if (literalPath && (c == '#' || c == '?' || c == '%')) return true;
    return std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos;
}

// A space (0x20) becomes "%20" and "50%" becomes "50%25"; "%41" is kept, but turns into "%2541"
// when literalPath is set.
std::string EscapeRange(std::string_view s, bool literalPath) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Unsigned, so the shift below gives a table index of 0 to 15 for bytes above 0x7f too.
        const auto c = static_cast<unsigned char>(s[i]);
        // A "%" that starts no escape sequence is a literal percent sign.
        const bool lonePercent = c == '%' && !(i + 2 < s.size() && IsHex(s[i + 1]) && IsHex(s[i + 2]));
        if (NeedsEscape(c, literalPath) || lonePercent) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string PercentDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && IsHex(s[i + 1]) && IsHex(s[i + 2])) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

bool Url::IsFile(const std::string& url) { return url.rfind(kFileScheme, 0) == 0; }

std::string Url::Escape(const std::string& url) {
    if (!IsFile(url)) return EscapeRange(url, false);
    const std::string path = url.substr(kFileScheme.size());
    std::error_code ec;
    // The error_code overload makes a failed lookup count as not existing instead of throwing.
    const bool literal = std::filesystem::exists(path, ec);
    return std::string(kFileScheme) + EscapeRange(path, literal);
}

std::string Url::Display(const std::string& url) {
    if (!IsFile(url)) return url;
    const std::string path = url.substr(kFileScheme.size());
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? path : PercentDecode(path);
}
