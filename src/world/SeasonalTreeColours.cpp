/*
 * Checks the season every frame but recolours the tree prototypes only when it differs from the
 * one last applied.
 */
#include "world/SeasonalTreeColours.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Terrain.h"
#include "world/DayCycleManager.h"

void SeasonColours::Fields(FieldVisitor& f) {
    f("winter", winter)("spring", spring)("summer", summer)("autumn", autumn);
}

void SeasonalTreeColours::Fields(FieldVisitor& f) { f("clock", clock)("terrain", terrain)("colours", colours); }

void SeasonalTreeColours::Update() {
    const DayCycleManager* c = clock.get();
    Terrain* t = terrain.get();
    if (!c || !t) return;
    const int s = static_cast<int>(c->season);
    if (s == applied_ || s < 0 || s > 3) return;
    applied_ = s;
    // Surplus entries on either side are ignored: 3 colours for 5 prototypes recolour the first 3.
    const size_t n = std::min(colours.size(), t->treePrototypes.size());
    for (size_t i = 0; i < n; ++i) {
        const SeasonColours& k = colours[i];
        // The order must match the Seasons values, Winter 0 to Autumn 3, because the season is the
        // index.
        const Color* bySeason[4] = {&k.winter, &k.spring, &k.summer, &k.autumn};
        t->treePrototypes[i].billboardColor = *bySeason[s];
    }
}

OUTSKIRTS_REGISTER_COMPONENT(SeasonalTreeColours);
