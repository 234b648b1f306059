/*
 * Registers the marker component, which has no behaviour of its own.
 */
#include "places/PcManager.h"

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(PcManager);
