#include "history/bookmark_file.h"

#include "platform/codec.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zeph::history {

namespace {

std::string lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void append_utf8(std::string& out, std::uint32_t code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string decoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        size_t end = text.find(';', i);
        if (end == std::string::npos || end - i > 10) {
            out += '&';
            continue;
        }
        std::string name = text.substr(i + 1, end - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            try {
                append_utf8(out,
                    static_cast<std::uint32_t>(std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10)));
            } catch (...) {
                out += '&' + name + ';';
            }
        } else {
            out += '&' + name + ';';
        }
        i = end;
    }
    // Names may be spread over lines in the file; in a favourite they are one line.
    std::string collapsed;
    for (char c : out) {
        bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (space && (collapsed.empty() || collapsed.back() == ' '))
            continue;
        collapsed += space ? ' ' : c;
    }
    while (!collapsed.empty() && collapsed.back() == ' ')
        collapsed.pop_back();
    return collapsed;
}

// One tag's attribute, by lowered name, from the text between its '<' and '>'.
std::optional<std::string> attribute(const std::string& tag, const std::string& name)
{
    const std::string lower = lowered(tag);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        size_t after = at + name.size();
        while (after < lower.size() && lower[after] == ' ')
            ++after;
        if (!starts || after >= lower.size() || lower[after] != '=') {
            at += name.size();
            continue;
        }
        ++after;
        while (after < lower.size() && lower[after] == ' ')
            ++after;
        if (after < tag.size() && (tag[after] == '"' || tag[after] == '\'')) {
            size_t close = tag.find(tag[after], after + 1);
            if (close == std::string::npos)
                close = tag.size();
            return decoded(tag.substr(after + 1, close - after - 1));
        }
        size_t end = after;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])))
            ++end;
        return decoded(tag.substr(after, end - after));
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& folders)
{
    std::string path;
    for (const std::string& folder : folders)
        path += (path.empty() ? "" : "/") + folder;
    return path;
}

bool is_script(const std::string& address)
{
    std::string scheme = lowered(address.substr(0, address.find(':')));
    scheme.erase(std::remove_if(scheme.begin(), scheme.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
        scheme.end());
    return scheme == "javascript" || scheme == "vbscript";
}

} // namespace

ReadBookmarks read_bookmark_file(const std::string& html)
{
    ReadBookmarks read;
    std::vector<std::string> folders; // open <DL>s, by the name of their folder
    std::optional<std::string> heading; // an <H3> whose <DL> has not opened yet
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos) {
        size_t close = html.find('>', at);
        if (close == std::string::npos)
            break;
        const std::string tag = html.substr(at + 1, close - at - 1);
        std::string kind = lowered(tag.substr(0, tag.find_first_of(" \t\r\n")));
        at = close + 1;
        auto text_until = [&](std::string_view end_tag) {
            auto found = std::search(html.begin() + static_cast<std::ptrdiff_t>(at), html.end(),
                end_tag.begin(), end_tag.end(),
                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
            std::string text(html.begin() + static_cast<std::ptrdiff_t>(at), found);
            at += text.size();
            return decoded(text);
        };
        if (kind == "h3" || kind == "h1") {
            std::string name = text_until(kind == "h3" ? "</h3" : "</h1");
            // The file's own heading (<H1>) names no folder.
            heading
                = kind == "h3" ? std::optional<std::string>(name) : std::optional<std::string>(std::string());
        } else if (kind == "dl") {
            folders.push_back(heading.value_or(std::string()));
            heading.reset();
        } else if (kind == "/dl") {
            if (!folders.empty())
                folders.pop_back();
        } else if (kind == "a") {
            std::optional<std::string> address = attribute(tag, "href");
            std::string name = text_until("</a");
            if (!address || address->empty() || is_script(*address)) {
                ++read.skipped;
                continue;
            }
            Favourite favourite;
            favourite.address = *address;
            favourite.name = name.empty() ? *address : name;
            std::vector<std::string> path;
            for (const std::string& folder : folders)
                if (!folder.empty())
                    path.push_back(folder);
            favourite.folder = joined(path);
            if (auto added = attribute(tag, "add_date")) {
                try {
                    favourite.added = std::stoll(*added);
                } catch (...) {
                }
            }
            read.favourites.push_back(std::move(favourite));
        }
    }
    return read;
}

std::string write_bookmark_file(const std::vector<Favourite>& favourites)
{
    std::string html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                       "<!-- This is an automatically generated file.\n"
                       "     It will be read and overwritten.\n"
                       "     DO NOT EDIT! -->\n"
                       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                       "<TITLE>Bookmarks</TITLE>\n"
                       "<H1>Bookmarks</H1>\n"
                       "<DL><p>\n";
    auto entry = [](const Favourite& f, const char* indent) {
        return std::string(indent) + "<DT><A HREF=\"" + html_escaped(f.address) + "\" ADD_DATE=\""
            + std::to_string(f.added) + "\">" + html_escaped(f.name) + "</A>\n";
    };
    std::vector<std::string> folders;
    for (const Favourite& f : favourites) {
        if (f.folder.empty())
            html += entry(f, "    ");
        else if (std::find(folders.begin(), folders.end(), f.folder) == folders.end())
            folders.push_back(f.folder);
    }
    for (const std::string& folder : folders) {
        html += "    <DT><H3>" + html_escaped(folder) + "</H3>\n    <DL><p>\n";
        for (const Favourite& f : favourites)
            if (f.folder == folder)
                html += entry(f, "        ");
        html += "    </DL><p>\n";
    }
    html += "</DL><p>\n";
    return html;
}

} // namespace zeph::history
