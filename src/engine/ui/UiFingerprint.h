#pragma once
// FNV-1a over 64-bit words (a byte tail folded in last), internal to the UI: fast, and a
// collision would only keep one stale frame of a sign. Used for what a world canvas would paint
// (Graphic::PaintKey).
#include <cstdint>
#include <cstring>

struct UiFingerprint {
    uint64_t h = 1469598103934665603ull;
    /// Folds in one word.
    void Word(uint64_t w) { h = (h ^ w) * 1099511628211ull; }
    /// Folds in `n` bytes at `data`.
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        Word(tail ^ (static_cast<uint64_t>(n) << 56));
    }
    /// Folds in a value's bytes (plain structs of floats and ints).
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    /// The fingerprint as a paint key: never 0, which stands for "always paint".
    uint64_t PaintKey() const { return h ? h : 1; }
};
