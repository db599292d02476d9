/*
 * Reads and writes whole files through the standard library and POSIX calls, reporting failure by
 * return value. WriteAtomic and TidyAtomicFile share one convention, the temporary name path +
 * ".tmp", so two writers of the same path must not overlap, nor may a tidy run during a write.
 */
#include "platform/device/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

namespace platform {
namespace {

bool WriteFully(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written; the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked, so the next round continues after those accepted.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncDirectoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, which means the current directory.
    const std::filesystem::path directory = parent.empty() ? std::filesystem::path(".") : parent;
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<Bytes> FileSystem::ReadAll(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes;
    char buffer[64 * 1024];
    try {
        // The last block is usually short and makes read fail, so gcount decides whether it still
        // holds data. A file of 100000 bytes gives 65536, then 34464 with a failed read, then 0,
        // which ends the loop.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
            bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    } catch (const std::bad_alloc&) {
        // More than the memory left can hold: as unreadable as a damaged file.
        return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool FileSystem::WriteAtomic(const std::string& path, ByteView bytes) {
    const std::string temporary = path + ".tmp";
    // A temporary left by an earlier crash keeps the mode it had; the file is
    // made afresh so it is the user's alone, every time.
    ::unlink(temporary.c_str());
    // O_EXCL refuses a name that has reappeared since the unlink, a symbolic link included.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content. fchmod sets the exact mode whatever the umask removed.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteFully(fd, bytes) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectoryOf(path);
    return true;
}

void FileSystem::TidyAtomicFile(const std::string& path) {
    ::unlink((path + ".tmp").c_str());
    struct stat status {};
    // lstat looks at the path itself, so a link is left alone. Mode 0644 becomes 0600, and 0755
    // does too, as the owner's execute bit is also dropped.
    if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ::chmod(path.c_str(), status.st_mode & (S_IRUSR | S_IWUSR));
}

bool FileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Asking afterwards makes an already existing directory count as success.
    return std::filesystem::is_directory(path, ec);
}

bool FileSystem::Remove(const std::string& path) {
    std::error_code ec;
    // False covers both a failed removal and a path that was not there.
    return std::filesystem::remove(path, ec);
}

}  // namespace platform

namespace platform {

std::vector<std::string> FileSystem::ListFiles(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        // A link is not followed: only the directory's own plain files count.
        std::error_code statError;
        if (it->is_symlink(statError) || !it->is_regular_file(statError)) continue;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
