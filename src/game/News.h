#pragma once
// Marks the menu's news panel; it carries no behaviour of its own.
#include "engine/core/Component.h"

class News : public Component {
    OUTSKIRTS_COMPONENT(News)
};
