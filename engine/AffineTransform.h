#pragma once
// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.

#include <cmath>
#include <numbers>

#include "engine/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static constexpr AffineTransform scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    /// Rotation by `degrees`, positive clockwise (y up).
    static AffineTransform rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs, -sn, sn, cs, 0.f, 0.f};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies only the linear part (for directions and sizes).
    constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    /// (this * o)(p) = this(o(p)): `o` is applied first.
    constexpr AffineTransform operator*(const AffineTransform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    /// The inverse; a singular transform (zero scale) gives the identity.
    AffineTransform inverted() const {
        const float det = a * d - b * c;
        if (det == 0.f) return {};
        const float id = 1.f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    /// Bounding box of `r` after transforming its four corners.
    Rect applyToRect(const Rect& r) const {
        const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                           apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const Vec2& q : p) {
            minX = std::fmin(minX, q.x);
            maxX = std::fmax(maxX, q.x);
            minY = std::fmin(minY, q.y);
            maxY = std::fmax(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    constexpr bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
