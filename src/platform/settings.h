#pragma once

// settings.ini beside the executable: endpoints the program talks to and the review mail account.
// Every key and its default are listed in README.md.

#include <iosfwd>
#include <string>
#include <vector>

namespace zeph {

struct Settings {
    // [network]
    std::string proxy; // http://host:port or empty
    std::string probe = "http://www.baidu.com/";

    // [search] scheme and host, no trailing slash
    std::string search_baidu = "https://www.baidu.com";
    std::string search_360 = "https://www.so.com";
    std::string search_sogou = "https://www.sogou.com";
    std::string search_bing = "https://cn.bing.com";

    // [start] as the start-page table gives them
    std::string start_uc = "http://www.uc123.com";
    std::string start_360 = "http://hao.360.com";
    std::string start_qq = "http://hao.qq.com";
    std::string start_hao123 = "http://www.hao123.com";
    std::string start_2345 = "http://www.2345.com";
    std::string affiliate = "0000000000";

    // [publisher]
    std::string website = "https://zephbrowser.example.org";

    // [mail] no defaults for the account: a review is not sent until these are set
    std::string mail_server;
    int mail_port = 25;
    std::string mail_account;
    std::string mail_password;
    std::string mail_recipient;

    // [qr] endpoint empty: the share window draws the code itself
    std::string qr_endpoint;
    std::string qr_token;
};

// A missing file gives the defaults. A key that cannot be read is reported on `warnings` by its
// name (never its value) and keeps its default.
Settings load_settings(const std::string& path, std::ostream& warnings);

// Each file read over the ones before it: a key it sets (to something not empty) wins.
Settings load_settings(const std::vector<std::string>& lowest_first, std::ostream& warnings);

} // namespace zeph
