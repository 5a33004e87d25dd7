#pragma once

// The account files under User/ and the login state in User/dlz/. Every operation takes a name
// that passed is_valid_account_name. Linux file names are case-sensitive but account names are
// not: a file is looked up by folding Latin case, and an existing spelling is always reused.
// Writes report failure (false); the callers tell the user rather than claim success.

#include "accounts/account_names.h"
#include "platform/data_files.h"

#include <string>
#include <string_view>

namespace zeph::accounts {

// The login state and the account echo files.
constexpr const char* login_state_folder = "/User/dlz/";
constexpr const char* login_marker_file = "/User/dlz/name.ini";
constexpr const char* keep_login_file = "/User/dlz/mls.dll";

enum class Registration { Created, Taken, Failed };

class AccountStore {
public:
    explicit AccountStore(DataFiles& files)
        : m_files(files)
    {
    }

    bool account_exists(std::string_view name) const;
    // Nickname file, password record, account file, in that order, readable by the user only.
    // On a failed write the files this call wrote are removed again.
    bool create_account(std::string_view name, std::string_view nickname, std::string_view password);
    // Creates the account unless the name (in any letter case) is registered, also by another
    // copy of the program on the same folder at the same moment.
    Registration register_account(
        std::string_view name, std::string_view nickname, std::string_view password);
    // A plain record that matches is replaced by a hashed one (when that write fails the plain
    // record stays and still works).
    bool verify_password(std::string_view name, std::string_view typed);
    std::string read_nickname(std::string_view name) const;
    bool write_avatar(std::string_view name, std::string_view picture);
    bool write_account_echo(std::string_view name);
    std::string read_account_echo(std::string_view name) const;

    bool set_login_marker(std::string_view nickname);
    bool login_marker_exists() const;
    std::string read_login_marker() const;
    bool delete_login_marker();

    bool set_keep_login_flag();
    bool keep_login_flag_exists() const;
    bool delete_keep_login_flag();

    // The relative path of the account's file: the existing file whose name differs only in
    // Latin case when there is one (the registered spelling first), else the name as given.
    std::string path_of(AccountFile, std::string_view name) const;

private:
    // The three files of create_account() with a password record made already.
    bool write_account(std::string_view name, std::string_view nickname, const std::string& record);
    // The spelling the account was registered under, or `name` when it is not registered.
    std::string registered_spelling(std::string_view name) const;
    // An existing file in `file`'s folder whose name folds to the same as `name` + extension.
    std::string existing_spelling(AccountFile file, std::string_view name) const;

    DataFiles& m_files;
};

} // namespace zeph::accounts
