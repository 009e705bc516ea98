/*
 * Maps an error number to its standard description and builds RuntimeError values carrying both.
 * The one-argument constructor looks the text up and delegates to the two-argument one, which also
 * hands the description to std::runtime_error as what().
 */
#include "form/runtimeerror.h"

namespace vantrel::form {

std::string standardErrorDescription(int number) {
    switch (number) {
        case 5: return "Invalid procedure call or argument";
        case 6: return "Overflow";
        case 7: return "Out of memory";
        case 9: return "Subscript out of range";
        case 11: return "Division by zero";
        case 13: return "Type mismatch";
        case 52: return "Bad file name or number";
        case 53: return "File not found";
        case 55: return "File already open";
        case 57: return "Device I/O error";
        case 61: return "Disk full";
        case 62: return "Input past end of file";
        case 70: return "Permission denied";
        case 75: return "Path/File access error";
        case 76: return "Path not found";
        case 91: return "Object variable or With block variable not set";
        case 380: return "Invalid property value";
        case 383: return "'Text' property is read-only";
        // Any number without a case here, including numbers outside this list that the program
        // raises, gets this generic text.
        default: return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, standardErrorDescription(number)) {}

RuntimeError::RuntimeError(int number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

}  // namespace vantrel::form
