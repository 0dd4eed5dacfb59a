#include "PrivateFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quillmere::server::auth {

bool createPrivateFile(const std::filesystem::path &file, std::string_view text)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    bool ok = true;
    while (ok && written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else
            ok = count < 0 && errno == EINTR;
    }
    ok = ok && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(file.c_str());
        errno = savedErrno;
    }
    return ok;
}

} // namespace quillmere::server::auth
