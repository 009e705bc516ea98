#pragma once
// What the chart tab's and the selection tables' database work shares: the number under which a statement
// on a missing table is reported, and the failure description that applies it.
#include <exception>

#include "devicelib/errorhelper.h"

namespace vantrel::charts {

// The provider's number for a statement on a table that does not exist.
inline constexpr long long errTableNotFound = -2147217865;

// Code and description of a caught failure, as devicelib::describeFailure, except that a statement on a
// table the database does not hold gives errTableNotFound.
devicelib::FailureInfo describeDbFailure(std::exception_ptr failure);

}  // namespace vantrel::charts
