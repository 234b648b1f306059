#pragma once
// The colour of far trees through the year. Trees past the terrain's billboard distance are
// flat quads in one colour per tree kind; this gives each kind a colour per season (green in
// summer, russet in autumn, snow-grey in winter), following the day clock's season.
//
//   fields   clock, terrain, colours (one entry per tree prototype, in prototype order)
#include <vector>

#include "engine/core/Component.h"

class DayCycleManager;
class Terrain;

struct SeasonColours {
    Color winter, spring, summer, autumn;
    void Fields(FieldVisitor& f);
};

class SeasonalTreeColours : public Component {
    OUTSKIRTS_COMPONENT(SeasonalTreeColours)
public:
    Ref<DayCycleManager> clock;
    Ref<Terrain> terrain;
    std::vector<SeasonColours> colours;

    void Fields(FieldVisitor& f) override;
    void Update() override;

private:
    int applied_ = -1;  // the season last applied
};
