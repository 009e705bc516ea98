// The error record and the service classes' way of reporting a failure.
#include "devicelib/errorhelper.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "devicelib/database.h"
#include "form/runtimeerror.h"
#include "support/scripteddialogs.h"

namespace vantrel::devicelib {
namespace {

using testing::ScriptedDialogs;

// A new record and one after Init both hold number 0 with empty function and message strings, so
// Init undoes whatever SetDetails stored.
TEST(ErrorHelperTest, NewRecordIsClearAndInitClearsIt) {
    ErrorHelper record;
    EXPECT_EQ(record.mnErrorNum, 0);
    EXPECT_EQ(record.msErrorFn, "");
    EXPECT_EQ(record.msErrorMsg, "");
    record.SetDetails(-1, "GridHelper.ConnectToDb", "Error 1, x");
    EXPECT_EQ(record.mnErrorNum, -1);
    record.Init();
    EXPECT_EQ(record.mnErrorNum, 0);
    EXPECT_EQ(record.msErrorFn, "");
    EXPECT_EQ(record.msErrorMsg, "");
}

// Each case throws a different kind of exception; runReported must catch it, return -1, fill the
// record and show exactly one dialog.
TEST(ErrorHelperTest, FailuresAreRecordedAndShownTheStandardWay) {
    struct Case {
        std::function<void()> fail;
        std::string message;
    };
    // Messages read "Error <code>, <description>": DbError gives its SQLite code (SQLITE_CANTOPEN
    // appears as 14), a RuntimeError with only a number gets that number's standard text, an
    // explicit description replaces that text, and any other std exception is reported as 51 with
    // its what() text.
    const Case cases[] = {
        {[] { throw DbError(SQLITE_CANTOPEN, "unable to open database file"); },
         "Error 14, unable to open database file"},
        {[] { throw form::RuntimeError(13); }, "Error 13, Type mismatch"},
        {[] { throw form::RuntimeError(-2147217865, "no such table"); }, "Error -2147217865, no such table"},
        {[] { throw form::RuntimeError(5, ""); }, "Error 5, "},  // an empty description keeps ", "
        {[] { throw std::runtime_error("odd"); }, "Error 51, odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh dialog script and record per case keep recorded() counting only this case's box.
        ScriptedDialogs dialogs;
        ErrorHelper record;
        EXPECT_EQ(runReported(record, &dialogs, "CustomParts.ConnectToDb", c.fail), -1);
        EXPECT_EQ(record.mnErrorNum, -1);  // always -1, the code is only in the message
        EXPECT_EQ(record.msErrorFn, "CustomParts.ConnectToDb");
        EXPECT_EQ(record.msErrorMsg, c.message);
        ASSERT_EQ(dialogs.recorded().size(), 1u);
        const auto& box = dialogs.recorded()[0];
        // The dialog text is the message, a blank line, then "in " and the function name, shown
        // with the exclamation icon, an OK button and no title.
        EXPECT_EQ(box.text, c.message + "\n\nin CustomParts.ConnectToDb");
        EXPECT_EQ(box.icon, form::MsgBoxIcon::Exclamation);
        EXPECT_EQ(box.buttons, form::MsgBoxButtons::OKOnly);
        EXPECT_EQ(box.title, "");
    }
}

TEST(ErrorHelperTest, LastFailureWinsAndSuccessLeavesTheRecord) {
    ScriptedDialogs dialogs;
    ErrorHelper record;
    // The second failure overwrites both the function name and the message of the first.
    runReported(record, &dialogs, "CustomDevice.writeToDatabase", [] { throw form::RuntimeError(6); });
    runReported(record, &dialogs, "CustomDevice.readFromDatabase", [] { throw form::RuntimeError(11); });
    EXPECT_EQ(record.msErrorFn, "CustomDevice.readFromDatabase");
    EXPECT_EQ(record.msErrorMsg, "Error 11, Division by zero");

    // The next operation runs normally and returns its own status; the record keeps the earlier failure.
    int ran = 0;
    // A callable returning void counts as success with status 1, while one returning int passes
    // its own value back. Neither touches the record or shows a dialog, so the box count stays at
    // the two failures.
    EXPECT_EQ(runReported(record, &dialogs, "CustomDevice.x", [&] { ++ran; }), 1);
    EXPECT_EQ(runReported(record, &dialogs, "CustomDevice.y", [&] { return ++ran == 2 ? 1 : -1; }), 1);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(record.msErrorFn, "CustomDevice.readFromDatabase");
    EXPECT_EQ(dialogs.recorded().size(), 2u);

    // Without dialogs the failure is only recorded (the exceptions that show nothing).
    EXPECT_EQ(runReported(record, nullptr, "CustomParts.retrySaveFile", [] { throw form::RuntimeError(70); }), -1);
    EXPECT_EQ(record.msErrorMsg, "Error 70, Permission denied");
    EXPECT_EQ(dialogs.recorded().size(), 2u);
}

}  // namespace
}  // namespace vantrel::devicelib
