#pragma once

// The JSON that the subcommands print: one object each, whose first key is "schema" with the
// version of the documented layout (README, "The command line"), in UTF-8: a byte of a text that
// is no GBK becomes U+FFFD, as in the plain listings.

#include <nlohmann/json.hpp>

namespace lumtrax::cli {

// The layout's version: it grows when a key changes its meaning or goes, not when one is added.
inline constexpr int kJsonSchema = 1;

// An object that holds "schema" alone, for the subcommand to add its keys to, in order.
nlohmann::ordered_json JsonDocument();

// The object on standard output: one line, or indented by `indent` spaces a level.
void PrintJson(const nlohmann::ordered_json& document, int indent = -1);

} // namespace lumtrax::cli
