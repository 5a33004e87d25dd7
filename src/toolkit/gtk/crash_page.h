#pragma once

// What the view shows when its web process has died: it says so and offers to load the page
// again. It never reloads by itself, so a page that kills its process cannot loop.

#include <string>

namespace zeph::gtk {

constexpr const char* crashed_page_title = "网页已停止运行";
constexpr const char* memory_page_title = "网页占用的内存过多";

enum class ProcessEnd { Crashed, OutOfMemory };

std::string crashed_page_html(const std::string& address, ProcessEnd);

} // namespace zeph::gtk
