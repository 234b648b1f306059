#pragma once
// A call wired in a scene file: when its event fires, `method` of the `component` on `target`
// runs (see MethodRegistry). In JSON, inside an event's list:
//
//   "onClick": [ { "target": "GameManager", "component": "GameManager", "method": "ExitGame" },
//                { "target": "ads", "component": "AdsManager", "method": "ShowRewardedAd", "intArgument": 2 },
//                { "target": "pausePanel", "component": "Object", "method": "SetActive", "boolArgument": false } ]
//
// A method with a parameter gets the argument of its type given here (boolArgument, intArgument,
// floatArgument, stringArgument, objectArgument), or, with "dynamic": true, the event's own value
// (a slider's float, a toggle's bool, a drop-down's int, an input field's text).
#include <string>

#include "engine/ui/MethodRegistry.h"

struct PersistentCall {
    Ref<Object> target;
    std::string component;
    std::string method;
    bool boolArgument = false;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<Object> objectArgument;
    bool dynamic = false;

    void Fields(FieldVisitor& f);
    /// Runs the call; `eventValue` is the event's own value (nullptr for events without one).
    /// A missing target, component or method is logged as an error and skipped.
    void Invoke(const MethodArgument* eventValue) const;
    /// Why this call cannot run ("" when it can), for checks at load time.
    std::string Problem() const;
    /// Logs an error for every call of `calls` that cannot run (widgets check their events when created).
    static void Check(const std::vector<PersistentCall>& calls, const Component& owner, const char* event);
};
