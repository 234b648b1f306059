#pragma once
// Internal to net/ and audio/: turning the addresses the game builds ("file://" + any path) into
// URLs curl accepts, and back into something to show in messages.
#include <string>

class Url {
public:
    /// True for "file://" addresses.
    static bool IsFile(const std::string& url);
    /// `url` with the characters a URL may not hold percent-escaped. A file address whose raw path
    /// names an existing file is taken literally ("%" included).
    static std::string Escape(const std::string& url);
    /// The local path of a file address (percent-decoded), else `url` itself.
    static std::string Display(const std::string& url);
};
