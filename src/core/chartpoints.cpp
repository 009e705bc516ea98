/*
 * Keeps chart points in a vector at 1-based positions; each positional call checks 1..Count,
 * throwing the invalid-procedure-call RuntimeError, then subtracts one for the index.
 */
#include "core/chartpoints.h"

#include "form/runtimeerror.h"

namespace vantrel::core {

namespace {
void checkPosition(int position, int count) {
    // An empty collection rejects every position.
    if (position < 1 || position > count) throw form::RuntimeError(form::errInvalidProcedureCall);
}
}  // namespace

ChartData& ChartData_Collection::Item(int position) {
    checkPosition(position, Count());
    return points_[static_cast<std::size_t>(position - 1)];
}

const ChartData& ChartData_Collection::Item(int position) const {
    checkPosition(position, Count());
    return points_[static_cast<std::size_t>(position - 1)];
}

void ChartData_Collection::Remove(int position) {
    checkPosition(position, Count());
    points_.erase(points_.begin() + (position - 1));
}

ChartData& ChartData_Collection::Add(const ChartData& point) {
    points_.push_back(point);
    return points_.back();
}

void ChartData_Collection::TearDown() {
    // Swapping with an empty vector releases the capacity that clear() keeps.
    std::vector<ChartData>().swap(points_);
}

}  // namespace vantrel::core
