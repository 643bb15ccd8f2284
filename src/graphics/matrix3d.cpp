/*
 * Implements the row-vector 4 x 4 arithmetic of the 3-D window: axis rotations and their
 * yaw-pitch-roll product, a left-handed look-at camera and a perspective projection. All of these
 * are composed with operator*, and toOpenGL converts the result to OpenGL's column-major float
 * layout with depth from -1 to 1.
 */
#include "graphics/matrix3d.h"

#include <cmath>

namespace Matrix3D {

namespace {
Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 normalise(const Vec3& v) {
    const double n = std::sqrt(dot(v, v));
    // A zero-length vector comes back unchanged instead of being divided by zero.
    return n > 0 ? Vec3{v.x / n, v.y / n, v.z / n} : v;
}
}  // namespace

Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    // r starts as all zeros, so each entry is the plain sum of row i of a times column j of b.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

std::array<double, 4> transform(const Vec3& v, const Mat4& m) {
    const double row[4] = {v.x, v.y, v.z, 1};
    std::array<double, 4> r{};
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) r[j] += row[k] * m.m[k][j];
    return r;
}

Mat4 rotationX(double t) {
    Mat4 r = Mat4::identity();
    const double c = std::cos(t), s = std::sin(t);
    r.m[1][1] = c, r.m[1][2] = s;
    r.m[2][1] = -s, r.m[2][2] = c;
    return r;
}

Mat4 rotationY(double t) {
    Mat4 r = Mat4::identity();
    const double c = std::cos(t), s = std::sin(t);
    r.m[0][0] = c, r.m[0][2] = -s;
    r.m[2][0] = s, r.m[2][2] = c;
    return r;
}

Mat4 rotationZ(double t) {
    Mat4 r = Mat4::identity();
    const double c = std::cos(t), s = std::sin(t);
    r.m[0][0] = c, r.m[0][1] = s;
    r.m[1][0] = -s, r.m[1][1] = c;
    return r;
}

Mat4 rotationYawPitchRoll(double yaw, double pitch, double roll) {
    return rotationZ(roll) * rotationX(pitch) * rotationY(yaw);
}

Mat4 lookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
    const Vec3 z = normalise(sub(at, eye));
    const Vec3 x = normalise(cross(up, z));
    const Vec3 y = cross(z, x);
    Mat4 r = Mat4::identity();
    const Vec3 axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = axes[c].x;
        r.m[1][c] = axes[c].y;
        r.m[2][c] = axes[c].z;
        // This translation row moves the eye to the origin. For eye (0, 0, -4) looking at the
        // origin, z is (0, 0, 1), so this entry is 4.
        r.m[3][c] = -dot(axes[c], eye);
    }
    return r;
}

Mat4 perspectiveFovLH(double fovY, double aspect, double zn, double zf) {
    const double yScale = 1.0 / std::tan(fovY / 2);
    Mat4 r;
    r.m[0][0] = yScale / aspect;
    r.m[1][1] = yScale;
    r.m[2][2] = zf / (zf - zn);
    // Copying view-space z into w makes the later divide by w a perspective divide.
    r.m[2][3] = 1;
    // With near 1 and far 5, z' = 1.25 z - 1.25: z = 1 gives 0, and z = 5 gives 5, which divided
    // by w = 5 is 1.
    r.m[3][2] = -zn * zf / (zf - zn);
    return r;
}

std::array<float, 16> toOpenGL(const Mat4& t) {
    // Depth 0..1 becomes -1..1: z' = 2z - w, i.e. one more row-vector transform.
    Mat4 depth = Mat4::identity();
    depth.m[2][2] = 2;
    depth.m[3][2] = -1;
    const Mat4 g = t * depth;
    // A row-vector matrix read column by column is the column-vector matrix of the same
    // transform, stored column-major: OpenGL's layout is the row-major reading of g.
    std::array<float, 16> out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i * 4 + j] = float(g.m[i][j]);
    return out;
}

}  // namespace Matrix3D
