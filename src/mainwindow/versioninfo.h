#pragma once
// The program's version information: the company and product names from which its data folders are named.

namespace vantrel::mainwindow {

inline constexpr const char* CompanyName = "Tessoral";  // first folder level under the documents folders
inline constexpr const char* ProductName = "Vantrel";   // second folder level

}  // namespace vantrel::mainwindow
