#include "app/cli/cli_json.h"

#include <cstdio>

namespace lumtrax::cli {

nlohmann::ordered_json JsonDocument()
{
    nlohmann::ordered_json document;
    document["schema"] = kJsonSchema;
    return document;
}

void PrintJson(const nlohmann::ordered_json& document, int indent)
{
    // Texts come from GbkToUtf8 and are UTF-8; "replace" keeps a line that is not, readable.
    std::printf("%s\n",
        document.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

} // namespace lumtrax::cli
