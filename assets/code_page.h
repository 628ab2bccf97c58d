// Code pages of archive names: conversion from and to the game's UTF-8 text, and the rule
// that says which bytes begin a double-byte character.
//
// Archive names are stored in code page 932 (Shift-JIS), or 936, 949 or 950 for archives that
// say so. Paths reach the reader in UTF-8 and are converted one component at a time, so a
// trail byte that happens to equal a separator's code is never taken for one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace assets {

enum class LeadByteRule {
    ShiftJis,     // lead bytes 0x81..0x9F and 0xE0..0xFC
    AnyHighByte,  // every byte of 0x80 or above
};

int SupportedCodePage(unsigned codePage);  // 936, 949, 950 as they are; 932 for anything else
LeadByteRule LeadByteRuleOf(int codePage);
bool IsLeadByte(LeadByteRule rule, unsigned char byte);

std::optional<std::string> Utf8ToCodePage(std::string_view utf8, int codePage);   // empty when unconvertible
std::optional<std::string> CodePageToUtf8(std::string_view bytes, int codePage);  // empty when unconvertible

}  // namespace assets
