/*
 * Registers the mask component, whose class declares no fields or methods itself.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(RectMask2D);
