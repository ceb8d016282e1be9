#pragma once
// The generator's own random numbers (SplitMix64): the same seed gives the same levels with every
// compiler and standard library, so regenerating never changes a committed level by itself.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace hillrace::levels {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed) : state_(seed) {}

    uint64_t next();
    // Uniform in [low, high).
    double uniform(double low, double high);
    // Uniform in [low, high] (whole numbers).
    int between(int low, int high);
    bool chance(double probability);
    // Fisher-Yates with this source.
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(between(0, static_cast<int>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

  private:
    uint64_t state_;
};

}  // namespace hillrace::levels
