// The command line as a careless script or a hostile caller gives it: any arguments (NUL bytes
// part them), read by the game's own parser.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"warmerge"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < 32; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    CommandLine options;
    std::ostringstream out, err;
    (void)CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, out, err);
    return 0;
}
