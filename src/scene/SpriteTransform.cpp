/*
 * Computes where sprite pixels land in the view and turns view points back for hit tests. Both
 * directions build a Rotation3 from the angles; Make then folds scale, rotation and translation
 * into six numbers, so that each point costs only a few multiplications.
 */
#include "scene/SpriteTransform.h"

#include <cmath>
#include <numbers>

namespace {

using Matrix = float[3][3];

// `out` must be neither `a` nor `b`: its cells are written while both are still being read.
void Multiply(const Matrix& a, const Matrix& b, Matrix& out) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
}

}  // namespace

Rotation3 Rotation3::FromYawPitchRoll(const YawPitchRoll& angles) {
    // Most pictures are not turned: no trigonometry for them.
    if (angles.yaw == 0.0f && angles.pitch == 0.0f && angles.roll == 0.0f)
        return Rotation3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const float cy = std::cos(angles.yaw), sy = std::sin(angles.yaw);
    const float cp = std::cos(angles.pitch), sp = std::sin(angles.pitch);
    const float cr = std::cos(angles.roll), sr = std::sin(angles.roll);
    // With a roll of 90 degrees the first row is (0, 1, 0), so the point (1, 0) goes to (0, 1):
    // from right to down.
    const Matrix roll = {{cr, sr, 0}, {-sr, cr, 0}, {0, 0, 1}};
    const Matrix pitch = {{1, 0, 0}, {0, cp, sp}, {0, -sp, cp}};
    const Matrix yaw = {{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}};
    Matrix rollPitch;
    // With row vectors the left factor acts first, so swapping the factors would change the order
    // of the turns.
    Multiply(roll, pitch, rollPitch);
    Rotation3 result;
    Multiply(rollPitch, yaw, result.m);
    return result;
}

Vec3 Rotation3::Apply(const Vec3& p) const {
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0],
            p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]};
}

SpriteTransform SpriteTransform::Make(const Vec3& scale, const Vec3& centre,
                                      const YawPitchRoll& rotation, const Vec3& translation) {
    const Rotation3 turn = Rotation3::FromYawPitchRoll(rotation);
    // The constant part: the centre moved to the origin, turned, moved back, then translated.
    const Vec3 turnedCentre = turn.Apply({-centre.x, -centre.y, -centre.z});
    // The centre is not scaled, so it counts in scaled pixels. With scale 2, centre (10, 10), a
    // roll of 90 degrees and no translation, dx is 20 and dy 0; the tile point (5, 5) lands on
    // (10, 10), the centre itself.
    SpriteTransform t;
    t.xx = scale.x * turn.m[0][0];
    t.xy = scale.x * turn.m[0][1];
    t.yx = scale.y * turn.m[1][0];
    t.yy = scale.y * turn.m[1][1];
    t.dx = turnedCentre.x + centre.x + translation.x;
    t.dy = turnedCentre.y + centre.y + translation.y;
    return t;
}

Vec2 TurnBack(Vec2 point, Vec2 centre, const YawPitchRoll& rotation) {
    const YawPitchRoll back{rotation.yaw, rotation.pitch,
                            2.0f * std::numbers::pi_v<float> - rotation.roll};
    const Vec3 turned =
        Rotation3::FromYawPitchRoll(back).Apply({point.x - centre.x, point.y - centre.y, 0});
    return {turned.x + centre.x, turned.y + centre.y};
}
