#pragma once
// Sets the number locale for one test and restores the previous one afterwards.
#include "form/locale.h"

namespace vantrel::testing {

class LocaleGuard {
public:
    explicit LocaleGuard(char decimalSeparator) : saved_(form::numberLocale()) {
        form::setNumberLocale(form::NumberLocale{decimalSeparator});
    }
    ~LocaleGuard() { form::setNumberLocale(saved_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    form::NumberLocale saved_;
};

}  // namespace vantrel::testing
