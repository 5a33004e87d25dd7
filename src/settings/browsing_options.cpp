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

// A check box or a check-style button: both are checked, set and clicked alike.
struct OptionControl {
    Control& control;
    bool checked() const
    {
        if (auto* box = dynamic_cast<const CheckBox*>(&control))
            return box->checked();
        return static_cast<const SuperButton&>(control).checked();
    }
    void set_checked(bool on) const
    {
        if (auto* box = dynamic_cast<CheckBox*>(&control))
            return box->set_checked(on);
        static_cast<SuperButton&>(control).set_checked(on);
    }
    std::function<void()>& on_click() const
    {
        if (auto* box = dynamic_cast<CheckBox*>(&control))
            return box->on_click;
        return static_cast<SuperButton&>(control).on_click;
    }
};

OptionControl option_control(const Window& main, ControlName<Control> name) { return { main.get(name) }; }

constexpr const char* no_acceleration_text = "本机的网页引擎以处理器绘制网页，不能开启显卡加速。";

void grey(Control& control, const char* why)
{
    control.set_disabled(true);
    control.set_tooltip(why);
}

void click_option(Window& main, Context& context, BrowsingOption option)
{
    OptionControl box = option_control(main, row_of(option).control);
    if (store_option(context, option, box.checked())) {
        context.desktop.backend().apply_engine_options(engine_options(context));
        return;
    }
    // Keep the box honest: it shows what the next start will use.
    box.set_checked(option_on(context, option));
    context.desktop.message_box("选项未能保存，请检查程序目录是否可写。", MessageError, "保存失败");
}

} // namespace

bool option_on(const DataFiles& files, BrowsingOption option)
{
    const BrowsingOptionRow& row = row_of(option);
    auto values = read_options(files);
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

EngineOptions engine_options(const Context& context)
{
    const DataFiles& files = context.services.files;
    EngineOptions options;
    options.keeps_data = option_on(files, BrowsingOption::KeepsHistory);
    options.allows_location = option_on(files, BrowsingOption::AllowsLocation);
    options.hardware_acceleration = context.desktop.backend().hardware_acceleration_available()
        && option_on(files, BrowsingOption::HardwareAcceleration);
    options.clears_cache_at_exit = option_on(files, BrowsingOption::ClearsCacheAtExit);
    return options;
}

void bind_browsing_options(Window& main, Context& context)
{
    for (const BrowsingOptionRow& row : browsing_option_rows) {
        OptionControl box = option_control(main, row.control);
        box.set_checked(option_on(context, row.option));
        box.on_click() = [&main, &context, option = row.option] { click_option(main, context, option); };
    }
    for (const UnavailableRow& row : unavailable_rows)
        grey(main.get(row.control), row.why);
    if (!context.desktop.backend().hardware_acceleration_available()) {
        OptionControl box = option_control(main, row_of(BrowsingOption::HardwareAcceleration).control);
        box.set_checked(false);
        grey(box.control, no_acceleration_text);
    }
    // Before the first view is built, so that its engine starts as the options say.
    context.desktop.backend().apply_engine_options(engine_options(context));
}

std::string options_summary(const Window& main, const Context& context)
{
    std::string text = "设置已保存并应用：\n";
    for (const BrowsingOptionRow& row : browsing_option_rows) {
        const Control& control = main.get(row.control);
        const bool on = !control.disabled() && option_on(context, row.option);
        text += "\n" + control.caption() + "：" + (on ? "开" : "关");
        if (control.disabled())
            text += std::string("（") + control.tooltip() + "）";
        else if (on && *row.when_on)
            text += std::string("（") + row.when_on + "）";
    }
    if (!keeps_history(context))
        text += "\n\n不再记录浏览的网址；网页数据从下次启动起不再写入磁盘。";
    text += "\n\n本浏览器不统计、不上传任何使用数据。";
    return text;
}

} // namespace zeph::settings
