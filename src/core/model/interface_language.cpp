/*
 * Decides which of the two interface languages to use. Names from the command line, the settings
 * and the environment are all reduced to their lower-case language part and compared with "zh" and
 * "en". The first source that names one of the two wins, and the environment, asked last, gives an
 * answer in every case.
 */
#include "core/model/interface_language.h"

#include <cstdlib>

namespace lumtrax {

namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The language part of a locale name: "en" of "en_US.UTF-8@euro".
std::string LanguagePart(std::string_view name)
{
    std::string part;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@')
            break;
        part.push_back(Lower(c));
    }
    return part;
}

std::string Variable(const char* name)
{
    // getenv returns null for an unset variable; it becomes an empty string, so unset and empty
    // count the same.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string_view LanguageCode(Language language)
{
    return language == Language::English ? "en" : "zh";
}

std::optional<Language> LanguageOfName(std::string_view name)
{
    const std::string part = LanguagePart(name);
    if (part == "zh")
        return Language::Chinese;
    if (part == "en")
        return Language::English;
    return std::nullopt;
}

LocaleEnvironment LocaleEnvironment::Current()
{
    return { Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG") };
}

Language LanguageOfEnvironment(const LocaleEnvironment& environment)
{
    std::string_view list = environment.language;
    // Entries in other languages are passed over: "de:en_GB:zh" gives English. Without a colon,
    // `colon` is npos and substr takes the whole remainder as the last entry.
    while (!list.empty()) {
        const size_t colon = list.find(':');
        if (const auto language = LanguageOfName(list.substr(0, colon)))
            return *language;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // The first variable that is not empty decides alone: LC_ALL "fr_FR" gives English even when
    // LANG is "zh_CN".
    const std::string& locale = !environment.all.empty() ? environment.all
        : !environment.messages.empty()                  ? environment.messages
                                                         : environment.lang;
    // This must come before LanguageOfName, which has no value for "C" and would let the fallback
    // below turn it into English. "C.UTF-8" is covered too, since its language part is "c".
    const std::string part = LanguagePart(locale);
    if (part.empty() || part == "c" || part == "posix")
        return Language::Chinese;
    return LanguageOfName(locale).value_or(Language::English);
}

Language ChooseLanguage(
    std::string_view override, std::string_view setting, const LocaleEnvironment& environment)
{
    if (const auto chosen = LanguageOfName(override))
        return *chosen;
    if (const auto kept = LanguageOfName(setting))
        return *kept;
    return LanguageOfEnvironment(environment);
}

} // namespace lumtrax
