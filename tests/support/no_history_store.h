#pragma once

#include "platform/history_store.h"

namespace zeph {

// Holds nothing and keeps nothing: only the copy in memory matters to its users.
class NoHistoryStore final : public HistoryStore {
public:
    OpenResult open() override { return { StoreOpening::Opened, {} }; }
    StoredHistory read_all() override { return {}; }
    void add_visit(const std::string&, const std::string&, std::int64_t) override { }
    void set_title(const std::string&, const std::string&) override { }
    void remove_visit(const std::string&) override { }
    void remove_visits(std::int64_t, std::int64_t) override { }
    void save_favourite(const Favourite&) override { }
    void remove_favourite(std::int64_t) override { }
    void set_ended_normally(bool) override { }
    void set_last_page(const std::string&) override { }
};

} // namespace zeph
