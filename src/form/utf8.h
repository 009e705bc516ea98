#pragma once
// Character positions in UTF-8 text: the controls count characters, the text is stored as UTF-8.
#include <cstddef>
#include <string>

namespace vantrel::form::utf8 {

// Number of characters (code points) in s.
int length(const std::string& s);
// Byte offset of character index i (clamped to the end).
std::size_t offset(const std::string& s, int i);
// Characters [start, start+count) of s.
std::string mid(const std::string& s, int start, int count);
// UTF-8 encoding of one code point.
std::string encode(char32_t cp);

}  // namespace vantrel::form::utf8
