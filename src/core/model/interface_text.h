#pragma once

// The texts core shows to the person at the machine are written in Chinese. Each is marked
// where it is written, UserText("Core", "…"), so that the translation tools find it; a program
// that shows another language installs a catalogue, and the texts are looked up in it where
// they are shown (the prompts) and where core puts a message together from a pattern.

#include <initializer_list>
#include <string>
#include <string_view>

namespace lumtrax {

// Marks a text for the translation tools and gives it back as it is. The context is always
// "Core": it is the one the catalogue is asked in.
consteval const char* UserText(const char* context, const char* text)
{
    const char* core = "Core";
    for (; *context && *context == *core; ++context, ++core) { }
    if (*context != *core)
        throw "the context of core's texts is \"Core\""; // not a constant expression: an error
    return text;
}

// The text in the interface's language: UTF-8 for a Chinese text, or the text as it is when
// the catalogue has none for it.
using TextCatalogue = std::string (*)(const char* text);

// Set once at start-up, before any other thread runs; nullptr for Chinese.
void SetTextCatalogue(TextCatalogue catalogue);

// `text` as the interface shows it.
std::string Localized(const char* text);
std::string Localized(const std::string& text);

// The pattern as the interface shows it, with "%1" … "%9" replaced by the arguments.
std::string LocalizedFormat(const char* pattern, std::initializer_list<std::string_view> arguments);

} // namespace lumtrax
