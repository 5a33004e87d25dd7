// Hosts or addresses one a line on standard input; for each, "warn <genuine domain>" or "ok" on
// standard output, decided as the browser decides before a main-frame navigation; the mean
// time a check took on standard error. A bare host is read as the browser reads a typed one.

#include "siteinfo/lookalike_warning.h"

#include <chrono>
#include <iostream>
#include <string>

int main()
{
    using zeph::siteinfo::find_imitation;
    std::ios::sync_with_stdio(false);
    find_imitation("http://www.example.com/"); // the tables and ICU are set up once, at start
    std::chrono::steady_clock::duration spent {};
    size_t checks = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::string address = line.find("://") == std::string::npos ? "http://" + line : line;
        const auto start = std::chrono::steady_clock::now();
        const auto imitation = find_imitation(address);
        spent += std::chrono::steady_clock::now() - start;
        ++checks;
        std::cout << (imitation ? "warn " + imitation->genuine_domain : std::string("ok")) << '\n';
    }
    if (checks > 0)
        std::cerr << "mean per check: "
                  << std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(checks)
                  << " µs over " << checks << " checks\n";
    return 0;
}
