// The floor for writing a program's output: the given text, read from a file into memory first,
// written to standard output with one write call per line and no other work.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        for (std::size_t done = start; done < end;) {
            const ssize_t written = write(1, text.data() + done, end - done);
            if (written <= 0) {
                return 1;
            }
            done += static_cast<std::size_t>(written);
        }
        start = end;
    }
    return 0;
}
