#include "accounts/account_store.h"

#include "accounts/password_record.h"
#include "platform/codec.h"

#include <filesystem>
#include <system_error>

namespace zeph::accounts {

namespace {

// The echo file of an account called "mls" would be the keep-login flag itself: writing it
// would choose the habit behind the user's back, so that account gets no echo file.
bool is_login_state_file(const std::string& relative)
{
    return ascii_lower(relative) == ascii_lower(keep_login_file)
        || ascii_lower(relative) == ascii_lower(login_marker_file);
}

} // namespace

std::string AccountStore::existing_spelling(AccountFile file, std::string_view name) const
{
    std::string exact = account_file_path(file, name);
    if (m_files.exists(exact))
        return exact;
    std::string wanted = ascii_lower(std::string(name) + std::string(account_extension(file)));
    std::string found;
    for (const std::string& folder : m_files.folders(account_folder(file))) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::string entry_name = entry.path().filename().string();
            if (entry.is_directory(error) || ascii_lower(entry_name) != wanted)
                continue;
            // Two spellings of one name can only come from copying files by hand: take a fixed one.
            if (found.empty() || entry_name < found)
                found = entry_name;
        }
        // A spelling in the data folder shadows the layer below.
        if (!found.empty())
            break;
    }
    if (found.empty())
        return {};
    return std::string(account_folder(file)) + "/" + found;
}

std::string AccountStore::registered_spelling(std::string_view name) const
{
    std::string path = existing_spelling(AccountFile::Account, name);
    if (path.empty())
        return std::string(name);
    std::string_view file = std::string_view(path).substr(account_folder(AccountFile::Account).size() + 1);
    file.remove_suffix(account_extension(AccountFile::Account).size());
    return std::string(file);
}

std::string AccountStore::path_of(AccountFile file, std::string_view name) const
{
    std::string spelling = registered_spelling(name);
    std::string existing = existing_spelling(file, spelling);
    return existing.empty() ? account_file_path(file, spelling) : existing;
}

bool AccountStore::account_exists(std::string_view name) const
{
    return !existing_spelling(AccountFile::Account, name).empty();
}

bool AccountStore::create_account(std::string_view name, std::string_view nickname, std::string_view password)
{
    return write_account(name, nickname, make_password_record(password));
}

bool AccountStore::write_account(std::string_view name, std::string_view nickname, const std::string& record)
{
    if (record.empty())
        return false;
    std::string nickname_path = path_of(AccountFile::Nickname, name);
    std::string password_path = path_of(AccountFile::Password, name);
    std::string account_path = path_of(AccountFile::Account, name);
    // The account file goes last: its existence is what registered means, so a registration
    // cut short at any point leaves the name free, and registering it again overwrites the rest.
    if (!m_files.write_text(nickname_path, nickname, FileAccess::Owner))
        return false;
    if (!m_files.write_bytes(password_path, record, FileAccess::Owner)) {
        m_files.remove(nickname_path);
        return false;
    }
    if (!m_files.write_text(account_path, name, FileAccess::Owner)) {
        m_files.remove(password_path);
        m_files.remove(nickname_path);
        return false;
    }
    return true;
}

Registration AccountStore::register_account(
    std::string_view name, std::string_view nickname, std::string_view password)
{
    // Hashed before the turn is taken: the other copies wait only for the writes.
    const std::string record = make_password_record(password);
    // Another copy on this folder may be registering the same name in this very moment: the
    // check and the writes are one step for it.
    auto turn = m_files.hold();
    if (!turn.held())
        return Registration::Failed;
    if (account_exists(name))
        return Registration::Taken;
    return write_account(name, nickname, record) ? Registration::Created : Registration::Failed;
}

bool AccountStore::verify_password(std::string_view name, std::string_view typed)
{
    std::string path = path_of(AccountFile::Password, name);
    std::string record(up_to_zero(m_files.read_bytes(path)));
    // record_matches() costs one hash whatever the record holds, so that a name without a
    // hashed record (unknown, or an old plain one) answers no faster than a registered one.
    if (!record_matches(record, typed))
        return false;
    if (!is_hashed_record(record)) {
        std::string hashed = make_password_record(typed);
        if (!hashed.empty())
            m_files.write_bytes(path, hashed, FileAccess::Owner);
    }
    return true;
}

std::string AccountStore::read_nickname(std::string_view name) const
{
    return m_files.read_text(path_of(AccountFile::Nickname, name));
}

bool AccountStore::write_avatar(std::string_view name, std::string_view picture)
{
    return m_files.write_bytes(path_of(AccountFile::Avatar, name), picture);
}

bool AccountStore::write_account_echo(std::string_view name)
{
    std::string path = path_of(AccountFile::Echo, name);
    if (is_login_state_file(path))
        return true;
    return m_files.write_text(path, name);
}

std::string AccountStore::read_account_echo(std::string_view name) const
{
    std::string path = path_of(AccountFile::Echo, name);
    if (is_login_state_file(path))
        return std::string(name);
    return m_files.read_text(path);
}

bool AccountStore::set_login_marker(std::string_view nickname)
{
    return m_files.write_text(login_marker_file, nickname);
}

bool AccountStore::login_marker_exists() const { return m_files.exists(login_marker_file); }

std::string AccountStore::read_login_marker() const { return m_files.read_text(login_marker_file); }

bool AccountStore::delete_login_marker() { return m_files.remove(login_marker_file); }

bool AccountStore::set_keep_login_flag() { return m_files.write_bytes(keep_login_file, "No"); }

bool AccountStore::keep_login_flag_exists() const { return m_files.exists(keep_login_file); }

bool AccountStore::delete_keep_login_flag() { return m_files.remove(keep_login_file); }

} // namespace zeph::accounts
