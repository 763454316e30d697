// Writes the fuzzer's seed corpus in one run: every fixture once for every
// reader, the reader's number as the first byte (what the target switches on).
// Usage: write_seeds OUT_DIR READERS FILE...
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: write_seeds OUT_DIR READERS FILE...\n";
        return 2;
    }
    const fs::path out = argv[1];
    const int readers = std::atoi(argv[2]);
    if (readers < 1 || readers > 256) {
        std::cerr << "write_seeds: READERS must be 1..256\n";
        return 2;
    }
    std::error_code ec;
    fs::remove_all(out, ec); // seeds of fixtures since removed go too
    fs::create_directories(out);
    int written = 0;
    for (int a = 3; a < argc; ++a) {
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) {
            std::cerr << "write_seeds: cannot read " << argv[a] << '\n';
            return 1;
        }
        const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = fs::path(argv[a]).filename().string();
        for (int i = 0; i < readers; ++i) {
            std::ofstream f(out / ("seed-" + std::to_string(i) + "-" + name), std::ios::binary);
            f.put(char(i));
            f << body;
            if (!f) {
                std::cerr << "write_seeds: cannot write into " << out << '\n';
                return 1;
            }
            ++written;
        }
    }
    std::cout << "write_seeds: " << written << " seeds in " << out << '\n';
    return 0;
}
