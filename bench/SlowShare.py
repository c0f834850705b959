#!/usr/bin/python3
# A read-only view of a folder whose every read answers after a few milliseconds, as a
# network share does: what parallel runs are for.
#   SlowShare.py SOURCE MOUNTPOINT DELAY_MS
import errno
import os
import sys
import time

import fusepy


class SlowShare(fusepy.Operations):
    def __init__(self, source, delay):
        self.source = source
        self.delay = delay

    def _path(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        info = os.lstat(self._path(path))
        return {key: getattr(info, key) for key in
                ("st_mode", "st_size", "st_nlink", "st_uid", "st_gid", "st_atime", "st_mtime", "st_ctime", "st_ino")}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._path(path))

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise fusepy.FuseOSError(errno.EROFS)
        return os.open(self._path(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        time.sleep(self.delay)
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)


if __name__ == "__main__":
    source, mountpoint, delay_ms = sys.argv[1], sys.argv[2], float(sys.argv[3])
    # Threads: reads of different files are answered at once, as a server would.
    fusepy.FUSE(SlowShare(source, delay_ms / 1000), mountpoint, foreground=True, nothreads=False, ro=True,
                use_ino=True)
