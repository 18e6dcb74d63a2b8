/*
 * Converts tenths of a millimetre to whole dots, with 254 tenths to the inch.
 */
#include "core/model/lengths.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lumtrax {

int TenthsToDots(Tenths length, int dpi)
{
    // The product is formed in 64 bits so that it cannot overflow; 70 tenths at 300 dpi give 21000
    // / 254 = 82.
    const int64_t dots = static_cast<int64_t>(length.value) * dpi / 254;
    return static_cast<int>(std::clamp<int64_t>(
        dots, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace lumtrax
