#pragma once
// The user's number locale as the program sees it: only the decimal separator matters.
// Set once at start-up from the desktop's locale; tests set the one they need.

namespace vantrel::form {

struct NumberLocale {
    char decimalSeparator = '.';  // '.' or ','
};

const NumberLocale& numberLocale();
void setNumberLocale(NumberLocale locale);

}  // namespace vantrel::form
