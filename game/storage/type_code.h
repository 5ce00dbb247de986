#pragma once

#include "engine/core/enum_names.h"

namespace tapline {

// The standard type-code numbering by which a preference storage classifies a value. The numbers are
// stored in backups (7, 9, 11 integers, 13 float, 18 text), so they and the names are storage format.
enum class TypeCode {
  Empty = 0,
  Object = 1,
  DBNull = 2,
  Boolean = 3,
  Char = 4,
  SByte = 5,
  Byte = 6,
  Int16 = 7,
  UInt16 = 8,
  Int32 = 9,
  UInt32 = 10,
  Int64 = 11,
  UInt64 = 12,
  Single = 13,
  Double = 14,
  Decimal = 15,
  DateTime = 16,
  String = 18,
};

// Codes stored as a 32-bit integer.
constexpr bool IsIntegerTypeCode(int code) {
  return code == static_cast<int>(TypeCode::Int16) || code == static_cast<int>(TypeCode::Int32) ||
         code == static_cast<int>(TypeCode::Int64);
}

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::TypeCode> {
  static constexpr engine::EnumName<tapline::TypeCode> kNames[] = {
      {tapline::TypeCode::Empty, "Empty"},       {tapline::TypeCode::Object, "Object"},
      {tapline::TypeCode::DBNull, "DBNull"},     {tapline::TypeCode::Boolean, "Boolean"},
      {tapline::TypeCode::Char, "Char"},         {tapline::TypeCode::SByte, "SByte"},
      {tapline::TypeCode::Byte, "Byte"},         {tapline::TypeCode::Int16, "Int16"},
      {tapline::TypeCode::UInt16, "UInt16"},     {tapline::TypeCode::Int32, "Int32"},
      {tapline::TypeCode::UInt32, "UInt32"},     {tapline::TypeCode::Int64, "Int64"},
      {tapline::TypeCode::UInt64, "UInt64"},     {tapline::TypeCode::Single, "Single"},
      {tapline::TypeCode::Double, "Double"},     {tapline::TypeCode::Decimal, "Decimal"},
      {tapline::TypeCode::DateTime, "DateTime"}, {tapline::TypeCode::String, "String"},
  };
};
