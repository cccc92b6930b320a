// The operators of the "Expression" primitive (LHS operator RHS).
#pragma once

#include <cstdint>

enum ExprOperator : uint8_t {
    kExprGreater = 0,
    kExprLess = 1,
    kExprEqual = 2,
    kExprAdd = 3,
    kExprSubtract = 4,
    kExprAssign = 5,
    kExprMultiply = 6,
    kExprDivide = 7,
    kExprFlagIsSet = 8,  // flags are numbered 1-16: flag n is bit n-1
    kExprSetFlag = 9,
    kExprClearFlag = 10,
    kExprIncrementAndLess = 11,
    kExprModulo = 12,  // abs(LHS) mod abs(RHS)
};

// Operators from here up are none at all.
constexpr uint8_t kExprOperatorCount = kExprModulo + 1;
