#include "platform/TowerDurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <system_error>

namespace fs = std::filesystem;

bool TowerDurableFile::SyncFolder(const fs::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return false;
    }
    const bool ok = ::fsync(dir) == 0;
    return ::close(dir) == 0 && ok;
}

namespace {

fs::path UnfinishedPathOf(const fs::path& target) {
    fs::path temp = target;
    temp += TowerDurableFile::UNFINISHED_SUFFIX;
    return temp;
}

// Opens the file beside the target and writes all the bytes; the descriptor, or -1. A reused file is
// moved there and written over, its blocks kept; a longer old text is cut to the new length.
int WriteBeside(const fs::path& target, std::string_view bytes, const fs::path& reused = {}) {
    const fs::path beside = UnfinishedPathOf(target);
    std::error_code ec;
    const bool isReused = !reused.empty() && (fs::rename(reused, beside, ec), !ec);
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | (isReused ? 0 : O_TRUNC) | O_CLOEXEC, 0644);
    if (fd < 0) {
        return -1;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        written += static_cast<std::size_t>(n);
    }
    if (isReused && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::size_t TowerDurableFile::WriteWholeTogether(const std::vector<Whole>& files, const fs::path& folder,
                                                 bool isWaitingForDisk) {
    std::vector<int> descriptors;
    const auto closeAll = [&descriptors] {
        for (const int fd : descriptors) {
            ::close(fd);
        }
        descriptors.clear();
    };
    std::error_code ec;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int fd = WriteBeside(files[i].target, files[i].bytes, files[i].reused);
        if (fd < 0) {
            closeAll();
            for (std::size_t j = 0; j <= i; ++j) {
                fs::remove(UnfinishedPathOf(files[j].target), ec);
            }
            return i;
        }
        descriptors.push_back(fd);
#ifdef __linux__
        // The disk starts on this file while the next is written.
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    }
    // Named first: the flush of the first file then commits every name with it.
    for (std::size_t i = 0; i < files.size(); ++i) {
        fs::rename(UnfinishedPathOf(files[i].target), files[i].target, ec);
        if (ec) {
            closeAll();
            return i;
        }
    }
    for (std::size_t i = 0; i < files.size() && isWaitingForDisk; ++i) {
        if (::fdatasync(descriptors[i]) != 0) {
            closeAll();
            return i;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::close(descriptors[i]) != 0) {
            descriptors.erase(descriptors.begin(), descriptors.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            closeAll();
            return i;
        }
    }
    descriptors.clear();
    return !isWaitingForDisk || SyncFolder(folder) ? ALL_DURABLE : files.size();
}

bool TowerDurableFile::WriteWholeUnsynced(const fs::path& target, std::string_view bytes) {
    // Written over the file it replaces, which keeps its blocks: freeing them costs a wait on a disk
    // that discards them.
    const int fd = WriteBeside(target, bytes, target);
    std::error_code ec;
    if (fd < 0 || ::close(fd) != 0) {
        fs::remove(UnfinishedPathOf(target), ec);
        return false;
    }
    fs::rename(UnfinishedPathOf(target), target, ec);
    return !ec;
}

bool TowerDurableFile::WriteWhole(const fs::path& target, std::string_view bytes, bool isFolderSynced) {
    const fs::path temp = UnfinishedPathOf(target);
    const int fd = WriteBeside(target, bytes);
    if (fd < 0) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    // The size and the data, not the times: what a reader after a power cut needs.
    bool ok = ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    // The rename is in place either way; an unsynced folder keeps it until the system writes it.
    if (isFolderSynced) {
        SyncFolder(target.parent_path());
    }
    return true;
}
