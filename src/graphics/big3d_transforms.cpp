/*
 * Builds the 3-D window's world, view and projection matrices. Pitch is negated and the heading
 * offset is subtracted before each angle is scaled by the window's DegToRad.
 */
#include "graphics/big3d_transforms.h"

namespace Big3DTransforms {

Matrix3D::Mat4 world(double Roll, double Pitch, double Yaw, double Yaw_offset) {
    return Matrix3D::rotationYawPitchRoll((Yaw - Yaw_offset) * DegToRad, -Pitch * DegToRad,
                                          Roll * DegToRad);
}

Matrix3D::Mat4 view() {
    return Matrix3D::lookAtLH(vec3(0, 0, -4), vec3(0, 0, 0), vec3(0, 1, 0));
}

Matrix3D::Mat4 projection() { return Matrix3D::perspectiveFovLH(Pi / 5, 1.0, 1.0, 5.0); }

}  // namespace Big3DTransforms
