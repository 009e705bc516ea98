#pragma once
// The desktop of a headless program: its other windows shown by the given host, prints recorded and never
// made, no application for documents (the spreadsheet export says so), the ends of the process counted.
#include <string>
#include <vector>

#include "mainwindow/program.h"

namespace vantrel::testing {

class HeadlessDesktop : public mainwindow::WindowPrinter,
                        public charts::FileOpener,
                        public mainwindow::ProcessEnd {
public:
    explicit HeadlessDesktop(form::WindowHost& windows) : windows_(windows) {}
    mainwindow::ProgramDesktop desktop() { return {windows_, *this, *this, *this}; }

    // The names of the windows printed, in order.
    std::vector<std::string> printed;
    int ends = 0;

    void printWindow(const form::Form& window, const form::PrinterRequest&) override {
        printed.push_back(window.name());
    }
    bool openDocument(const std::string&, std::string&) override { return false; }
    void endProcess() override { ++ends; }

private:
    form::WindowHost& windows_;
};

}  // namespace vantrel::testing
