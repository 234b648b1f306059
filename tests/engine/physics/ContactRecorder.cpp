/*
 * Registers the recorder under its type name and filters its journal by prefix, in call order.
 */
#include "engine/physics/ContactRecorder.h"

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(ContactRecorder);

std::vector<std::string> ContactRecorder::With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}
