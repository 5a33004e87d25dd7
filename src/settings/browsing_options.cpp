#include "settings/browsing_options.h"

#include <map>
#include <string>

namespace zeph::settings {

namespace {

const BrowsingOptionRow& row_of(BrowsingOption option)
{
    for (const BrowsingOptionRow& row : browsing_option_rows)
        if (row.option == option)
            return row;
    return browsing_option_rows[0];
}

// The lines "key=on" / "key=off" that can be read; anything else is left to the default.
std::map<std::string, bool> read_options(const DataFiles& files)
{
    std::map<std::string, bool> values;
    std::string text = files.read_text(browsing_options_file);
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view {} : rest.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view value = line.substr(equals + 1);
        if (value == "on" || value == "off")
            values[std::string(line.substr(0, equals))] = value == "on";
    }
    return values;
}

} // namespace

bool option_on(const Context& context, BrowsingOption option)
{
    const BrowsingOptionRow& row = row_of(option);
    auto values = read_options(context.services.files);
    auto found = values.find(row.key);
    return found == values.end() ? row.by_default : found->second;
}

bool store_option(Context& context, BrowsingOption option, bool on)
{
    auto values = read_options(context.services.files);
    values[row_of(option).key] = on;
    std::string text;
    for (const auto& [key, value] : values)
        text += key + (value ? "=on\n" : "=off\n");
    return context.services.files.write_text(browsing_options_file, text);
}

void bind_browsing_options(Window& main, Context& context)
{
    for (const BrowsingOptionRow& row : browsing_option_rows) {
        auto& box = main.get<CheckBox>(row.control);
        box.set_checked(option_on(context, row.option));
        box.on_click = [&box, &context, option = row.option] {
            if (store_option(context, option, box.checked()))
                return;
            // Keep the box honest: it shows what the next start will use.
            box.set_checked(option_on(context, option));
            context.desktop.message_box("选项未能保存，请检查程序目录是否可写。", MessageError, "保存失败");
        };
    }
}

} // namespace zeph::settings
