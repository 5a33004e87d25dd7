#pragma once

// The favourites side page of 浏览选择夹 (收藏夹): entries by folder, each opened or edited;
// the editor renames, moves (a folder is a name, empty for the top level) and deletes; the
// whole set is imported from and exported to a bookmark file. The star beside 地址栏 and
// Ctrl+D add the current page and open it in the editor.

#include "context.h"

namespace zeph::history {

void declare_favourites_page(WindowDecl&);
void bind_favourites_page(Window& main, Context&);
void open_favourites_page(Window& main);
// The current page added (or found) and opened in the editor.
void favour_current_page(Window& main, Context&);
// The star shows whether the current page is a favourite; it keeps to the end of 地址栏.
void update_star(Window& main, Context&);
void refresh_favourites_page(Window& main);

} // namespace zeph::history
