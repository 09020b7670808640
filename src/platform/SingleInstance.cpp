/*
 * Holds an exclusive flock through one descriptor kept open in g_lockFd, which is -1 while no lock
 * is held.
 */
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/UserFolders.h"

namespace {
int g_lockFd = -1;
}  // namespace

InstanceLock AcquireSingleInstance(WStringView title) {
    // A lock this process still holds on the same file would refuse the new descriptor too, so it
    // goes first.
    ReleaseSingleInstance();
    const std::string path =
        (RuntimeFolder() / ("brackwell-" + SafeFileName(title) + ".lock")).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return InstanceLock::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? InstanceLock::AlreadyRunning : InstanceLock::Unavailable;
    }
    g_lockFd = fd;
    return InstanceLock::Acquired;
}

void ReleaseSingleInstance() {
    if (g_lockFd < 0) return;
    ::close(g_lockFd);  // closing drops the lock; the file stays for the next run
    g_lockFd = -1;
}
