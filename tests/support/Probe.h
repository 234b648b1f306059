/*
 * Probes append a line to one static list at each lifecycle callback, so the order of the lines is
 * the order of the calls across objects. The list is not tied to a scene and keeps its lines until
 * Clear is called.
 */
#pragma once
// A component that writes every lifecycle call into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/Object.h"

struct Journal {
    static std::vector<std::string>& Lines();
    static void Clear() { Lines().clear(); }
    /// Lines that start with `prefix`.
    static std::vector<std::string> With(const std::string& prefix);
};

class Probe : public Component {
    OUTSKIRTS_COMPONENT(Probe)
public:
    std::string label = "probe";
    int number = 0;
    float speed = 0;
    Ref<Object> target;
    Ref<Probe> partner;
    std::vector<Ref<Object>> list;
    void Fields(FieldVisitor& f) override {
        f("label", label)("number", number)("speed", speed)("target", target)("partner", partner)("list", list);
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // A probe labelled "a" writes "a.Awake"; With("a.") then picks out that probe's calls in
    // order, without those of a probe labelled "ab".
    void Note(const char* what) { Journal::Lines().push_back(label + "." + what); }
};
