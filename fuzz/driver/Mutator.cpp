// The mutations; each one is cheap, so a run spends its time in the target.
#include "fuzz/driver/Mutator.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace fuzz {
namespace {

constexpr std::size_t kMaxInput = 256 * 1024;
constexpr std::size_t kMaxKept = 256;
// Larger inputs are not kept for further mutation: they would slow every later run.
constexpr std::size_t kMaxKeptInput = 16 * 1024;

// Pieces that JSON readers and number readers treat specially.
constexpr std::array<std::string_view, 26> kTokens = {
    "{", "}", "[", "]", "\"", ":", ",", "null", "true", "false", "-", "0", "1e308", "-1e309",
    "1e-400", "18446744073709551616", "-9223372036854775809", "2147483648", "NaN", "\\u0000",
    "\\ud800", "\\\"", "\xff", "\xd8\xb3", "{\"Items\":[", "{\"item\":"};

}  // namespace

Mutator::Mutator(std::vector<std::string> seeds, std::uint64_t randomSeed)
    : seeds_(std::move(seeds)), random_(randomSeed) {
    if (seeds_.empty()) seeds_.emplace_back("{}");
}

std::size_t Mutator::Below(std::size_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
}

const std::string& Mutator::AnySeed() {
    if (!kept_.empty() && Below(4) == 0) return kept_[Below(kept_.size())];
    return seeds_[Below(seeds_.size())];
}

std::string Mutator::Token() { return std::string(kTokens[Below(kTokens.size())]); }

std::string Mutator::Next() {
    std::string input = AnySeed();
    const std::size_t count = 1 + Below(4);
    for (std::size_t i = 0; i < count; ++i) MutateOnce(input);
    if (input.size() > kMaxInput) input.resize(kMaxInput);
    if (input.size() <= kMaxKeptInput && Below(64) == 0) {
        if (kept_.size() < kMaxKept)
            kept_.push_back(input);
        else
            kept_[Below(kMaxKept)] = input;
    }
    return input;
}

void Mutator::MutateOnce(std::string& input) {
    const std::size_t at = Below(input.size() + 1);
    switch (Below(10)) {
        case 0:  // flip a bit
            if (!input.empty()) input[Below(input.size())] ^= static_cast<char>(1 << Below(8));
            break;
        case 1:  // insert a random byte
            input.insert(at, 1, static_cast<char>(Below(256)));
            break;
        case 2: {  // delete a range
            const std::size_t length = 1 + Below(std::min<std::size_t>(64, input.size() + 1));
            if (at < input.size()) input.erase(at, length);
            break;
        }
        case 3: {  // duplicate a range
            if (input.empty()) break;
            const std::size_t from = Below(input.size());
            const std::size_t length = 1 + Below(std::min<std::size_t>(256, input.size() - from));
            input.insert(at, input.substr(from, length));
            break;
        }
        case 4: {  // splice: this input's head with another seed's tail
            const std::string& other = AnySeed();
            input = input.substr(0, at) + other.substr(Below(other.size() + 1));
            break;
        }
        case 5: {  // bracket nesting, within and far beyond the depth limit
            const std::size_t depth = Below(16) == 0 ? 1000 + Below(100'000) : 1 + Below(100);
            const bool array = Below(2) == 0;
            std::string open;
            for (std::size_t i = 0; i < depth; ++i) open += array ? "[" : "{\"k\":";
            const std::string close(depth, array ? ']' : '}');
            input.insert(at, open + (Below(2) == 0 ? close : std::string()));
            break;
        }
        case 6: {  // a huge number
            std::string digits(1 + Below(400), '9');
            if (Below(2) == 0) digits += "e" + std::to_string(Below(100'000));
            input.insert(at, Below(2) == 0 ? "-" + digits : digits);
            break;
        }
        case 7: {  // a long run of one character
            static constexpr std::string_view kRun = "A9 \"\\[{,.=&@:";
            const std::size_t length = Below(16) == 0 ? 1 << 16 : 1 + Below(1 << (2 + Below(9)));
            input.insert(at, length, kRun[Below(kRun.size())]);
            break;
        }
        case 8:  // a special token
            input.insert(at, Token());
            break;
        case 9:  // overwrite a byte with a token's first byte or cut the input here
            if (Below(2) == 0)
                input.resize(at);
            else if (at < input.size())
                input[at] = Token().front();
            break;
    }
}

}  // namespace fuzz
