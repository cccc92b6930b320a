// QL_ASSERT(expression): when enabled (QL_ASSERT_ENABLED defined before this header) and the
// expression is false, throws a cQLFailedAssertion with the expression's text, the file and the
// line. Disabled, it generates no code and does not evaluate the expression.
#pragma once

#include "framework/core/cQLException.h"

#if defined(QL_ASSERT_ENABLED)
#define QL_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : throw cQLFailedAssertion(#expression, __FILE__, __LINE__))
#else
#define QL_ASSERT(expression) static_cast<void>(sizeof(!(expression)))
#endif
