/*
 * Replaces a file in one step and reads one back within a size limit. Writing goes through a
 * temporary neighbour in a fixed order: write, fsync, close, rename, then fsync of the folder; the
 * rename must not come before the data is synced, or a power loss could leave the new name on
 * incomplete contents. Descriptors are held by a small owner, so early returns close them. System
 * errors become text in the caller's `problem` string.
 */
#include "platform/device/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hr {

namespace {

// Reads errno, so it has to run straight after the failed call; the callers below build the text
// before unlink can overwrite the value.
std::string reason(std::string_view what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so a failure to close (a deferred write error) can be reported.
    bool close() {
        int fd = fd_;
        // Cleared before closing, so that the destructor doesn't close the same number a second
        // time, by when it could belong to another open file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// A write may take only part of the bytes, so the view shrinks by what was accepted and the loop
// goes on until it is empty. An interrupted call is repeated; empty input succeeds without a
// write.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

bool isDataFileName(std::string_view name) {
    // The leading dot test also rejects "." and "..", and since '/' isn't in the allowed set, a
    // name can't lead out of its folder.
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

bool writeFileDurably(const std::filesystem::path& file, std::string_view bytes, std::string& problem) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (out.get() < 0) {
            problem = reason("cannot create", temporary);
            return false;
        }
        // The order matters: fsync needs the descriptor still open, and close can still report a
        // write error, so the rename below is reached only after all three succeed.
        if (!writeAll(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.close()) {
            problem = reason("cannot write", temporary);
            ::unlink(temporary.c_str());
            return false;
        }
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        problem = reason("cannot replace", file);
        ::unlink(temporary.c_str());
        return false;
    }
    // A bare name such as "save" has an empty parent, which open would not accept, so "." stands
    // for the current folder.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) {
        // The new file is in place and whole; only its survival of a power loss is not assured.
        problem = reason("cannot sync the folder of", file);
        return false;
    }
    return true;
}

std::optional<std::string> readFileBounded(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& problem) {
    Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        problem = errno == ENOENT ? "no file " + file.string() : reason("cannot open", file);
        return std::nullopt;
    }
    struct stat facts {};
    // Folders, pipes and devices are turned away, as their reported size says nothing about how
    // much a read would yield.
    if (::fstat(in.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
        problem = file.string() + " is not a readable file";
        return std::nullopt;
    }
    // An early refusal by the reported size, before any byte is read; a file of exactly maxBytes
    // is accepted.
    if (static_cast<unsigned long long>(facts.st_size) > maxBytes) {
        problem = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            problem = reason("cannot read", file);
            return std::nullopt;
        }
        if (got == 0) break;
        // The file may have grown since it was measured; the bound still holds.
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
            problem = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

}  // namespace hr
