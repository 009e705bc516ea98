/*
 * Keeps one process-wide number locale; any separator other than a comma is stored as a period.
 */
#include "form/locale.h"

namespace vantrel::form {

namespace {
NumberLocale& current() {
    static NumberLocale locale;
    return locale;
}
}  // namespace

const NumberLocale& numberLocale() { return current(); }

void setNumberLocale(NumberLocale locale) {
    current() = locale.decimalSeparator == ',' ? NumberLocale{','} : NumberLocale{'.'};
}

}  // namespace vantrel::form
