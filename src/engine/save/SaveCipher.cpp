/*
 * Encrypts a save with AES-256-GCM under a key derived from a password, and opens it again only if
 * content, root name and password all match. A sealed file holds the magic, the round count, the
 * salt and the nonce, then ciphertext as long as the plain text, then the tag. Seal writes this
 * layout and Open reads it back, both taking their key from KeyFor, which caches keys because
 * deriving them is slow on purpose. Salts and keys live in shared state without a lock, so calls
 * must not overlap between threads.
 */
#include "engine/save/SaveCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

namespace {
constexpr std::string_view kMagic = "OSKSAVE1";
constexpr size_t kSaltSize = 16, kNonceSize = 12, kTagSize = 16, kKeySize = 32;
// In bytes: 8 + 4 + 16 + 12 = 40. Seal and Open both rely on this order and these sizes.
constexpr size_t kHeaderSize = kMagic.size() + 4 + kSaltSize + kNonceSize;
// PBKDF2 rounds for new files; the count is stored in each file, so it may change later.
constexpr uint32_t kIterations = 100000;
// A stored count is believed only near the normal one: a tampered file must not stall loading
// with hours of key derivation.
constexpr uint32_t kMaxIterations = 2 * kIterations;
constexpr size_t kMaxCachedKeys = 64;

using Key = std::array<unsigned char, kKeySize>;
using Salt = std::array<unsigned char, kSaltSize>;

struct Keys {
    std::map<std::string, Salt> sessionSalt;  // by password
    std::map<std::string, Key> derived;       // by password, salt and rounds
};

Keys& K() {
    static Keys k;
    return k;
}

Salt RandomSalt() {
    Salt s;
    if (RAND_bytes(s.data(), static_cast<int>(s.size())) != 1) throw std::runtime_error("no random source");
    return s;
}

// The returned reference points into the cache and holds only until a later call clears it or
// Forget runs, so callers use it before asking for another key.
const Key& KeyFor(const std::string& password, const Salt& salt, uint32_t rounds) {
    std::string id = password;
    // Salt and count have fixed lengths (16 and 4 bytes), so two different combinations of
    // password, salt and rounds cannot give the same id.
    id.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    id.append(reinterpret_cast<const char*>(&rounds), sizeof rounds);
    auto it = K().derived.find(id);
    if (it != K().derived.end()) return it->second;
    // Every salt met costs a key; files with made-up salts must not grow the cache without end.
    if (K().derived.size() >= kMaxCachedKeys) K().derived.clear();
    Key key;
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), static_cast<int>(rounds), EVP_sha256(),
                          static_cast<int>(key.size()), key.data()) != 1)
        throw std::runtime_error("key derivation failed");
    return K().derived.emplace(std::move(id), key).first->second;
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The header and the root's name are authenticated but not encrypted.
bool AddAad(EVP_CIPHER_CTX* c, std::string_view header, std::string_view root, bool encrypt) {
    // A null output buffer tells OpenSSL that the bytes only feed the tag. Header then root is the
    // order for both directions, because the tag depends on it.
    int n = 0;
    auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
    return update(c, nullptr, &n, Bytes(header), static_cast<int>(header.size())) == 1 &&
           update(c, nullptr, &n, Bytes(root), static_cast<int>(root.size())) == 1;
}

// Lowest byte first, whatever the machine's own order: 100000 is 0x000186A0 and is written as A0
// 86 01 00.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint32_t GetU32(std::string_view in) {
    uint32_t v = 0;
    // The step through unsigned char matters: a plain char holding 0xA0 can be negative, and its
    // sign bits would spill into the higher bytes.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return v;
}
}  // namespace

std::string SaveCipher::Seal(std::string_view plain, std::string_view root, const std::string& password) {
    // One salt per password for the session lets later saves find their key in the cache instead
    // of deriving it again.
    auto [saltIt, fresh] = K().sessionSalt.try_emplace(password);
    if (fresh) saltIt->second = RandomSalt();
    const Salt& salt = saltIt->second;
    std::array<unsigned char, kNonceSize> nonce;
    // Since the key is reused from save to save, the nonce must be new each time; GCM loses its
    // protection when a key and nonce pair repeats.
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) throw std::runtime_error("no random source");

    std::string out(kMagic);
    PutU32(out, kIterations);
    out.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    out.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    // A copy, because out grows below and the tag must cover the header alone.
    const std::string header = out;

    Ctx c(EVP_CIPHER_CTX_new());
    const Key& key = KeyFor(password, salt, kIterations);
    int n = 0;
    // Sized before body is taken, as a resize can move the buffer.
    out.resize(kHeaderSize + plain.size() + kTagSize);
    auto* body = reinterpret_cast<unsigned char*>(out.data()) + kHeaderSize;
    // GCM adds no padding, so the tag goes right after plain.size() bytes of ciphertext. The tag
    // can be fetched only once EncryptFinal has run, which fixes the order of this chain.
    const bool ok = c && EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) == 1 &&
                    AddAad(c.get(), header, root, true) &&
                    EVP_EncryptUpdate(c.get(), body, &n, Bytes(plain), static_cast<int>(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(c.get(), body + n, &n) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) == 1;
    if (!ok) throw std::runtime_error("encryption failed");
    return out;
}

std::optional<std::string> SaveCipher::Open(std::string_view sealed, std::string_view root, const std::string& password,
                                            std::string& error) {
    // At least 40 + 16 = 56 bytes, the length of a sealed empty text, so the slices and copies
    // below stay inside the input.
    if (sealed.size() < kHeaderSize + kTagSize || sealed.substr(0, kMagic.size()) != kMagic) {
        error = "not a save file";
        return std::nullopt;
    }
    const uint32_t rounds = GetU32(sealed.substr(kMagic.size()));
    // The count is used before the tag can confirm it, so it is bounded here, to 1..200000, ahead
    // of the costly KeyFor.
    if (rounds == 0 || rounds > kMaxIterations) {
        error = "the file asks for " + std::to_string(rounds) + " key derivation rounds";
        return std::nullopt;
    }
    Salt salt;
    std::memcpy(salt.data(), sealed.data() + kMagic.size() + 4, kSaltSize);
    const auto* nonce = Bytes(sealed) + kMagic.size() + 4 + kSaltSize;
    const std::string_view body = sealed.substr(kHeaderSize, sealed.size() - kHeaderSize - kTagSize);
    std::array<unsigned char, kTagSize> tag;
    std::memcpy(tag.data(), sealed.data() + sealed.size() - kTagSize, kTagSize);

    Ctx c(EVP_CIPHER_CTX_new());
    const Key& key = KeyFor(password, salt, rounds);
    std::string plain(body.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int n = 0;
    // DecryptUpdate writes plain text before anything is verified; only DecryptFinal compares the
    // tag, which must be set first. The text is therefore returned only when the whole chain
    // succeeds.
    const bool ok = c && EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
                    AddAad(c.get(), sealed.substr(0, kHeaderSize), root, false) &&
                    EVP_DecryptUpdate(c.get(), out, &n, Bytes(body), static_cast<int>(body.size())) == 1 &&
                    EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
                    EVP_DecryptFinal_ex(c.get(), out + n, &n) == 1;
    if (!ok) {
        // A failed tag cannot tell a wrong password from altered bytes or another root, so one
        // message has to serve.
        error = "it was changed, or written under another password";
        return std::nullopt;
    }
    return plain;
}

// Drops session salts along with derived keys, so the next Seal draws a new salt and derives its
// key again.
void SaveCipher::Forget() { K() = {}; }
