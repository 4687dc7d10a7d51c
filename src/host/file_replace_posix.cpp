// The POSIX replace step: rename replaces the target atomically; the directory is flushed
// afterwards so the new name survives a power cut too. A target this process may not write (a
// save file the player made read-only) is left alone, as writing it in place would fail, and a
// replaced file keeps its permission bits.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/file_replace.h"

namespace bm {

bool platformReplaceFile(const std::string& source, const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (::access(target.c_str(), W_OK) != 0) return false;
        if (::chmod(source.c_str(), st.st_mode & 07777) != 0) return false;
    }
    if (std::rename(source.c_str(), target.c_str()) != 0) return false;
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename itself has already happened
        ::close(fd);
    }
    return true;
}

bool platformFlushToDisk(std::FILE* file) { return ::fsync(::fileno(file)) == 0; }

bool platformFileIdentity(const char* path, FileIdentity& identity) {
    struct stat st {};
    if (::stat(path, &st) != 0) return false;
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.file = static_cast<std::uint64_t>(st.st_ino);
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.modified =
        static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u + static_cast<std::uint64_t>(st.st_mtim.tv_nsec);
    return true;
}

}  // namespace bm

#endif
