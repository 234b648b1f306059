#pragma once
// Authenticated encryption of save roots: AES-256-GCM under a key derived from the password with
// PBKDF2-HMAC-SHA256. A file starts with a header (format tag, iteration count, salt, nonce) that
// is authenticated together with the root's name, so a file that was edited, truncated, written
// under another password or copied over another root fails to open.
//
// Key derivation is deliberately slow, so it runs once per session: files written in a session
// share that session's random salt (each file still gets its own random nonce), and the keys of
// salts met while reading are kept until Forget.
#include <optional>
#include <string>
#include <string_view>

class SaveCipher {
public:
    /// The sealed bytes of `plain` for the root `root`.
    static std::string Seal(std::string_view plain, std::string_view root, const std::string& password);
    /// The plain text; nullopt with `error` set when the bytes are not a sealed root of that name
    /// under that password.
    static std::optional<std::string> Open(std::string_view sealed, std::string_view root, const std::string& password,
                                           std::string& error);
    /// Drops every derived key and the session's salt.
    static void Forget();
};
