/*
 * Adds two vectors component by component, leaving both arguments unchanged.
 */
#include "host/vector3.h"

namespace bm {

Vector3 sum(const Vector3& a, const Vector3& b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }

}  // namespace bm
