// Account names from arbitrary bytes. Whatever the validator lets through, every path formed
// from it, and every path the store resolves on a program directory that holds files in other
// letter cases, stays a single file name inside its own folder under User/.

#include "accounts/account_names.h"
#include "accounts/account_store.h"
#include "platform/codec.h"
#include "platform/data_files.h"
#include "platform/file_system.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using namespace zeph;
using namespace zeph::accounts;

// A kind of file missing from this list goes unchecked, so a new AccountFile value has to be added
// here too.
constexpr AccountFile every_file[] = { AccountFile::Account, AccountFile::Password, AccountFile::Nickname,
    AccountFile::Avatar, AccountFile::Echo };

LocalFileSystem file_system;
// Both pointers stay null until LLVMFuzzerInitialize has made the temporary directory; seed,
// finish and each input rely on them.
DataFiles* files = nullptr;
AccountStore* store = nullptr;
unsigned long long valid_names = 0;

// abort skips the atexit handlers, so after a failure finish does not run and the directory stays
// for inspection.
[[noreturn]] void fail(const char* why, std::string_view name, const std::string& path)
{
    std::fprintf(stderr, "%s: name of %zu bytes gave %s\n", why, name.size(), path.c_str());
    std::abort();
}

void check_inside(AccountFile file, std::string_view name, const std::string& path)
{
    // The added slash keeps a sibling folder whose name merely begins the same way from passing
    // the prefix test.
    std::string folder = std::string(account_folder(file)) + "/";
    if (!path.starts_with(folder))
        fail("outside its folder", name, path);
    std::string_view leaf = std::string_view(path).substr(folder.size());
    // The explicit length 3 brings the zero byte into the set; without it the view would end
    // before that byte.
    if (leaf.empty() || leaf == "." || leaf == ".."
        || leaf.find_first_of(std::string_view("/\\\0", 3)) != leaf.npos)
        fail("not a single file name", name, path);
    // Normalising works on the text alone, without the disk, and folds any ".." step that the
    // plain prefix test would let by.
    if (!std::filesystem::path(path).lexically_normal().string().starts_with(folder))
        fail("leaves its folder once normalised", name, path);
    if (!leaf.ends_with(account_extension(file)))
        fail("lost its extension", name, path);
}

// A seed that cannot be written ends the run, since the lookups would otherwise miss the files
// they are meant to meet.
void seed(const char* relative, const char* bytes)
{
    if (!files->write_bytes(relative, bytes))
        std::abort();
}

void finish()
{
    std::fprintf(stderr, "account_name_fuzz: %llu valid names checked\n", valid_names);
    // With an error code remove_all reports a failed deletion there instead of throwing
    // filesystem_error out of an exit handler.
    std::error_code ignored;
    std::filesystem::remove_all(files->program_dir(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zeph-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    for (const char* folder : { "Account", "Password", "Nickname", "Head", "dlz" })
        std::filesystem::create_directories(std::string(pattern) + "/User/" + folder);
    // A directory that looks like an account file must never be taken for one.
    std::filesystem::create_directories(std::string(pattern) + "/User/Account/dir.zl");
    // Built here, not at namespace scope, because the directory's name is known only now; being
    // static, they outlive this call.
    static DataFiles data(file_system, pattern);
    static AccountStore accounts(data);
    files = &data;
    store = &accounts;
    // Mixed letter cases on purpose: the input "abc" is spelt differently from each of these first
    // three files.
    seed("/User/Account/Abc.zl", "Abc");
    seed("/User/Password/ABC.jvey", "pw");
    seed("/User/Nickname/aBc.jvo", "n");
    seed("/User/dlz/mls.dll", "No");
    seed("/User/dlz/name.ini", "n");
    seed("/User/Account/青鸢X.zl", "青鸢X");
    // Registered after the statics are built, so finish runs before they are destroyed and can
    // still use files.
    std::atexit(finish);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view name(reinterpret_cast<const char*>(data), size);
    if (!is_valid_account_name(name))
        return 0;
    ++valid_names;
    if (gb18030_length(name) > max_account_name_bytes)
        fail("longer than the limit", name, std::string(name));
    for (AccountFile file : every_file) {
        check_inside(file, name, account_file_path(file, name));
        check_inside(file, name, store->path_of(file, name));
        // The lower-case spelling gives the store a second chance to meet a seeded file in another
        // case.
        check_inside(file, name, store->path_of(file, ascii_lower(name)));
    }
    return 0;
}
