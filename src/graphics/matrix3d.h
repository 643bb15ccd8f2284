#pragma once
// 4 x 4 transforms in the row-vector, left-handed convention of the 3-D window's formulas:
// a point is a row (x, y, z, 1), transformed as v' = v x M, so M1 x M2 applies M1 first;
// x right, y up, z into the screen. Pure arithmetic, in double.
#include <array>

namespace Matrix3D {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct Mat4 {
    std::array<std::array<double, 4>, 4> m{};  // m[row][column]
    [[nodiscard]] static Mat4 identity();
};

[[nodiscard]] Mat4 operator*(const Mat4& a, const Mat4& b);
// The row (v.x, v.y, v.z, 1) x M, all four components.
[[nodiscard]] std::array<double, 4> transform(const Vec3& v, const Mat4& m);

// Rx rows (1, 0, 0), (0, cos t, sin t), (0, -sin t, cos t); Ry and Rz alike.
[[nodiscard]] Mat4 rotationX(double t);
[[nodiscard]] Mat4 rotationY(double t);
[[nodiscard]] Mat4 rotationZ(double t);
// Rz(roll) x Rx(pitch) x Ry(yaw): the model turns about its own z axis first, then x, then y.
[[nodiscard]] Mat4 rotationYawPitchRoll(double yaw, double pitch, double roll);
// Camera at eye looking at `at`: zaxis = normalise(at - eye), xaxis = normalise(up x zaxis),
// yaxis = zaxis x xaxis.
[[nodiscard]] Mat4 lookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
// yScale = cot(fovY / 2), xScale = yScale / aspect; z maps to zf / (zf - zn) * z -
// zn * zf / (zf - zn) with w = z, so the visible depth runs from 0 (near) to 1 (far).
[[nodiscard]] Mat4 perspectiveFovLH(double fovY, double aspect, double zn, double zf);

// The same transform for OpenGL: column vectors, column-major storage, depth from -1 (near)
// to 1 (far). Both conventions put x right and y up on the screen, so only depth changes.
[[nodiscard]] std::array<float, 16> toOpenGL(const Mat4& rowVectorTransform);

}  // namespace Matrix3D
