// Runs a fuzz target outside libFuzzer, on given inputs: each argument is a file, or a folder
// whose files are taken in name order. Builds without libFuzzer use it to replay the seeds
// as tests, so that the targets' checks run in every test build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> ficheiros;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p = argv[i];
        if (std::filesystem::is_directory(p)) {
            std::vector<std::filesystem::path> da_pasta;
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file())
                    da_pasta.push_back(e.path());
            std::sort(da_pasta.begin(), da_pasta.end());
            ficheiros.insert(ficheiros.end(), da_pasta.begin(), da_pasta.end());
        } else {
            ficheiros.push_back(p);
        }
    }
    if (ficheiros.empty()) {
        std::fprintf(stderr, "no input to run\n");
        return 1;
    }
    for (const auto& f : ficheiros) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", f.c_str());
            return 1;
        }
        std::string dados{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(dados.data()), dados.size());
    }
    std::fprintf(stderr, "%zu inputs run\n", ficheiros.size());
    return 0;
}
