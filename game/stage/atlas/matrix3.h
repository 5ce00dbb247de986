#pragma once

#include "engine/core/value_type.h"
#include "engine/math/vector.h"

namespace tapline {

// A 4 by 4 placement matrix of a timeline export, row vectors: rows 0 to 2 hold the linear part, m30 to m32
// the translation.
struct Matrix3 {
  float m00 = 0, m01 = 0, m02 = 0, m03 = 0;
  float m10 = 0, m11 = 0, m12 = 0, m13 = 0;
  float m20 = 0, m21 = 0, m22 = 0, m23 = 0;
  float m30 = 0, m31 = 0, m32 = 0, m33 = 0;

  static void Describe(engine::RecordBuilder<Matrix3>& r) {
    r.Field("m00", &Matrix3::m00).Field("m01", &Matrix3::m01).Field("m02", &Matrix3::m02);
    r.Field("m03", &Matrix3::m03).Field("m10", &Matrix3::m10).Field("m11", &Matrix3::m11);
    r.Field("m12", &Matrix3::m12).Field("m13", &Matrix3::m13).Field("m20", &Matrix3::m20);
    r.Field("m21", &Matrix3::m21).Field("m22", &Matrix3::m22).Field("m23", &Matrix3::m23);
    r.Field("m30", &Matrix3::m30).Field("m31", &Matrix3::m31).Field("m32", &Matrix3::m32);
    r.Field("m33", &Matrix3::m33);
  }
};

// A placement as position, Euler rotation (radians when decomposed here) and scale.
struct decomposedMat {
  engine::Vector3 Position;
  engine::Vector3 Rotation;
  engine::Vector3 Scaling;

  static void Describe(engine::RecordBuilder<decomposedMat>& r) {
    r.Field("Position", &decomposedMat::Position)
        .Field("Rotation", &decomposedMat::Rotation)
        .Field("Scaling", &decomposedMat::Scaling);
  }
};

}  // namespace tapline
