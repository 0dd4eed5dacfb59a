/*
 * POSIX helpers that create, write and narrow files and directories so that only their owner can
 * use them.
 */
#include "PrivateFile.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace quillmere::server::auth {

bool createPrivateFile(const std::filesystem::path &file, std::string_view text)
{
    // O_EXCL fails with errno EEXIST on an existing file, which callers can tell apart. O_NOFOLLOW
    // refuses a symlink as the last component.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    bool ok = true;
    // Short writes resume where they stopped. EINTR retries; any other error or a zero return ends
    // the loop as a failure.
    while (ok && written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else
            ok = count < 0 && errno == EINTR;
    }
    ok = ok && ::fsync(fd) == 0;
    // close and unlink may overwrite errno, so the errno of the failed write or fsync is saved and
    // restored.
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(file.c_str());
        errno = savedErrno;
    }
    return ok;
}

void makePrivateDirectory(const std::filesystem::path &directory)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(directory, error);
    if (!error && fs::is_directory(directory))
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error || !fs::is_directory(directory))
        throw std::runtime_error("cannot create the private directory " + directory.string());
}

void restrictToOwner(std::initializer_list<std::filesystem::path> files)
{
    namespace fs = std::filesystem;
    for (const fs::path &file : files) {
        std::error_code error;
        // symlink_status does not follow links, so a symlink's target is never changed. Errors are
        // ignored.
        if (fs::is_regular_file(fs::symlink_status(file, error)))
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
    }
}

} // namespace quillmere::server::auth
