// Hosts or addresses one a line on standard input; for each, "warn <genuine domain>" or "ok" on
// standard output, decided as the browser decides before a main-frame navigation; the mean
// time a check took, and what the first check's set-up cost, on standard error. A bare host is read as the
// browser reads a typed one.

#include "siteinfo/lookalike_warning.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The process's proportional set size, in KiB, as the kernel sums it.
long pss_kib()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.starts_with("Pss:"))
            return std::stol(line.substr(4));
    }
    return -1;
}

} // namespace

int main()
{
    using zeph::siteinfo::find_imitation;
    std::ios::sync_with_stdio(false);
    // The tables and ICU are set up at the first check, as in the browser; the first host
    // beyond ASCII opens one table more.
    for (const char* first : { "http://www.example.com/", "http://www.ex\u00e4mple.com/" }) {
        const long pss_before = pss_kib();
        const auto start = std::chrono::steady_clock::now();
        find_imitation(first);
        const auto took = std::chrono::steady_clock::now() - start;
        std::cerr << "set-up at " << first << ": " << std::chrono::duration<double, std::milli>(took).count()
                  << " ms, PSS +" << pss_kib() - pss_before << " KiB\n";
    }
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
