// Runs a fuzz target over files, without libFuzzer: every file named, and
// every file in every directory named, is given to the target once, so that
// the corpus is replayed by every build with tests. The target aborts on a
// fault; this says how many inputs it took.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int k = 1; k < argc; ++k) {
        const fs::path named(argv[k]);
        if (fs::is_directory(named)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(named)) {
                if (entry.is_regular_file()) {
                    inputs.push_back(entry.path());
                }
            }
        } else {
            inputs.push_back(named);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::cerr << "replay: no inputs\n";
        return 1;
    }
    for (const fs::path& path : inputs) {
        std::vector<std::uint8_t> bytes(fs::file_size(path));
        std::FILE* file = std::fopen(path.c_str(), "rb");
        const bool whole =
            file != nullptr && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
        if (file != nullptr) {
            static_cast<void>(std::fclose(file));
        }
        if (!whole) {
            std::cerr << "replay: cannot read " << path << '\n';
            return 1;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::cout << "replay: " << inputs.size() << " inputs, no faults\n";
    return 0;
}
