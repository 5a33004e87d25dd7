#pragma once

// Favourites in the Netscape bookmark file, the HTML file that browsers import and export:
// <DT><H3> opens a folder whose <DL> holds its entries, <DT><A HREF ADD_DATE> is an entry.
// Folders within folders are kept as one folder named by their path ("书签栏/银行").

#include "platform/history_store.h"

#include <string>
#include <vector>

namespace zeph::history {

struct ReadBookmarks {
    std::vector<Favourite> favourites; // ids not given
    // Entries left out: no address, or script addresses, which would run in whatever page is
    // open when clicked.
    int skipped = 0;
};

ReadBookmarks read_bookmark_file(const std::string& html);
// UTF-8, one folder per distinct folder name, in the order the favourites are given.
std::string write_bookmark_file(const std::vector<Favourite>&);

} // namespace zeph::history
