#include "core/model/page_number_text.h"

#include <atomic>
#include <charconv>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

namespace lumtrax {
namespace {

constexpr size_t kBlock = 10000;
constexpr size_t kBlocks = 10000; // numbers below 100,000,000 come from the blocks

size_t Digits(size_t number)
{
    size_t digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

// Block b holds the numbers b * 10,000 to b * 10,000 + 9,999, each in a field as wide as the
// widest of them, so that a number's place follows from it.
const char* Block(size_t block)
{
    static std::atomic<const char*> blocks[kBlocks] {};
    const char* made = blocks[block].load(std::memory_order_acquire);
    if (made)
        return made;
    const size_t first = block * kBlock;
    const size_t width = Digits(first + kBlock - 1);
    char* digits = new char[kBlock * width];
    for (size_t i = 0; i < kBlock; ++i)
        std::to_chars(digits + i * width, digits + (i + 1) * width, first + i);
    const char* expected = nullptr;
    if (!blocks[block].compare_exchange_strong(
            expected, digits, std::memory_order_acq_rel, std::memory_order_acquire)) {
        delete[] digits; // another thread made it first
        return expected;
    }
    return digits;
}

} // namespace

std::string_view PageNumberText(size_t number)
{
    const size_t block = number / kBlock;
    if (block < kBlocks) {
        const size_t width = Digits(block * kBlock + kBlock - 1);
        return { Block(block) + (number - block * kBlock) * width, Digits(number) };
    }
    // Far beyond any document: each such number is kept once.
    static std::mutex mutex;
    static std::deque<std::string> kept;
    const std::lock_guard lock(mutex);
    return kept.emplace_back(std::to_string(number));
}

} // namespace lumtrax
