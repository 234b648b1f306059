#pragma once
// A widget's event (onClick, onValueChanged, ...): the calls wired in the scene file run first,
// then the listeners added in code, in the order they were added.
//
//   AddListener / RemoveListener / RemoveAllListeners   code listeners (scene calls stay)
//   Invoke                                              fires the event
//   calls                                               the scene-file wiring (a field)
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/PersistentCall.h"

template <class... A>
class UiEvent {
    static_assert(sizeof...(A) <= 1, "UI events carry at most one value");

public:
    using Listener = std::function<void(A...)>;

    /// The calls wired in the scene file.
    std::vector<PersistentCall> calls;

    /// Adds a code listener; returns its id for RemoveListener.
    int AddListener(Listener l) {
        listeners_.push_back({++lastId_, std::move(l)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    /// Removes every code listener; the scene-file calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// Fires the event. Listeners may add or remove listeners, or destroy the widget, meanwhile.
    void Invoke(A... args) const {
        const auto callsNow = calls;
        const auto listenersNow = listeners_;
        const MethodArgument value = ToArgument(args...);
        for (const PersistentCall& c : callsNow) c.Invoke(value.kind == ArgKind::None ? nullptr : &value);
        for (const Entry& e : listenersNow) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    static MethodArgument ToArgument() { return {}; }
    template <class V>
    static MethodArgument ToArgument(const V& v) {
        MethodArgument a;
        if constexpr (std::is_same_v<V, bool>)
            a.kind = ArgKind::Bool, a.boolValue = v;
        else if constexpr (std::is_same_v<V, int>)
            a.kind = ArgKind::Int, a.intValue = v;
        else if constexpr (std::is_same_v<V, float>)
            a.kind = ArgKind::Float, a.floatValue = v;
        else if constexpr (std::is_same_v<V, std::string>)
            a.kind = ArgKind::String, a.stringValue = v;
        return a;
    }

    std::vector<Entry> listeners_;
    int lastId_ = 0;
};
