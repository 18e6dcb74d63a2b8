#pragma once

// The language of the interface: Chinese, the program's own, or English. It is chosen once at
// start-up, from the command line's --lang, then the setting [Preview] Language, then the
// locale of the environment.

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

enum class Language { Chinese, English };

// The setting that keeps the choice of the menu 查看 → 语言 / Language: "zh", "en", or empty
// (or missing) to follow the environment.
inline constexpr const char* kLanguageSection = "Preview";
inline constexpr const char* kLanguageKey = "Language";

// "zh" or "en": the value of --lang and of the setting.
std::string_view LanguageCode(Language language);

// The language a name asks for: "zh", "en", or a locale name such as "zh_CN.UTF-8",
// "en_GB" (letter case aside); std::nullopt for any other language and for "C" or "POSIX".
std::optional<Language> LanguageOfName(std::string_view name);

// The variables that say what the user reads, in the order they count.
struct LocaleEnvironment
{
    std::string language; // LANGUAGE: a list of languages separated by colons
    std::string all; // LC_ALL
    std::string messages; // LC_MESSAGES
    std::string lang; // LANG

    static LocaleEnvironment Current();
};

// The first language of LANGUAGE that is Chinese or English; else the locale (LC_ALL, then
// LC_MESSAGES, then LANG): Chinese when it is Chinese, unset, "C" or "POSIX", English for
// English and for every other language, whose readers more likely read English.
Language LanguageOfEnvironment(const LocaleEnvironment& environment);

// `override` (the command line's --lang) when it names a language, else `setting` when it
// does, else the environment's.
Language ChooseLanguage(
    std::string_view override, std::string_view setting, const LocaleEnvironment& environment);

} // namespace lumtrax
