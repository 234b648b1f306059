#pragma once
// A flat hash index from a pair of pointers to a small number, cleared every physics step
// without giving its memory back (contact pairs come and go by the thousand). Internal to physics/.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace physics_detail {

class PairIndex {
public:
    using Key = std::pair<const void*, const void*>;
    static constexpr uint32_t kNone = UINT32_MAX;

    /// Forgets every entry and makes room for about `expected` of them.
    void Clear(size_t expected) {
        const size_t want = std::bit_ceil(std::max<size_t>(16, expected * 2));
        if (slots_.size() < want) slots_.resize(want);
        std::fill(slots_.begin(), slots_.end(), Slot{});
        size_ = 0;
    }
    /// The value of `k`, or kNone.
    uint32_t Find(const Key& k) const {
        if (slots_.empty()) return kNone;
        for (size_t i = Hash(k);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.value == kNone) return kNone;
            if (s.key == k) return s.value;
        }
    }
    /// Adds `k` (not present yet) with `value`.
    void Insert(const Key& k, uint32_t value) {
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        Place(k, value);
    }

private:
    struct Slot {
        Key key{nullptr, nullptr};
        uint32_t value = kNone;
    };
    size_t Hash(const Key& k) const {
        const size_t h = std::hash<const void*>()(k.first) * 0x9E3779B97F4A7C15ull ^ std::hash<const void*>()(k.second);
        return (h ^ (h >> 29)) & (slots_.size() - 1);
    }
    void Place(const Key& k, uint32_t value) {
        size_t i = Hash(k);
        while (slots_[i].value != kNone) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = {k, value};
        ++size_;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(32, old.size() * 2), Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.value != kNone) Place(s.key, s.value);
    }
    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace physics_detail
