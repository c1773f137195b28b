// The yardstick of bench_tool_startup: a C++ program that links only the standard library and
// answers its one input line, as the tools do.
#include <iostream>
#include <string>

int main() {
    std::string line;
    std::getline(std::cin, line);
    std::cout << line << '\n';
    return 0;
}
