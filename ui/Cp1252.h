#pragma once
// The Western single-byte code page of every file of the system, as code points. Plain C++, so
// that the rich-text writer and the tests need no widgets.
#include <string>

// The character that a byte stands for. The five bytes that the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so that
// every byte survives a round trip.
char32_t cp1252ToUnicode(unsigned char byte);

// The byte of a character, or -1 when the code page has none for it.
int unicodeToCp1252(char32_t ch);
