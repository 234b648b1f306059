#pragma once
// A test component that writes the physics calls its object receives into a journal, with the
// other object's name: "enter Ball", "stay Ball", "exit Ball", "trigger-enter Ball", "break 123".
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class ContactRecorder : public Component {
    OUTSKIRTS_COMPONENT(ContactRecorder)
public:
    std::vector<std::string> calls;
    /// The last collision received on enter.
    Collision lastEnter;
    float lastBreakForce = 0;

    void OnCollisionEnter(const Collision& c) override {
        Note("enter", c.gameObject);
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override { Note("stay", c.gameObject); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c.gameObject); }
    void OnTriggerEnter(Collider& other) override { Note("trigger-enter", &other.gameObject()); }
    void OnTriggerStay(Collider& other) override { Note("trigger-stay", &other.gameObject()); }
    void OnTriggerExit(Collider& other) override { Note("trigger-exit", &other.gameObject()); }
    void OnJointBreak(float force) override {
        lastBreakForce = force;
        calls.push_back("break");
    }
    /// Calls that start with `prefix`.
    std::vector<std::string> With(const std::string& prefix) const;

private:
    void Note(const char* what, const Object* other) {
        calls.push_back(std::string(what) + " " + (other ? other->name : "?"));
    }
};
