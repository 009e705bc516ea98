#pragma once
// The error record of the service classes and the one way they report a failure: status 1 / -1, the record
// ("Error n, description" under "Class.method") and, as a rule, an exclamation message box.
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "form/dialogs.h"

namespace vantrel::devicelib {

// Status results of the service classes.
inline constexpr std::int16_t StatusOk = 1;
inline constexpr std::int16_t StatusFailed = -1;

// The last recorded failure of one service object. Cleared only by Init.
class ErrorHelper {
public:
    ErrorHelper() { Init(); }

    double mnErrorNum = 0;   // 0 after Init; the service classes always record -1
    std::string msErrorFn;   // place: "Class.method"
    std::string msErrorMsg;  // "Error <code>, <description>"

    // Clears the record: 0 and two empty texts.
    void Init();
    // Replaces the record with the three values.
    void SetDetails(double in_nErrorNum, const std::string& in_sErrorFn, const std::string& in_sErrorMsg);
};

// A caught failure as the handlers report it: its numeric code and its description.
struct FailureInfo {
    long long code = 0;
    std::string description;
};

// Code and description of a caught exception: DbError (SQLite's code and text), form::RuntimeError
// (its number and description), std::system_error (its error value), anything else error 51.
FailureInfo describeFailure(std::exception_ptr failure);

// "Error " + code in decimal + ", " + description.
std::string formatErrorMessage(long long code, const std::string& description);

// Records a failure: -1, the place, "Error n, description".
void recordFailure(ErrorHelper& record, const std::string& place, const FailureInfo& failure);

// The standard error box: msErrorMsg, two line breaks, "in " and msErrorFn; exclamation, OK, app title.
void showRecordedFailure(const ErrorHelper& record, form::Dialogs& dialogs);

// Records the failure, shows it (when dialogs is given) and returns -1.
std::int16_t reportFailure(ErrorHelper& record, form::Dialogs* dialogs, const std::string& place,
                           std::exception_ptr failure);

// Runs body (which returns nothing or a status) under the convention: a failure of any kind is recorded
// under place, shown through dialogs when given, and yields -1; success yields body's status or 1.
template <class Body>
std::int16_t runReported(ErrorHelper& record, form::Dialogs* dialogs, const std::string& place, Body&& body) {
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            std::forward<Body>(body)();
            return StatusOk;
        } else {
            return static_cast<std::int16_t>(std::forward<Body>(body)());
        }
    } catch (...) {
        return reportFailure(record, dialogs, place, std::current_exception());
    }
}

}  // namespace vantrel::devicelib
