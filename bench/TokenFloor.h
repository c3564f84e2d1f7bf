#pragma once
// The fair floor of a load: the bytes of the same files read, scanned for tokens (fields end at
// a TAB, a line end or other white space; a text's end mark 0xB7 stays in its token) and one
// std::string made per token. A load cannot do less and still hand over every field as a text.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tokenfloor {

class Floor {
  public:
    explicit Floor(std::vector<std::filesystem::path> files) : files_(std::move(files)) {}

    // One pass over every file; returns the number of tokens made.
    std::size_t run() {
        tokens_.clear();
        for (const auto& file : files_) {
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
            if (!in) continue;
            bytes_.clear();
            char piece[64 * 1024];
            for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, in.get())) > 0;)
                bytes_.append(piece, n);
            scan();
        }
        return tokens_.size();
    }

    const std::vector<std::filesystem::path>& files() const { return files_; }

  private:
    static bool separator(char c) {
        return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '\v' || c == '\f';
    }
    // Out of line and at the start of a page: the loop then lies at the same place in every
    // benchmark program, whatever code comes before it (placed anywhere, its time moved by a sixth
    // between two builds whose floor code was the same; on a 64-byte boundary alone, by up to 3.5
    // times on this machine).
    __attribute__((noinline, aligned(4096))) void scan() {
        const char* p = bytes_.data();
        const char* const end = p + bytes_.size();
        while (p < end) {
            while (p < end && separator(*p))
                ++p;
            const char* const start = p;
            while (p < end && !separator(*p))
                ++p;
            if (p > start) tokens_.emplace_back(start, p);
        }
    }

    std::vector<std::filesystem::path> files_;
    std::string bytes_;
    std::vector<std::string> tokens_;
};

inline double millisecondsOf(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline double minimum(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// Runs the load and the floor alternately, so that the machine's load falls on both alike, and
// prints minimum, median and their ratios. `prepare` runs before each load, outside its time.
inline void compare(const char* what, int rounds, const std::function<void()>& prepare,
                    const std::function<void()>& load, Floor& floor) {
    std::vector<double> loads, floors;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        loads.push_back(millisecondsOf(load));
        floors.push_back(millisecondsOf([&] { floor.run(); }));
    }
    std::printf("%s min %.2f ms, median %.2f ms; fair floor (%zu files) min %.2f ms, median %.2f ms; "
                "ratio min %.2f, median %.2f (target: within 2)\n",
                what, minimum(loads), median(loads), floor.files().size(), minimum(floors), median(floors),
                minimum(loads) / minimum(floors), median(loads) / median(floors));
}

// Measures the load and the floor the same way, in rounds: each round times a batch of that many
// loads in a row and a batch of as many floor runs, the two batches taking turns to go first, so
// that neither always runs straight after the other and the machine's load falls on both alike.
// A round's time is its batch's mean; prints the minimum and median of the rounds and the ratios.
inline void compareInBatches(const char* what, int rounds, int batch, const std::function<void()>& load,
                             Floor& floor) {
    auto meanOf = [batch](const std::function<void()>& f) {
        return millisecondsOf([&] {
                   for (int i = 0; i < batch; ++i)
                       f();
               }) /
               batch;
    };
    const std::function<void()> floorRun = [&] { floor.run(); };
    std::vector<double> loads, floors;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            loads.push_back(meanOf(load));
            floors.push_back(meanOf(floorRun));
        } else {
            floors.push_back(meanOf(floorRun));
            loads.push_back(meanOf(load));
        }
    }
    std::printf("%s (%d rounds of %d) min %.3f ms, median %.3f ms; fair floor (%zu files) min %.3f ms, "
                "median %.3f ms; ratio min %.2f, median %.2f (target: within 2)\n",
                what, rounds, batch, minimum(loads), median(loads), floor.files().size(), minimum(floors),
                median(floors), minimum(loads) / minimum(floors), median(loads) / median(floors));
}

} // namespace tokenfloor
