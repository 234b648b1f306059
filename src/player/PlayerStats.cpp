#include "player/PlayerStats.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/Text.h"

void PlayerStats::Fields(FieldVisitor& f) {
    f("money", money)("workLevel", workLevel)("fishingWorms", fishingWorms)("haveFishingRod", haveFishingRod);
    f("hungerLevel", hungerLevel)("hungerSpeed", hungerSpeed)("thirstLevel", thirstLevel)("thirstSpeed", thirstSpeed);
    f("energyLevel", energyLevel)("energySpeed", energySpeed)("urineLevel", urineLevel)("drunkLevel", drunkLevel);
    f("drunkSpeed", drunkSpeed)("soberingSpeed", soberingSpeed)("drunkRotateDirection", drunkRotateDirection);
    f("isUrine", isUrine)("deathImpactValue", deathImpactValue);
    f("hungerBar", hungerBar)("thirstBar", thirstBar)("energyBar", energyBar)("urineBar", urineBar);
    f("moneyTxt", moneyTxt)("moneyCountChangeTXT", moneyCountChangeTXT)("moneySfx", moneySfx)("moneyColor", moneyColor);
    f("urineParticle", urineParticle)("drunkCamera", drunkCamera)("drunkVignette", drunkVignette);
    f("sleepText", sleepText)("blackScreen", blackScreen)("deathCauseTxt", deathCauseTxt)("deathCauses", deathCauses);
    f("main", main);
}

void PlayerStats::Start() {}
void PlayerStats::FixedUpdate() {}
void PlayerStats::OnCollisionEnter(const Collision&) {}
void PlayerStats::ChangeMoney(int count) { money += count; }
void PlayerStats::Death(int) { dying_ = true; }
void PlayerStats::Urine() {}

OUTSKIRTS_REGISTER_COMPONENT(PlayerStats);
OUTSKIRTS_REGISTER_METHOD(PlayerStats, Urine);
