/*
 * Only registers the component; its behaviour is all inherited from IgnitionClass.
 */
#include "vehicles/Ignition.h"

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(Ignition);
