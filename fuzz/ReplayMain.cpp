// Replays fuzz inputs through a target without the fuzzer, so that the corpora run as tests of
// the sanitizer build: `fuzz_x_replay [--shard=K/N] PATH...` runs each file named, and each file
// of each folder named, once, in name order; with --shard only every N-th of them, from the K-th
// (0-based). A failed check or a sanitizer report ends the process as a crash does under the
// fuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Only some targets set themselves up first.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    unsigned shard = 0, shards = 1;
    std::vector<fs::path> inputs;
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], "--shard=", 8) == 0) {
            if (std::sscanf(argv[k] + 8, "%u/%u", &shard, &shards) != 2 || shards == 0 || shard >= shards) {
                std::fprintf(stderr, "%s: --shard takes K/N with K below N\n", argv[0]);
                return 2;
            }
            continue;
        }
        const fs::path path = argv[k];
        if (fs::is_directory(path)) {
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.push_back(path);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::size_t ran = 0;
    for (std::size_t k = shard; k < inputs.size(); k += shards) {
        std::ifstream in(inputs[k], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], inputs[k].c_str());
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The fuzzer hands over a buffer of exactly the input's size, so that reading past it is found.
        auto exact = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
        std::copy(bytes.begin(), bytes.end(), exact.get());
        LLVMFuzzerTestOneInput(exact.get(), bytes.size());
        ++ran;
    }
    std::printf("%zu inputs replayed\n", ran);
    return 0;
}
