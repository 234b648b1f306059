/*
 * Makes the News component known to the component registry by name.
 */
#include "game/News.h"

#include "engine/data/ComponentRegistry.h"

OUTSKIRTS_REGISTER_COMPONENT(News);
