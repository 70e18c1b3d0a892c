#include "engine/sdl/RadialFill.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;

// Where a ray from `c` at `degrees` leaves the rectangle.
Vector2 RimPoint(const Rect& r, Vector2 c, float degrees) {
    const float dx = std::cos(degrees * kDeg), dy = std::sin(degrees * kDeg);
    float t = 1e30f;
    if (dx > 1e-6f)
        t = std::min(t, (r.xMax() - c.x) / dx);
    else if (dx < -1e-6f)
        t = std::min(t, (r.x - c.x) / dx);
    if (dy > 1e-6f)
        t = std::min(t, (r.yMax() - c.y) / dy);
    else if (dy < -1e-6f)
        t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e29f || t < 0.0f)
        t = 0.0f;
    return {c.x + dx * t, c.y + dy * t};
}

} // namespace

std::vector<Vector2> RadialFill::Polygon(Rect rect, Image::FillMethod method, int origin, bool clockwise,
                                         float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    const int o = ((origin % 4) + 4) % 4;
    Vector2 centre = rect.center();
    float sweep = 360.0f;
    // The angle (degrees, counter-clockwise from +x) at which a clockwise fill starts.
    float clockwiseStart = -90.0f + 90.0f * static_cast<float>(o);
    switch (method) {
    case Image::FillMethod::Radial360:
        break;
    case Image::FillMethod::Radial180: {
        // Origins bottom, left, top, right: the centre is the middle of that edge.
        const Vector2 mids[4] = {{rect.center().x, rect.y},
                                 {rect.x, rect.center().y},
                                 {rect.center().x, rect.yMax()},
                                 {rect.xMax(), rect.center().y}};
        centre = mids[o];
        sweep = 180.0f;
        clockwiseStart = 180.0f - 90.0f * static_cast<float>(o);
        break;
    }
    case Image::FillMethod::Radial90: {
        // Origins bottom-left, top-left, top-right, bottom-right: the centre is that corner.
        const Vector2 corners[4] = {
            {rect.x, rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.y}};
        centre = corners[o];
        sweep = 90.0f;
        clockwiseStart = 90.0f - 90.0f * static_cast<float>(o);
        break;
    }
    default:
        return {
            centre,          {rect.x, rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.y},
            {rect.x, rect.y}};
    }
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return {};
    const float filled = sweep * amount;
    // A counter-clockwise fill starts where a full clockwise one would end, on the other side of the origin.
    const float start = clockwise ? clockwiseStart : clockwiseStart - sweep;
    const float from = clockwise ? clockwiseStart - filled : start;
    const float to = clockwise ? clockwiseStart : start + filled;

    // The rim between the two ends, with every rectangle corner the sweep passes so its edges stay straight.
    std::vector<float> angles{from, to};
    const Vector2 rectCorners[4] = {
        {rect.x, rect.y}, {rect.x, rect.yMax()}, {rect.xMax(), rect.yMax()}, {rect.xMax(), rect.y}};
    for (const Vector2& corner : rectCorners) {
        const Vector2 d = corner - centre;
        if (d.SqrMagnitude() < 1e-10f)
            continue;
        float a = std::atan2(d.y, d.x) / kDeg;
        while (a < from)
            a += 360.0f;
        while (a > from + 360.0f)
            a -= 360.0f;
        if (a > from && a < to)
            angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> points{centre};
    for (float a : angles)
        points.push_back(RimPoint(rect, centre, a));
    return points;
}

} // namespace engine
