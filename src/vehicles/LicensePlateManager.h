#pragma once
// The plate shown on a plate mount, a loose plate item or a market preview: one face per
// format (licensePlateCanvas, indexed by Country), the one of the record's type showing its
// number and region.
#include <vector>

#include "engine/core/Component.h"
#include "vehicles/LicensePlate.h"
#include "vehicles/LicensePlateCanvas.h"

class LicensePlateManager : public Component {
    OUTSKIRTS_COMPONENT(LicensePlateManager)
public:
    LicensePlate licensePlate;
    std::vector<LicensePlateCanvas> licensePlateCanvas;

    void Fields(FieldVisitor& f) override;
    void Start() override;

    /// Redraws the plate from its record: only the face of its type shows, with its texts.
    void Initialize();
    /// Carries number, region and type from one plate to another and redraws the receiver; the
    /// receiver keeps its price. Nothing happens unless both exist.
    static void Copy(const LicensePlateManager* from, LicensePlateManager* to);
};
