#include <gtest/gtest.h>

#include "engine/ui/Image.h"

namespace {
// The area of a fan around its first vertex (the fill shapes are star-shaped about it).
float Area(const std::vector<Image::Vertex>& v) {
    float twice = 0;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        const Vector2 a = v[i].position - v[0].position, b = v[i + 1].position - v[0].position;
        twice += std::abs(a.x * b.y - a.y * b.x);
    }
    return twice / 2;
}

bool Covers(const std::vector<Image::Vertex>& v, Vector2 p) {
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        const Vector2 a = v[0].position, b = v[i].position, c = v[i + 1].position;
        auto side = [&](Vector2 p1, Vector2 p2) { return (p2.x - p1.x) * (p.y - p1.y) - (p2.y - p1.y) * (p.x - p1.x); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}
}  // namespace

// Radial fills sweep like a clock hand over the picture's square, so their share of the area is
// the fill amount at every eighth of a turn (the cases below), not in between.
TEST(ImageFill, filledShapesCoverTheirShareOfTheRectFromTheirOrigin) {
    const UiRect rect{-50, -20, 100, 40};
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside;
    } cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, {-40, 0}, {-20, 0}},
        {FillMethod::Horizontal, 1, true, 0.25f, {40, 0}, {20, 0}},
        {FillMethod::Vertical, 0, true, 0.5f, {0, -10}, {0, 10}},
        {FillMethod::Vertical, 1, true, 0.75f, {0, -5}, {0, -15}},
        {FillMethod::Radial360, 0, true, 0.25f, {-30, -10}, {30, -10}},  // from the bottom, clockwise: left side
        {FillMethod::Radial360, 0, false, 0.25f, {30, -10}, {-30, -10}},
        {FillMethod::Radial360, 2, true, 0.5f, {30, 0}, {-30, 0}},  // from the top, clockwise: right half
        {FillMethod::Radial360, 1, true, 0.625f, {-30, 10}, {30, 5}},
        {FillMethod::Radial180, 0, true, 0.5f, {-40, 10}, {40, 10}},  // about the bottom edge's middle
        {FillMethod::Radial90, 0, true, 0.5f, {-45, 15}, {45, -15}},  // about the bottom-left corner
    };
    for (const Case& c : cases) {
        Image img;
        img.imageType = ImageType::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.fillAmount = c.amount;
        const auto shape = img.Shape(rect);
        const std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin);
        EXPECT_NEAR(Area(shape), 4000 * c.amount, 1) << what;
        EXPECT_TRUE(Covers(shape, c.inside)) << what;
        EXPECT_FALSE(Covers(shape, c.outside)) << what;
    }
}

TEST(ImageFill, emptyFullAndSimpleImages) {
    Image img;
    const UiRect rect{0, 0, 10, 10};
    img.fillAmount = 0;
    EXPECT_EQ(img.Shape(rect).size(), 4u) << "a simple image ignores the fill amount";
    img.imageType = ImageType::Filled;
    EXPECT_TRUE(img.Shape(rect).empty());
    img.fillAmount = 1;
    EXPECT_NEAR(Area(img.Shape(rect)), 100, 1e-3);
    img.fillAmount = 0.5f;
    img.fillMethod = FillMethod::Horizontal;
    const auto half = img.Shape(rect);
    EXPECT_NEAR(half[2].uv.x, 0.5f, 1e-6) << "texture coordinates follow the cut";
}
