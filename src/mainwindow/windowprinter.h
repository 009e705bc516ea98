#pragma once
// Prints a window's image: the Qt view grabs the window's client area as drawn and prints it; tests print
// to a PDF file or record the request.
#include "form/dialogs.h"
#include "form/form.h"

namespace vantrel::mainwindow {

class WindowPrinter {
public:
    virtual ~WindowPrinter() = default;
    // One page per copy, on the printer (or output file) the dialog chose, in its orientation. Throws on a
    // failure; the callers ignore it.
    virtual void printWindow(const form::Form& window, const form::PrinterRequest& request) = 0;
};

// The printer dialog preset with `orientation` and one copy; unless it is cancelled, the window's image is
// printed with the orientation and copies chosen. Every failure from the dialog on is ignored silently.
void printFormImage(form::Dialogs& dialogs, WindowPrinter& printer, const form::Form& window,
                    form::PageOrientation orientation);

}  // namespace vantrel::mainwindow
