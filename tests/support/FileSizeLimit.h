#pragma once
// A limit on the size of any file this process writes (RLIMIT_FSIZE), for as long as the object
// lives: a write past it fails with EFBIG, as a full disk fails with ENOSPC. It needs no root
// and no file system of its own, and tests the paths that a write cut short takes.
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Without this the write past the limit ends the process instead of failing.
        m_signalBefore = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        signal(SIGXFSZ, m_signalBefore);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    sighandler_t m_signalBefore = SIG_DFL;
};

}  // namespace testing_support
