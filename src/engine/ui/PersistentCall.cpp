/*
 * Carries out calls wired in a scene, in two stages. Check runs Problem over an event's list and
 * logs the entries that cannot run, while Invoke does the actual call when the event fires. Both
 * look the method up in MethodRegistry by name and keep no result, so a target that disappears
 * after the check is still caught by Invoke.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Log.h"

void PersistentCall::Fields(FieldVisitor& f) {
    f("target", target)("component", component)("method", method)("boolArgument", boolArgument)(
        "intArgument", intArgument)("floatArgument", floatArgument)("stringArgument", stringArgument)(
        "objectArgument", objectArgument)("dynamic", dynamic);
}

std::string PersistentCall::Problem() const {
    const MethodRegistry::Method* m = MethodRegistry::Find(component, method);
    if (!m) return component + "." + method + " is not a callable method";
    const Object* t = target.get();
    if (!t) return component + "." + method + " has no target object";
    if (!m->accepts(*t)) return "\"" + t->name + "\" has no " + component;
    return "";
}

void PersistentCall::Check(const std::vector<PersistentCall>& calls, const Component& owner, const char* event) {
    for (const PersistentCall& c : calls)
        if (const std::string problem = c.Problem(); !problem.empty())
            Log::Error("{}.{} on \"{}\": {}", owner.TypeName(), event, owner.gameObject().name, problem);
}

void PersistentCall::Invoke(const MethodArgument* eventValue) const {
    const MethodRegistry::Method* m = MethodRegistry::Find(component, method);
    Object* t = target.get();
    if (!m || !t) {
        Log::Error("UI call {}.{}: {}", component, method, !m ? "no such callable method" : "its target is gone");
        return;
    }
    MethodArgument arg;
    arg.kind = m->arg;
    // The event's value is passed on only if its kind equals the method's parameter kind; a
    // dynamic call whose event sends a float to an int method uses intArgument instead.
    if (dynamic && eventValue && eventValue->kind == m->arg) {
        arg = *eventValue;
    } else {
        arg.boolValue = boolArgument;
        arg.intValue = intArgument;
        arg.floatValue = floatArgument;
        arg.stringValue = stringArgument;
        arg.objectValue = objectArgument.get();
    }
    // A false result is reported as the target lacking the component, the same condition that
    // Problem tests through accepts.
    if (!m->call(*t, arg)) Log::Error("UI call {}.{}: \"{}\" has no {}", component, method, t->name, component);
}
