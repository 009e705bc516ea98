#pragma once
// Run-time errors of the program: a number and a description, as the handlers test and report them.
#include <stdexcept>
#include <string>

namespace vantrel::form {

// Error numbers the program raises and tests.
enum ErrorNumber : int {
    errInvalidProcedureCall = 5,   // "Invalid procedure call or argument"
    errOverflow = 6,               // "Overflow"
    errSubscriptOutOfRange = 9,    // "Subscript out of range"
    errDivisionByZero = 11,        // "Division by zero"
    errTypeMismatch = 13,          // "Type mismatch"
    errFileNotFound = 53,          // "File not found"
    errDiskFull = 61,              // "Disk full"
    errPermissionDenied = 70,      // "Permission denied"
    errPathFileAccess = 75,        // "Path/File access error"
    errPathNotFound = 76,          // "Path not found"
    errInvalidPropertyValue = 380  // "Invalid property value"
};

// The standard description of an error number ("Application-defined or object-defined error" otherwise).
std::string standardErrorDescription(int number);

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, std::string description);
    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

private:
    int number_;
    std::string description_;
};

}  // namespace vantrel::form
