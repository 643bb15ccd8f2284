#pragma once
// The three transforms of the 3-D window, from its public angles. The window takes pi as
// 3.1415 throughout, so a heading of 180 turns the model by 3.1415 rad, not by pi.
#include "graphics/matrix3d.h"

namespace Big3DTransforms {

inline constexpr double Pi = 3.1415;
inline constexpr double DegToRad = Pi / 180;

[[nodiscard]] inline Matrix3D::Vec3 vec3(double x, double y, double z) { return {x, y, z}; }

// Yaw-pitch-roll rotation with yaw = (Yaw - Yaw_offset) a, pitch = -Pitch a, roll = Roll a
// (a = 3.1415 / 180). Roll is taken as stored: the display tick stores the negated roll.
[[nodiscard]] Matrix3D::Mat4 world(double Roll, double Pitch, double Yaw, double Yaw_offset);
// Looking from (0, 0, -4) at the origin, y up.
[[nodiscard]] Matrix3D::Mat4 view();
// Vertical field of view 3.1415 / 5, aspect ratio 1 whatever the surface, near 1, far 5.
[[nodiscard]] Matrix3D::Mat4 projection();

}  // namespace Big3DTransforms
