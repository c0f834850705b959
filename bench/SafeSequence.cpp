// The system calls each file of a call over a tree costs at least, with nothing read into
// blocks: the floor under the converter's time. Per file, as the converter's run makes them:
// open by name in the held folder, look and lock, look at the output's name, read, write an
// unnamed file in the target folder, check the input is unchanged, link the file to its name.
//   tavolin-bench-safe-sequence TREE TARGET JOBS
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Folder {
    int input = -1;   // held while its files are done
    int output = -1;  // its place in the target's tree
    std::vector<std::string> files;
};

// The folders under input, each made in output, in the order met.
void Gather(int input, int output, std::vector<Folder>& folders)
{
    DIR* dir = ::fdopendir(::dup(input));
    if (dir == nullptr)
        return;
    folders.push_back({input, output, {}});
    const std::size_t self = folders.size() - 1;
    std::vector<std::string> subfolders;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (entry->d_type == DT_REG)
            folders[self].files.push_back(name);
        else if (entry->d_type == DT_DIR && name != "." && name != "..")
            subfolders.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : subfolders) {
        ::mkdirat(output, name.c_str(), 0777);
        Gather(::openat(input, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
               ::openat(output, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), folders);
    }
}

bool Unchanged(const struct stat& before, const struct stat& now)
{
    return now.st_size == before.st_size && now.st_mtim.tv_sec == before.st_mtim.tv_sec &&
           now.st_mtim.tv_nsec == before.st_mtim.tv_nsec && now.st_ctim.tv_sec == before.st_ctim.tv_sec &&
           now.st_ctim.tv_nsec == before.st_ctim.tv_nsec;
}

bool Copy(const Folder& folder, const std::string& name, std::vector<char>& buffer)
{
    const std::string outputName = name + ".wav";
    const int in = ::openat(folder.input, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    struct stat before {}, after {};
    if (in < 0 || ::fstat(in, &before) != 0 || ::flock(in, LOCK_EX | LOCK_NB) != 0)
        return false;
    const int earlier = ::openat(folder.output, outputName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (earlier >= 0)
        ::close(earlier);
    buffer.resize(static_cast<std::size_t>(before.st_size));
    const bool read = ::pread(in, buffer.data(), buffer.size(), 0) == static_cast<ssize_t>(buffer.size());
    const int out = ::openat(folder.output, ".", O_RDWR | O_TMPFILE | O_CLOEXEC, 0666);
    const bool done = read && out >= 0 && ::write(out, buffer.data(), buffer.size()) == static_cast<ssize_t>(buffer.size()) &&
                      ::fstat(in, &after) == 0 && Unchanged(before, after) &&
                      ::linkat(out, "", folder.output, outputName.c_str(), AT_EMPTY_PATH) == 0;
    ::close(out);
    ::close(in);
    return done;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    ::mkdir(argv[2], 0777);
    std::vector<Folder> folders;
    Gather(::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC), ::open(argv[2], O_PATH | O_DIRECTORY | O_CLOEXEC),
           folders);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    {
        std::vector<std::jthread> jobs;
        for (int job = 0; job < std::atoi(argv[3]); ++job)
            jobs.emplace_back([&] {
                std::vector<char> buffer;
                for (std::size_t i = next++; i < folders.size(); i = next++)
                    for (const std::string& name : folders[i].files)
                        if (!Copy(folders[i], name, buffer))
                            failed = true;
            });
    }
    if (failed)
        std::fputs("a file could not be done\n", stderr);
    return failed ? 1 : 0;
}
