#pragma once

// The text of a page number ("1", "2", ...) as a view that holds for the whole run: the page
// list derives its numbers from the rows instead of keeping a string for each, and still hands
// them out as texts like the others. The digits are made in blocks of 10,000 numbers as they
// are first asked for and kept, a few tens of kilobytes a block.

#include <cstddef>
#include <string_view>

namespace lumtrax {

std::string_view PageNumberText(size_t number);

} // namespace lumtrax
