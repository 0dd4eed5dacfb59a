/*
 * Loads the server secret from a file, or creates one. Creation is tried first with an exclusive
 * create. Only when the file already exists is it opened and read, after checks that it is a
 * regular file with no group or other permission bits.
 */
#include "SecretFile.h"

#include "Crypto.h"
#include "PrivateFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace quillmere::server::auth {

namespace {

constexpr std::size_t minSecretLength = 32;
constexpr std::size_t maxSecretLength = 4096;

std::string readSecret(int fd, const std::filesystem::path &file)
{
    struct stat info {};
    // fstat on the open descriptor checks the same file that is then read, not whatever the path
    // names later.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw std::runtime_error("the secret file " + file.string() + " is not a regular file");
    // Any group or other permission bit, even read-only, refuses the file.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw std::runtime_error("the secret file " + file.string() + " can be read by others; make it mode 0600");
    std::string secret;
    std::array<char, 256> buffer{};
    ssize_t count = 0;
    // Reading stops at end of file, on an error, or once maxSecretLength bytes have been gathered.
    while ((count = ::read(fd, buffer.data(), buffer.size())) > 0 && secret.size() < maxSecretLength)
        secret.append(buffer.data(), static_cast<std::size_t>(count));
    // Trailing CR and LF are stripped, so the newline written at creation is not part of the
    // secret.
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r'))
        secret.pop_back();
    // A negative count means the last read failed.
    if (count < 0 || secret.size() < minSecretLength)
        throw std::runtime_error("the secret file " + file.string() + " is unreadable or too short");
    return secret;
}

} // namespace

std::string loadOrCreateSecret(const std::filesystem::path &file)
{
    // Exclusive creation: of two servers starting at once on one data directory, exactly one writes the secret.
    std::string secret = crypto::randomToken(32);
    // The file gets a trailing newline, while the returned secret has none, matching what
    // readSecret returns on later starts.
    if (createPrivateFile(file, secret + '\n'))
        return secret;
    if (errno != EEXIST)
        throw std::runtime_error("cannot create the secret file " + file.string());

    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw std::runtime_error("cannot read the secret file " + file.string());
    // The descriptor is closed on both the success and the throwing path.
    try {
        std::string stored = readSecret(fd, file);
        ::close(fd);
        return stored;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

} // namespace quillmere::server::auth
