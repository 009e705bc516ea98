#pragma once
// The contents of the Help menu's pictures: pages about this program written from its own formulas (with
// worked examples computed by the program's own cascade), and an honest page for each topic whose device
// data is not supplied. Toolkit-free; the build's picture generator draws them.
#include <string>
#include <vector>

#include "mainwindow/referencetables.h"

namespace vantrel::mainwindow {

// The items of the README section "## What the system does not do" (its "- " bullets, continuation lines
// joined), as HTML with `code` in italics; empty when the section is missing.
std::vector<std::string> readmeLimitations(const std::string& readmeText);

// The Help pages, in Help menu order, then the two topics without a menu item. readmeText: the README,
// for the bug list.
std::vector<reference::Page> helpPages(const std::string& readmeText);

// Every picture page: the Reference Data pages, then the Help pages.
std::vector<reference::Page> allPicturePages(const std::string& readmeText);

}  // namespace vantrel::mainwindow
