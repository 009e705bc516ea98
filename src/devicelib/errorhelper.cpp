/*
 * Turns a caught exception into a code and description, records it in an ErrorHelper under a place
 * with number -1 and optionally shows it in a message box. reportFailure chains describeFailure,
 * recordFailure and showRecordedFailure, then returns StatusFailed.
 */
#include "devicelib/errorhelper.h"

#include <new>
#include <system_error>

#include "core/numbertext.h"
#include "devicelib/database.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {

void ErrorHelper::Init() {
    mnErrorNum = 0;
    msErrorFn.clear();
    msErrorMsg.clear();
}

void ErrorHelper::SetDetails(double in_nErrorNum, const std::string& in_sErrorFn, const std::string& in_sErrorMsg) {
    mnErrorNum = in_nErrorNum;
    msErrorFn = in_sErrorFn;
    msErrorMsg = in_sErrorMsg;
}

FailureInfo describeFailure(std::exception_ptr failure) {
    try {
        // Rethrowing lets the catch clauses below classify the failure; a null pointer falls
        // through to error 51.
        if (failure) std::rethrow_exception(failure);
        return {51, "Internal error"};
    } catch (const DbError& e) {
        return {e.code(), e.description()};
    } catch (const form::RuntimeError& e) {
        return {e.number(), e.description()};
    } catch (const std::bad_alloc&) {
        return {7, "Out of memory"};
    } catch (const std::system_error& e) {
        return {e.code().value(), e.what()};
    } catch (const std::exception& e) {
        return {51, e.what()};
    } catch (...) {
        return {51, "Internal error"};
    }
}

std::string formatErrorMessage(long long code, const std::string& description) {
    // For example, code 7 with "Out of memory" gives "Error 7, Out of memory".
    return "Error " + core::formatWhole(code) + ", " + description;
}

void recordFailure(ErrorHelper& record, const std::string& place, const FailureInfo& failure) {
    record.SetDetails(-1, place, formatErrorMessage(failure.code, failure.description));
}

void showRecordedFailure(const ErrorHelper& record, form::Dialogs& dialogs) {
    // Line breaks are the platform's own; the Qt view shows the text as plain text.
    dialogs.msgBox(record.msErrorMsg + "\n\nin " + record.msErrorFn, form::MsgBoxButtons::OKOnly,
                   form::MsgBoxIcon::Exclamation, "");
}

std::int16_t reportFailure(ErrorHelper& record, form::Dialogs* dialogs, const std::string& place,
                           std::exception_ptr failure) {
    // The record is filled first because showRecordedFailure reads its message and place.
    recordFailure(record, place, describeFailure(failure));
    if (dialogs) showRecordedFailure(record, *dialogs);
    return StatusFailed;
}

}  // namespace vantrel::devicelib
