/*
 * Passes texts through the installed catalogue, or returns them unchanged when there is none, and
 * fills numbered placeholders after the lookup, so a translation may order them differently.
 */
#include "core/model/interface_text.h"

#include <atomic>

namespace lumtrax {

namespace {

std::atomic<TextCatalogue> catalogue { nullptr };

} // namespace

void SetTextCatalogue(TextCatalogue newCatalogue)
{
    catalogue.store(newCatalogue);
}

std::string Localized(const char* text)
{
    const TextCatalogue current = catalogue.load();
    return current ? current(text) : std::string(text);
}

std::string Localized(const std::string& text)
{
    return Localized(text.c_str());
}

std::string LocalizedFormat(const char* pattern, std::initializer_list<std::string_view> arguments)
{
    const std::string localized = Localized(pattern);
    std::string text;
    text.reserve(localized.size());
    for (size_t i = 0; i < localized.size(); ++i) {
        const char next = i + 1 < localized.size() ? localized[i + 1] : '\0';
        // For a `next` below '1' the subtraction wraps to a huge value; "%2" with only one
        // argument fails the test below and stays in the text as written.
        const size_t n = static_cast<size_t>(next - '1');
        if (localized[i] == '%' && next >= '1' && next <= '9' && n < arguments.size()) {
            // The argument goes straight to the output, so a "%1" inside it is not replaced again.
            text += arguments.begin()[n];
            ++i;
        } else {
            text += localized[i];
        }
    }
    return text;
}

} // namespace lumtrax
