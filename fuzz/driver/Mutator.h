// The mutations of the test suite's fuzz loop: byte flips, inserts, deletes, splices of seeds,
// bracket nesting, huge numbers and long runs, drawn from one fixed-seed generator.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

class Mutator {
public:
    Mutator(std::vector<std::string> seeds, std::uint64_t randomSeed);

    /// A new input: a seed (or an earlier input kept for its depth) with 1 to 4 mutations.
    std::string Next();

private:
    void MutateOnce(std::string& input);
    std::size_t Below(std::size_t bound);
    const std::string& AnySeed();
    std::string Token();

    std::vector<std::string> seeds_;
    std::vector<std::string> kept_;
    std::mt19937_64 random_;
};

}  // namespace fuzz
