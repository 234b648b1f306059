#pragma once
// Skid marks on a land vehicle's root: while a wheel of its CarController slides over the
// ground faster than minSlipSpeed, a dark strip is laid along its contact point; the strip ends
// when the tyre grips again. The oldest strips go once there are more than maxMarks.
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CarController;
class LineRenderer;
class Material;

class SkidMarks : public Component {
    OUTSKIRTS_COMPONENT(SkidMarks)
public:
    /// Slide speed over the ground from which a tyre marks it, metres per second.
    float minSlipSpeed = 2.5f;
    /// Strip width, metres.
    float width = 0.2f;
    Color color{0.08f, 0.08f, 0.08f, 0.85f};
    /// Strips kept per vehicle.
    int maxMarks = 40;
    /// Points per strip before a new one starts.
    int maxPoints = 120;
    std::shared_ptr<Material> material;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void FixedUpdate() override;

    /// Strips laid so far and still kept.
    int markCount() const { return static_cast<int>(marks_.size()); }

private:
    LineRenderer* NewStrip();
    Ref<CarController> car_;
    std::vector<Ref<LineRenderer>> current_;  // the strip each wheel is laying, if any
    std::deque<Ref<Object>> marks_;
};
