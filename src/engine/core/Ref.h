#pragma once
// Handles that know when their target is gone.
//
// Every Object and Component is Trackable: it owns a slot in a global table whose generation
// changes when it is destroyed. A Ref<T> remembers the pointer, the slot and the generation, so it
// reads as null once the target has been destroyed, and never dangles.
#include <cstdint>
#include <type_traits>

class Trackable {
public:
    Trackable();
    virtual ~Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    /// True while the target lives and has not been marked destroyed.
    static bool Alive(uint32_t slot, uint32_t generation);

protected:
    /// Makes every handle to this target read null from now on (called when destruction is decided).
    void Invalidate();

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), slot_(o.slot_), gen_(o.gen_) {}

    /// The target, or nullptr when unset or destroyed.
    T* get() const { return ptr_ && Trackable::Alive(slot_, gen_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            const Trackable* t = p;
            slot_ = t->slot();
            gen_ = t->generation();
        }
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    uint32_t slot_ = 0, gen_ = 0;
};
