#pragma once
// Character positions in UTF-8 text: the controls count characters, the text is stored as UTF-8. And the
// one decoder of text files: UTF-8, or Windows-1252 for files written on Windows.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::form::utf8 {

// Number of characters (code points) in s.
int length(const std::string& s);
// Byte offset of character index i (clamped to the end).
std::size_t offset(const std::string& s, int i);
// Characters [start, start+count) of s.
std::string mid(const std::string& s, int start, int count);
// UTF-8 encoding of one code point.
std::string encode(char32_t cp);

// Length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 for a byte that does not start one:
// overlong forms, surrogates, values beyond U+10FFFF and cut-short sequences are not UTF-8. i < s.size().
std::size_t sequenceLength(std::string_view s, std::size_t i);
// True when every byte of s belongs to a well-formed sequence.
bool isValid(std::string_view s);
// The character of a Windows-1252 byte; U+FFFD for the five bytes the code page leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D).
char32_t fromWindows1252(unsigned char byte);
// A text file's bytes as UTF-8 text: a leading UTF-8 byte order mark is dropped; valid UTF-8 is kept as it
// is; anything else is taken byte by byte as Windows-1252.
std::string decodeText(std::string_view bytes);

}  // namespace vantrel::form::utf8
