#pragma once
#include <cstdint>
#include <initializer_list>
#include <iterator>

// The demo's random numbers: splitmix64, so that one seed gives the same data on every
// platform and standard library (std:: distributions are not portable).
class DemoRandom
{
public:
    explicit DemoRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n-1; n > 0.
    int below(int n) { return int(next() % std::uint64_t(n)); }
    // lo .. hi inclusive.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // [0, 1)
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // true with the given chance in percent.
    bool percent(double chance) { return unit() * 100.0 < chance; }

    template<class T>
    T pick(std::initializer_list<T> c)
    {
        return c.begin()[below(int(c.size()))];
    }

    template<class Container>
    const auto &pick(const Container &c)
    {
        auto it = std::begin(c);
        std::advance(it, below(int(std::size(c))));
        return *it;
    }

    // A child generator: a part of the data keeps its values when another part changes.
    DemoRandom fork(std::uint64_t salt) { return DemoRandom(next() ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    std::uint64_t m_state;
};
