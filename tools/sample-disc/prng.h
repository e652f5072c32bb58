#pragma once
// The generator's one source of chance: a fixed-seed SplitMix64, so the same
// generator writes the same disc on every machine. Integer arithmetic only;
// the standard distributions are implementation-defined and would not do.
#include <cstdint>
#include <vector>

namespace disc {

class Prng {
public:
    explicit Prng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n-1 (n > 0); the modulo bias is far below anything the disc shows.
    int below(int n) { return n <= 1 ? 0 : int(next() % std::uint64_t(n)); }
    // lo .. hi inclusive.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True with the chance percent / 100.
    bool chance(int percent) { return below(100) < percent; }

    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[std::size_t(below(int(items.size())))]; }

    template <typename T>
    void shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[std::size_t(below(int(i)))]);
    }

    // An independent stream for one part of the disc, so that adding content
    // to one part leaves the others as they were.
    Prng fork(std::uint64_t salt) { return Prng(next() ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    std::uint64_t m_state;
};

} // namespace disc
