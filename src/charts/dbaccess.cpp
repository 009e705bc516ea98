#include "charts/dbaccess.h"

#include <string_view>

#include "devicelib/database.h"

namespace vantrel::charts {

devicelib::FailureInfo describeDbFailure(std::exception_ptr failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const devicelib::DbError& e) {
        // SQLite has no code of its own for a missing table; its message is the one stable sign.
        if (std::string_view(e.description()).starts_with("no such table"))
            return {errTableNotFound, e.description()};
    } catch (...) {
    }
    return devicelib::describeFailure(failure);
}

}  // namespace vantrel::charts
